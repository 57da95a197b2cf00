#pragma once

// The pagers the report's tests describe: a unit as a technician meets it (a serial number,
// some calls on, a pattern, a fixed alert time, the second channel on another step and band),
// and one with everything on that the summary must still hold on one page.
#include "core_entries.h"
#include "core_session.h"
#include "cradle_memory.h"
#include "entry_catalogue.h"

#include <QDateTime>
#include <QString>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace kz::test {

inline const QDateTime kReportDate(QDate(2026, 12, 13), QTime(14, 5));

// The simulator's pager with `entries` given as a user gives them in the editor, then stamped
// with `serial` and its sums as a programmed pager holds them.
inline TPagerImage typedUnit(const std::vector<std::pair<QString, QString>>& entries,
                             const QString& serial) {
    core::CoreSession session;
    session.load(sim::defaultCradleMemory());
    for (const auto& [key, value] : entries) {
        const config::EntryDef* entry = config::findEntry(key);
        EXPECT_NE(entry, nullptr) << key.toStdString();
        if (!entry)
            continue;
        const std::optional<QString> refused = core::applyEntry(session, *entry, value);
        EXPECT_FALSE(refused) << key.toStdString() << ": " << refused.value_or("").toStdString();
    }
    TPagerImage image = session.image();
    if (!serial.isEmpty())
        sim::setSerialNumber(image, serial);
    image.storeImageSum();
    return image;
}

inline TPagerImage knownUnit() {
    return typedUnit({{"advance.fixed_alert_time", "on"},
                      {"f1.call2.enable", "on"},
                      {"f1.call2.tone1", "1153.4"},
                      {"f1.call2.tone2", "1433.4"},
                      {"f1.call2.tone_type", "User define"},
                      {"f1.call2.pattern", "AB-AB"},
                      {"f1.call2.alert_time", "FIXED"},
                      {"f1.call2.alert_seconds", "7.5"},
                      {"f1.call3.enable", "on"},
                      {"f1.call3.tone1", "600.9"},
                      {"f1.call3.tone2", "1321.2"},
                      {"f1.call3.tone_type", "Continuous"},
                      {"f1.call4.enable", "on"},
                      {"f1.call4.tone1", "788.5"},
                      {"f1.call4.tone2", "2043.8"},
                      {"f1.call4.priority", "on"},
                      {"f1.group1.enable", "on"},
                      {"f1.group1.tone", "2271.7"},
                      {"f2.step", "6.25 K"},
                      {"f2.frequency", "1535250"},
                      {"f2.bandwidth", "NB"},
                      {"f2.call2.enable", "on"},
                      {"f2.call2.tone1", "1063.2"},
                      {"f2.call2.tone2", "1687.2"}},
                     QStringLiteral("948GH3d0012001"));
}

// Every call and group call of both channels on, each with a pattern and the longest alert
// time, and every model option on: the most a summary can have to say.
inline TPagerImage fullPager() {
    std::vector<std::pair<QString, QString>> entries{{"advance.fixed_alert_time", "on"}};
    for (const char* channel : {"f1", "f2"}) {
        for (int n = 1; n <= 8; ++n) {
            const QString row = QStringLiteral("%1.call%2.").arg(QLatin1String(channel)).arg(n);
            entries.insert(entries.end(), {{row + "enable", "on"},
                                           {row + "tone_type", "User define"},
                                           {row + "pattern", "ABCDABCD"},
                                           {row + "alert_time", "FIXED"},
                                           {row + "alert_seconds", "120.0"}});
        }
        for (int n = 1; n <= 4; ++n) {
            const QString row = QStringLiteral("%1.group%2.").arg(QLatin1String(channel)).arg(n);
            entries.insert(entries.end(), {{row + "enable", "on"},
                                           {row + "alert_time", "FIXED"},
                                           {row + "alert_seconds", "117.5"}});
        }
    }
    for (const char* option :
         {"setting.fix_alert", "setting.disable_power_save", "setting.privacy",
          "setting.priority_max_volume", "setting.disable_battery_level_display",
          "setting.priority_scan_with_monitor", "setting.squelch_control_record"})
        entries.emplace_back(QLatin1String(option), QStringLiteral("on"));
    entries.emplace_back(QStringLiteral("setting.reset_control"),
                         QStringLiteral("Delay AUTO N with Revert"));
    return typedUnit(entries, QStringLiteral("948GH3d0012999"));
}

} // namespace kz::test
