/*
 * Picks a report's format from the file's extension, renders the document to HTML or PDF bytes,
 * and hands them to writeWholeFile, the only step that touches the disk.
 */
#include "report_file.h"

#include "report_html.h"
#include "report_pdf.h"
#include "whole_file.h"

#include <QFileInfo>
#include <QGuiApplication>

namespace kz::report {

std::optional<ReportFormat> reportFormatOf(const QString& path) {
    // suffix() is the text after the last dot, lowercased so that "Report.PDF" matches and
    // "report.tar.html" gives "html".
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QStringLiteral("pdf"))
        return ReportFormat::Pdf;
    if (suffix == QStringLiteral("html"))
        return ReportFormat::Html;
    return std::nullopt;
}

bool writeReportFile(const ReportDocument& document, const QString& path, QString* error) {
    const std::optional<ReportFormat> format = reportFormatOf(path);
    QByteArray bytes;
    if (format == ReportFormat::Html) {
        bytes = reportHtml(document).toUtf8();
    } else if (format == ReportFormat::Pdf) {
        // Checked before reportPdf runs, since its fonts need a QGuiApplication; under a plain
        // QCoreApplication the caller gets this reason instead.
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            if (error)
                *error = QStringLiteral("a PDF needs a graphical application object for its fonts");
            return false;
        }
        bytes = reportPdf(document);
    } else {
        if (error)
            *error = QStringLiteral("a report is written as .pdf or .html");
        return false;
    }
    return writeWholeFile(path, bytes, error);
}

} // namespace kz::report
