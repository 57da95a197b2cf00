#pragma once

#include "report_document.h"

#include <QString>

#include <optional>

// A report written to a file, in the format the file's name asks for.
namespace kz::report {

enum class ReportFormat { Html, Pdf };

// The format a file name asks for by its extension: .pdf or .html, in any case; nothing for any
// other.
std::optional<ReportFormat> reportFormatOf(const QString& path);

// Writes the report to `path` in the format of its extension, whole or not at all: a failure
// leaves a file that was there as it was. False with the reason in `error`: no format of that
// extension, no QGuiApplication for a PDF, or the system's reason.
bool writeReportFile(const ReportDocument& document, const QString& path, QString* error);

} // namespace kz::report
