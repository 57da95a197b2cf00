#include "report_export.h"

#include "file_host.h"
#include "message_service.h"
#include "report_file.h"

#include <QDateTime>
#include <QFileInfo>

namespace kz {

void exportReport(FileHost& host, const QString& templateFile, const QString& startFolder) {
    const auto chosen = host.chooseFileToExport(
        {startFolder, QStringLiteral("PDF report (*.pdf);;HTML report (*.html)"),
         QStringLiteral("pdf")});
    if (!chosen)
        return;
    const QString title = templateFile.isEmpty() ? QStringLiteral("working image")
                                                 : QFileInfo(templateFile).fileName();
    const report::ReportDocument document =
        report::buildReport(host.workingImage(), title, QDateTime::currentDateTime());
    QString reason;
    if (!report::writeReportFile(document, *chosen, &reason))
        warn(QStringLiteral("Could not write the report \"%1\": %2").arg(*chosen, reason));
}

} // namespace kz
