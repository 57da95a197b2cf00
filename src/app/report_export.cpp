/*
 * Makes the suggested file name for a report and runs the export: a file choice seeded with that
 * name, the report built from the working image, and the write, with one message box when the
 * write fails.
 */
#include "report_export.h"

#include "file_host.h"
#include "message_service.h"
#include "report_file.h"
#include "report_unit.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>

namespace kz {

QString suggestedReportName(const TPagerImage& image, const QString& templateFile,
                            const QDate& day) {
    // The unit as the report's pages are headed: its serial number, or its table file.
    QString unit = report::serialNumberOf(image);
    // The table file stands in only without a serial number: "/x/site.a.tbl" gives "site.a".
    if (unit.isEmpty() && !templateFile.isEmpty())
        unit = QFileInfo(templateFile).completeBaseName();
    // A label may hold characters a file name must not (a slash, say).
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]"));
    // Replaced before the empty check, so "AB/12" becomes "AB_12".
    unit.replace(unsafe, QStringLiteral("_"));
    if (unit.isEmpty())
        unit = QStringLiteral("configuration");
    return QStringLiteral("%1-%2.pdf").arg(unit, day.toString(Qt::ISODate));
}

std::optional<QString> exportReport(FileHost& host, const QString& templateFile,
                                    const QString& startFolder) {
    const auto chosen = host.chooseFileToExport(
        {startFolder, QStringLiteral("PDF report (*.pdf);;HTML report (*.html)"),
         QStringLiteral("pdf"), QStringLiteral("Export report"),
         suggestedReportName(host.workingImage(), templateFile, QDate::currentDate())});
    // A cancelled choice ends the export before anything is built.
    if (!chosen)
        return std::nullopt;
    // The title keeps the table file's extension, unlike the suggested name, which uses the base
    // name.
    const QString title = templateFile.isEmpty() ? QStringLiteral("working image")
                                                 : QFileInfo(templateFile).fileName();
    const report::ReportDocument document =
        report::buildReport(host.workingImage(), title, QDateTime::currentDateTime());
    QString reason;
    // The writer fills reason when it fails; the chosen path is returned only after a successful
    // write.
    if (!report::writeReportFile(document, *chosen, &reason)) {
        warn(QStringLiteral("Could not write the report \"%1\": %2").arg(*chosen, reason));
        return std::nullopt;
    }
    return chosen;
}

} // namespace kz
