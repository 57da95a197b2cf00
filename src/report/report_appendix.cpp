#include "report_appendix.h"

#include "entry_differences.h"
#include "field_decoding.h"
#include "function_switch.h"
#include "image_listing.h"
#include "report_calls.h"
#include "report_unit.h"
#include "shown_configuration.h"
#include "squelch_levels.h"

#include <initializer_list>

namespace kz::report {

namespace {

// A row of a page: the entry it shows and the editor's caption beside the control. A control
// the editor shows only while it counts (the delay of a reset method that has one) is left out
// with it; the few the editor never shows but the pager keeps are reported all the same.
struct PageRow {
    const char* key;
    const char* caption;
    bool onlyWhenShown = false;
};

QString key(const char* name) {
    return QString::fromLatin1(name);
}

void addRows(ReportSection& section, const ShownConfiguration& shown,
             std::initializer_list<PageRow> rows) {
    for (const PageRow& row : rows)
        if (!row.onlyWhenShown || shown.isShown(key(row.key)))
            section.rows.push_back(
                {QString::fromUtf8(row.caption), shown.valueWithUnit(key(row.key))});
}

// The stamp of the program that last wrote the image, as the listing reads it.
ReportRow stampRow(const TPagerImage& image, const char* field) {
    for (const listing::ListedField& entry : listing::listImage(image))
        if (entry.name == QLatin1String(field))
            return {config::unitFieldCaption(entry.name), entry.value};
    return {};
}

ReportSection pagerSection(const ShownConfiguration& shown) {
    const TPagerImage& file = shown.file();
    ReportSection section{
        QStringLiteral("Pager"),
        {serialNumberRow(file), serialSumRow(file), firmwareRow(file), imageSumRow(file)},
        {},
        {}};
    addRows(section, shown, {{"tone_system", "Tone System"}});
    section.rows.push_back(stampRow(file, "identity"));
    section.rows.push_back(stampRow(file, "toolVersion"));
    return section;
}

ReportSection channelSection(const ShownConfiguration& shown, Channel channel) {
    const QString ch = listing::channelName(channel);
    const QString lower = ch.toLower();
    ReportSection section{QStringLiteral("Channel %1").arg(ch), {}, {}, {}};
    section.rows = {
        {QStringLiteral("Frequency"), shown.frequencyMhz(channel)},
        {QStringLiteral("Frequency Step"), shown.stepText(channel)},
        {QStringLiteral("Bandwidth"), shown.value(lower + QStringLiteral(".bandwidth"))},
        {QStringLiteral("PLLR"), shown.labelText(QStringLiteral("lbl%1PLLR").arg(ch))},
        {QStringLiteral("PLLN"), shown.labelText(QStringLiteral("lbl%1PLLN").arg(ch))},
        {QStringLiteral("MUTL"), shown.labelText(QStringLiteral("lbl%1MUTL").arg(ch))},
    };
    QStringList duties;
    for (int sw = 0; sw < kSwitchCount; ++sw)
        duties << listing::switchName(sw) + u' ' +
                      shown.value(QStringLiteral("%1.duty_%2").arg(lower).arg(QChar(u'a' + sw)));
    section.rows.push_back(
        {QStringLiteral("Enable Function Switches Duty"), duties.join(QStringLiteral(", "))});
    section.grid = enabledCalls(shown, channel, CallColumns::Details);
    if (const QString off = disabledCalls(shown, channel); !off.isEmpty())
        section.notes << off;
    if (channel == Channel::F2 && shown.oneChannel())
        section.notes << QStringLiteral("Not used: the pager has One Channel.");
    return section;
}

ReportSection settingSection(const ShownConfiguration& shown) {
    ReportSection section{QStringLiteral("Setting"), {}, {}, {}};
    addRows(section, shown,
            {{"setting.stored_voice", "Stored Voice"},
             {"setting.fix_alert", "FIX Alert"},
             {"setting.disable_power_save", "Disable Power Save"},
             {"setting.privacy", "Privacy Enable"},
             {"setting.priority_max_volume", "Priority Max. Volume Level"},
             {"setting.disable_vibrator_in_charger", "Disable Vibrator in Charger"},
             {"setting.disable_battery_level_display", "Disable Battery Level Display"},
             {"setting.function_announcement", "Enable Function Announcement"},
             {"setting.function_with_vibration", "Enable Function With Vibration / Alert"},
             {"setting.priority_scan_with_monitor", "Enable Priority Scan With Monitor"},
             {"setting.disable_priority_scan_power_save", "Disable Priority Scan Power Save"},
             {"setting.squelch_control_record", "Enable Squelch Control Record Method"},
             {"setting.one_channel", "One Channel"},
             {"setting.record_sections", "Record Section"},
             {"setting.reset_control", "Reset Control"},
             {"setting.delay_time", "Delay Time", true},
             {"setting.reminder", "Reminder"},
             {"setting.carrier_off_delay", "Carrier OFF Delay"},
             {"advance.wb_squelch_level", "Squelch Level (WB)"},
             {"advance.nb_squelch_level", "Squelch Level (NB)"},
             {"setting.tonality_a", "Tonality A"},
             {"setting.tonality_b", "Tonality B"},
             {"setting.tonality_c", "Tonality C"},
             {"setting.tonality_d", "Tonality D"},
             {"setting.priority_scan_period", "Priority Scan Period Time"}});
    section.grid = {{QStringLiteral("Function Switch"), QStringLiteral("Mode"),
                     QStringLiteral("Alert Type"), QStringLiteral("Push To Listen")},
                    {}};
    for (int sw = 0; sw < kFunctionSwitchCount; ++sw) {
        const QString prefix = QStringLiteral("setting.sw_%1.").arg(QChar(u'a' + sw));
        // Only the Mode list of the kind of pager is shown; the other keeps its own position.
        const QString mode =
            shown.oneChannel() ? QStringLiteral("one_channel_mode") : QStringLiteral("mode");
        section.grid.rows.push_back({listing::switchName(sw), shown.value(prefix + mode),
                                     shown.value(prefix + QStringLiteral("alert_type")),
                                     shown.value(prefix + QStringLiteral("push_to_listen"))});
    }
    return section;
}

ReportSection systemSection(const ShownConfiguration& shown) {
    ReportSection section{QStringLiteral("System"), {}, {}, {}};
    addRows(section, shown,
            {{"system.decoder_reset", "Decorder Reset"},
             {"system.rf_delay", "RF Delay Time"},
             {"system.priority_scan_f1", "Priority Scan F1"},
             {"system.battery_save1", "Battery Save1"},
             {"system.battery_save2", "Battery Save2"},
             {"system.tone1_duration", "Tone1 Duration"},
             {"system.tone2_duration", "Tone2 Duration"},
             {"system.tone1_limit", "Tone1 Limit"},
             {"system.tone2_limit", "Tone2 Limit"},
             {"system.noise_limit", "Noise Limit"},
             {"system.wb.speaker_on", "WB_Speaker ON"},
             {"system.wb.speaker_off", "WB_Speaker OFF"},
             {"system.wb.rssi", "WB_RSSI"},
             {"system.nb.speaker_on", "NB_Speaker ON"},
             {"system.nb.speaker_off", "NB_Speaker OFF"},
             {"system.nb.rssi", "NB_RSSI"},
             {"system.aux_db", "AUX DB Data"}});
    return section;
}

ReportSection advanceSection(const ShownConfiguration& shown) {
    ReportSection section{QStringLiteral("Advance Setting"), {}, {}, {}};
    addRows(section, shown,
            {{"advance.decoder_bandwidth", "Decoder Bandwidth"},
             {"advance.gap_max", "GAP MAX."},
             {"advance.group_call_duration", "Group Call Duration"},
             {"advance.fixed_alert_time", "Enable Fixed Alert Time"},
             {"advance.battery_high", "Bat. Gauge Level-High"},
             {"advance.battery_medium", "Bat. Gauge Level-Med"},
             {"advance.battery_low", "Bat. Gauge Level-Low"},
             {"advance.battery_alert_period", "Alert Period"},
             {"advance.shutdown_level", "Shutdown level"},
             {"advance.shutdown_mode", "Enable Shutdown mode"}});
    section.grid = {{QStringLiteral("Squelch"), QStringLiteral("WB Speaker OFF"),
                     QStringLiteral("WB Speaker ON"), QStringLiteral("NB Speaker OFF"),
                     QStringLiteral("NB Speaker ON")},
                    {}};
    for (int level = 0; level < kSquelchLevels; ++level) {
        QStringList cells{QStringLiteral("Level %1").arg(level + 1)};
        for (const char* band : {"wb", "nb"})
            for (const char* which : {"off", "on"})
                cells << shown.valueWithUnit(QStringLiteral("advance.%1_squelch%2.speaker_%3")
                                                 .arg(QString::fromLatin1(band))
                                                 .arg(level)
                                                 .arg(QString::fromLatin1(which)));
        section.grid.rows.push_back(cells);
    }
    return section;
}

} // namespace

std::vector<ReportSection> appendixSections(const ShownConfiguration& shown) {
    return {pagerSection(shown),
            channelSection(shown, Channel::F1),
            channelSection(shown, Channel::F2),
            settingSection(shown),
            systemSection(shown),
            advanceSection(shown)};
}

} // namespace kz::report
