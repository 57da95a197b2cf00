#include "report_calls.h"

#include "field_decoding.h"
#include "list_items.h"
#include "shown_configuration.h"

namespace kz::report {

namespace {

// "f1.call3." or "f2.group1.": the entries of one call row.
QString rowKey(Channel channel, CallFamily family, int row) {
    return QStringLiteral("%1.%2%3.")
        .arg(channel == Channel::F1 ? QStringLiteral("f1") : QStringLiteral("f2"),
             family == CallFamily::Calls ? QStringLiteral("call") : QStringLiteral("group"))
        .arg(row + 1);
}

// The tone type list beside the pattern field: the pattern counts only for "User define".
QString alertPattern(const ShownConfiguration& shown, const QString& row) {
    const QString type = shown.value(row + QStringLiteral("tone_type"));
    if (type == items::toneTypes().at(kToneTypeUserDefine))
        return type + u' ' + shown.value(row + QStringLiteral("pattern"));
    return type.isEmpty() ? QStringLiteral("(none)") : type;
}

QString alertTime(const ShownConfiguration& shown, const QString& row) {
    const QString item = shown.value(row + QStringLiteral("alert_time"));
    if (shown.isShown(row + QStringLiteral("alert_seconds")))
        return shown.value(row + QStringLiteral("alert_seconds")) + QStringLiteral(" s");
    return item;
}

// "#2, #4 to #8": row numbers, runs of three or more written as their ends.
QString rowRuns(const std::vector<int>& rows) {
    QStringList runs;
    for (std::size_t i = 0; i < rows.size();) {
        std::size_t end = i;
        while (end + 1 < rows.size() && rows[end + 1] == rows[end] + 1)
            ++end;
        if (end - i >= 2) {
            runs << QStringLiteral("#%1 to #%2").arg(rows[i]).arg(rows[end]);
        } else {
            for (std::size_t k = i; k <= end; ++k)
                runs << QStringLiteral("#%1").arg(rows[k]);
        }
        i = end + 1;
    }
    return runs.join(QStringLiteral(", "));
}

} // namespace

ReportGrid enabledCalls(const ShownConfiguration& shown, Channel channel, CallColumns columns) {
    ReportGrid grid{{QStringLiteral("Call"), QStringLiteral("Tone 1"), QStringLiteral("Tone 2"),
                     QStringLiteral("Alert Pattern"), QStringLiteral("Alert Time")},
                    {}};
    const bool details = columns == CallColumns::Details;
    if (details)
        grid.columns << QStringLiteral("SW-A") << QStringLiteral("SW-B") << QStringLiteral("SW-C")
                     << QStringLiteral("SW-D");
    grid.columns << QStringLiteral("Priority Alert");
    for (CallFamily family : kCallFamilies) {
        for (int row = 0; row < rowCount(family); ++row) {
            const QString key = rowKey(channel, family, row);
            if (!shown.isOn(key + QStringLiteral("enable")))
                continue;
            QStringList cells{listing::rowName(family, row)};
            if (family == CallFamily::Calls)
                cells << shown.valueWithUnit(key + QStringLiteral("tone1"))
                      << shown.valueWithUnit(key + QStringLiteral("tone2"));
            else // a group call has one tone
                cells << shown.valueWithUnit(key + QStringLiteral("tone")) << QString();
            cells << alertPattern(shown, key) << alertTime(shown, key);
            if (details)
                for (const char* sw : {"sw_a", "sw_b", "sw_c", "sw_d"})
                    cells << shown.value(key + QString::fromLatin1(sw));
            cells << shown.value(key + QStringLiteral("priority"));
            grid.rows.push_back(cells);
        }
    }
    return grid;
}

QString disabledCalls(const ShownConfiguration& shown, Channel channel) {
    QStringList families;
    for (CallFamily family : kCallFamilies) {
        std::vector<int> off;
        for (int row = 0; row < rowCount(family); ++row)
            if (!shown.isOn(rowKey(channel, family, row) + QStringLiteral("enable")))
                off.push_back(row + 1);
        if (!off.empty())
            families << (family == CallFamily::Calls ? QStringLiteral("CALL ")
                                                     : QStringLiteral("Group Call ")) +
                            rowRuns(off);
    }
    return families.isEmpty() ? QString()
                              : QStringLiteral("Disabled: ") + families.join(QStringLiteral("; "));
}

} // namespace kz::report
