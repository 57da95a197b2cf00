#include "report_document.h"

#include "image_listing.h"
#include "program_identity.h"
#include "report_pages.h"

#include <map>
#include <set>

namespace kz::report {

namespace {

using listing::ListedField;

Check checkOf(SumKind sum, const TPagerImage& image) {
    switch (sum) {
    case SumKind::Image:
        return image.imageSumMatches() ? Check::Right : Check::Wrong;
    case SumKind::Serial:
        // A pager without a serial number has no serial sum to be right or wrong.
        if (image.hasNoSerialNumber())
            return Check::None;
        return image.serialSumMatches() ? Check::Right : Check::Wrong;
    case SumKind::None:
        break;
    }
    return Check::None;
}

QString labelOf(const PageRow& row, const ListedField& entry) {
    return row.label.contains(QStringLiteral("%1")) ? row.label.arg(entry.label) : row.label;
}

} // namespace

QString ReportDocument::dateText() const {
    return date.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

ReportDocument buildReport(const TPagerImage& image, const QString& title, const QDateTime& date) {
    ReportDocument document{title, date, QString::fromStdString(programTitle()), {}};
    const std::vector<ListedField> entries = listing::listImage(image);
    std::map<int, const ListedField*> byOffset;
    for (const ListedField& entry : entries)
        byOffset.emplace(entry.offset, &entry);

    std::set<int> shown;
    for (const ReportPage& page : reportPages()) {
        ReportSection section{page.heading, {}};
        for (const PageRow& row : page.rows) {
            const auto found = byOffset.find(row.offset);
            if (found == byOffset.end() || found->second->value.isEmpty())
                continue;
            const ListedField& entry = *found->second;
            section.rows.push_back({labelOf(row, entry), entry.value, checkOf(row.sum, image)});
            shown.insert(entry.offset);
        }
        document.sections.push_back(std::move(section));
    }

    // A value no page places (a field the listing learnt after the pages were laid out) is still
    // on the sheet, under its field name, rather than silently missing.
    ReportSection rest{QStringLiteral("Other fields"), {}};
    for (const ListedField& entry : entries)
        if (!entry.value.isEmpty() && !shown.contains(entry.offset))
            rest.rows.push_back({entry.label.isEmpty()
                                     ? entry.name
                                     : QStringLiteral("%1 (%2)").arg(entry.name, entry.label),
                                 entry.value});
    if (!rest.rows.empty())
        document.sections.push_back(std::move(rest));
    return document;
}

} // namespace kz::report
