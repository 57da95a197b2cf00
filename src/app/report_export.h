#pragma once

#include "pager_image.h"

#include <QDate>
#include <QString>

#include <optional>

namespace kz {

class FileHost;

// File > "Export report...": asks where to, offering a name made of the unit's serial number (or
// the table file's name) and the day, then writes the report of the working image there, as PDF
// or HTML by the extension of the file chosen. The report names the table file the
// configuration came from (`templateFile`), or "working image" when it came from none; its
// pages are headed by the unit's serial number, or by that name for a unit without one.
// Returns the file written; a report that cannot be written is told in one message box, and
// nothing else changes.
std::optional<QString> exportReport(FileHost& host, const QString& templateFile,
                                    const QString& startFolder);

// The name the export offers: "948GH3d0012001-2026-12-14.pdf", the table file's base name in
// place of a serial number the unit does not have, "configuration" without either.
QString suggestedReportName(const TPagerImage& image, const QString& templateFile,
                            const QDate& day);

} // namespace kz
