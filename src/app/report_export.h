#pragma once

#include <QString>

namespace kz {

class FileHost;

// File > "Export report...": asks where to, then writes the report of the working image there,
// as PDF or HTML by the extension of the file chosen. The report is headed by the name of the
// table file the configuration came from (`templateFile`), or "working image" when it came from
// none. A report that cannot be written is told in one message box; nothing else changes.
void exportReport(FileHost& host, const QString& templateFile, const QString& startFolder);

} // namespace kz
