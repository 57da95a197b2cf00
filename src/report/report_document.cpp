/*
 * Assembles a ReportDocument from a pager image; one ShownConfiguration of the image feeds both
 * the summary and the appendix sections.
 */
#include "report_document.h"

#include "program_identity.h"
#include "report_appendix.h"
#include "report_summary.h"
#include "report_unit.h"
#include "shown_configuration.h"

namespace kz::report {

QString ReportDocument::dateText() const {
    return date.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

ReportDocument buildReport(const TPagerImage& image, const QString& source, const QDateTime& date) {
    const ShownConfiguration shown(image);
    // Aggregate initialization in ReportDocument's member order, so reordering its fields would
    // move these values into the wrong members.
    return {runningHeadOf(image, source),
            source,
            date,
            QString::fromStdString(programTitle()),
            summarySections(shown, source),
            {QStringLiteral("Work order"), QStringLiteral("Technician"), QStringLiteral("Date"),
             QStringLiteral("Signature")},
            appendixSections(shown)};
}

} // namespace kz::report
