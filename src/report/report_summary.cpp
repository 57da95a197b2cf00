/*
 * Builds the report's first-page sections from a ShownConfiguration: the unit, a grid of both
 * channels, the calls that are on and off on each channel, and key settings as the editor shows
 * them. Values are looked up by entry key, and when the pager has One Channel, F2 is reported as
 * unused rather than read.
 */
#include "report_summary.h"

#include "entry_catalogue.h"
#include "field_decoding.h"
#include "function_switch.h"
#include "report_calls.h"
#include "report_unit.h"
#include "shown_configuration.h"

namespace kz::report {

namespace {

// The boxes of "Model Options" whose being on changes what the pager does for its user.
const char* const kModelOptions[] = {"setting.stored_voice",
                                     "setting.fix_alert",
                                     "setting.disable_power_save",
                                     "setting.privacy",
                                     "setting.priority_max_volume",
                                     "setting.disable_vibrator_in_charger",
                                     "setting.disable_battery_level_display",
                                     "setting.function_announcement",
                                     "setting.function_with_vibration",
                                     "setting.priority_scan_with_monitor",
                                     "setting.disable_priority_scan_power_save",
                                     "setting.squelch_control_record"};

QString key(const char* name) {
    return QString::fromLatin1(name);
}

ReportSection unitSection(const ShownConfiguration& shown, const QString& source) {
    const TPagerImage& file = shown.file();
    // The grid and notes stay empty, so the section renders as label/value rows only.
    return {QStringLiteral("Unit"),
            {serialNumberRow(file),
             firmwareRow(file),
             {QStringLiteral("Table file"), source},
             imageSumRow(file)},
            {},
            {}};
}

ReportSection channelsSection(const ShownConfiguration& shown) {
    // The grid's four column headings; every row pushed below must hold four cells to match.
    ReportSection section{QStringLiteral("Channels"),
                          {},
                          {{QStringLiteral("Channel"), QStringLiteral("Frequency"),
                            QStringLiteral("Frequency Step"), QStringLiteral("Bandwidth")},
                           {}},
                          {}};
    for (Channel channel : kChannels) {
        const QString name = listing::channelName(channel);
        // Under One Channel, F2 still gets a row so the table lists both channels, with its step
        // and bandwidth cells left blank.
        if (channel == Channel::F2 && shown.oneChannel()) {
            section.grid.rows.push_back(
                {name, QStringLiteral("not used (One Channel)"), QString(), QString()});
            continue;
        }
        // The bandwidth key is the lowercased channel name followed by ".bandwidth".
        section.grid.rows.push_back({name, shown.frequencyMhz(channel), shown.stepText(channel),
                                     shown.value(name.toLower() + QStringLiteral(".bandwidth"))});
    }
    return section;
}

ReportSection callsSection(const ShownConfiguration& shown, Channel channel) {
    const QString name = listing::channelName(channel);
    ReportSection section{QStringLiteral("Calls on Channel %1").arg(name), {}, {}, {}};
    // F2's calls are not read under One Channel; the section keeps its heading and carries a
    // single note.
    if (channel == Channel::F2 && shown.oneChannel()) {
        section.notes << QStringLiteral("None: the pager has One Channel.");
        return section;
    }
    section.grid = enabledCalls(shown, channel, CallColumns::Summary);
    // disabledCalls is empty when every call is on, so a note is added only when some call is off.
    if (const QString off = disabledCalls(shown, channel); !off.isEmpty())
        section.notes << off;
    return section;
}

QString modelOptionsOn(const ShownConfiguration& shown) {
    QStringList on;
    // Labels of the listed options that are on, in kModelOptions order; findEntry is dereferenced
    // directly, so every key in that list must exist in the catalogue.
    for (const char* option : kModelOptions)
        if (shown.isOn(key(option)))
            on << config::findEntry(key(option))->label;
    // An empty list reads "none" rather than a blank value.
    return on.isEmpty() ? QStringLiteral("none") : on.join(QStringLiteral(", "));
}

QString resetControl(const ShownConfiguration& shown) {
    QString text = shown.value(key("setting.reset_control"));
    // The delay is added only when isShown reports the delay entry shown.
    if (shown.isShown(key("setting.delay_time")))
        text += QStringLiteral(", Delay Time ") + shown.valueWithUnit(key("setting.delay_time"));
    return text;
}

// "SW-A Priority Scan F1 (Vibrate)": the mode each switch has, from the list the kind of pager
// shows, and its alert type.
QString functionSwitches(const ShownConfiguration& shown) {
    QStringList switches;
    for (int sw = 0; sw < kFunctionSwitchCount; ++sw) {
        // The switch's key prefix: sw 0 gives "setting.sw_a.", 1 gives "setting.sw_b.", and so on.
        const QString prefix = QStringLiteral("setting.sw_%1.").arg(QChar(u'a' + sw));
        // A One Channel pager has its switch modes under a separate one_channel_mode entry, so
        // which list is read depends on the pager's kind.
        const QString mode =
            shown.value(prefix + (shown.oneChannel() ? QStringLiteral("one_channel_mode")
                                                     : QStringLiteral("mode")));
        QStringList how{shown.value(prefix + QStringLiteral("alert_type"))};
        if (shown.isOn(prefix + QStringLiteral("push_to_listen")))
            how << QStringLiteral("Push To Listen");
        // Push To Listen joins the alert type inside the parentheses after a comma; the switches
        // themselves are separated by semicolons.
        switches << QStringLiteral("%1 %2 (%3)")
                        .arg(listing::switchName(sw), mode, how.join(QStringLiteral(", ")));
    }
    return switches.join(QStringLiteral("; "));
}

ReportSection settingsSection(const ShownConfiguration& shown) {
    // Each value is the editor's text for its entry; Squelch Level combines the WB and NB
    // selections in one row, and Decoder Bandwidth carries its unit.
    return {
        QStringLiteral("Key settings"),
        {{QStringLiteral("Tone System"), shown.value(key("tone_system"))},
         {QStringLiteral("Decoder Bandwidth"),
          shown.valueWithUnit(key("advance.decoder_bandwidth"))},
         {QStringLiteral("Record Section"), shown.value(key("setting.record_sections"))},
         {QStringLiteral("Reminder"), shown.value(key("setting.reminder"))},
         {QStringLiteral("Reset Control"), resetControl(shown)},
         {QStringLiteral("Squelch Level"), QStringLiteral("WB %1, NB %2")
                                               .arg(shown.value(key("advance.wb_squelch_level")),
                                                    shown.value(key("advance.nb_squelch_level")))},
         {QStringLiteral("Model Options"), modelOptionsOn(shown)},
         {QStringLiteral("Function Switches"), functionSwitches(shown)}},
        {},
        {}};
}

} // namespace

std::vector<ReportSection> summarySections(const ShownConfiguration& shown, const QString& source) {
    // Unit, channels, F1 calls, F2 calls, key settings: reportHtml renders them in this order
    // ahead of the sign-off.
    return {unitSection(shown, source), channelsSection(shown), callsSection(shown, Channel::F1),
            callsSection(shown, Channel::F2), settingsSection(shown)};
}

} // namespace kz::report
