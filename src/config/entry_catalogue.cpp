/*
 * Builds the fixed list of configuration-text entries once and looks entries up by key. build()
 * appends every entry through add() in the editor's loading order, so the vector's order is itself
 * a rule: an entry that another depends on must be added before it. Each channel's call rows and
 * switch boxes come from forEachRow, which gives addRows and addSwitches the key, label and
 * control-name parts of every row. entryCatalogue() keeps the result in a function-local static,
 * and findEntry() indexes pointers into that same vector, so both rely on it never changing after
 * it is built.
 */
#include "entry_catalogue.h"

#include <QHash>

#include <functional>
#include <utility>

namespace kz::config {

namespace {

using K = ControlKind;

// The position in `out` is the entry's place in the catalogue, so entries must be added in the
// order in which they are to be applied. An empty `unit` means the value gets no unit comment.
void add(std::vector<EntryDef>& out, const QString& key, const QString& control,
         const QString& label, ControlKind kind, const QString& unit = {}) {
    out.push_back({key, control, label, kind, unit});
}

// How the entries and controls of one call row are named: "f1.call3." and "F1 CALL #3 " before
// the entry's own name and label, "G" in the controls' names of a group-call row.
struct RowNames {
    // Prefix of the row's entry keys, with the row counted from one: "f2.group4." for the last
    // group row of F2.
    QString key;
    QString label;
    // Empty for call rows, so a call control and a group control of the same index differ only by
    // this letter ("cboF1TType0" against "cboF1GTType0").
    QString g;
    // The row's zero-based index as text, used as the suffix of its control names, while key and
    // label count from one. Call row 3 of F1 has the key "f1.call3." but the control "edtF1T12".
    QString i;
};

// Calls `each` for every call row and then every group-call row of channel `ch` ("F1").
void forEachRow(const QString& ch, const std::function<void(bool calls, const RowNames&)>& each) {
    const QString lower = ch.toLower();
    // Call rows come first, then group rows: all eight calls of a channel come before its four
    // groups in the catalogue, and so in the text.
    for (const bool calls : {true, false}) {
        for (int n = 0; n < (calls ? 8 : 4); ++n) {
            // The two-argument arg fills %1 and %2 and leaves %3 for the row number. For n = 2 on
            // a call row this gives "f1." + "call" + "3." = "f1.call3.".
            const RowNames row{
                QStringLiteral("%1.%2%3.").arg(lower, calls ? "call" : "group").arg(n + 1),
                calls ? QStringLiteral("%1 CALL #%2 ").arg(ch).arg(n + 1)
                      : QStringLiteral("%1 Group Call #%2 ").arg(ch).arg(n + 1),
                calls ? QString() : QStringLiteral("G"), QString::number(n)};
            each(calls, row);
        }
    }
}

// The call and group-call rows of one channel: enable, tones, tone type, pattern, alert time,
// priority alert and the switches it works.
void addRows(std::vector<EntryDef>& out, const QString& ch) {
    // A call row gives eight entries (two tones) and a group row gives seven (one tone), so each
    // channel gets 8 × 8 + 4 × 7 = 92 entries here.
    forEachRow(ch, [&](bool calls, const RowNames& r) {
        add(out, r.key + "enable", "chk" + ch + (calls ? "Call" : "GCall") + r.i, r.label + "on",
            K::Box);
        if (calls) {
            add(out, r.key + "tone1", "edt" + ch + "T1" + r.i, r.label + "Tone 1", K::Text, "Hz");
            add(out, r.key + "tone2", "edt" + ch + "T2" + r.i, r.label + "Tone 2", K::Text, "Hz");
        } else {
            add(out, r.key + "tone", "edt" + ch + "GT" + r.i, r.label + "Tone", K::Text, "Hz");
        }
        add(out, r.key + "tone_type", "cbo" + ch + r.g + "TType" + r.i, r.label + "tone type",
            K::List);
        add(out, r.key + "pattern", "edt" + ch + r.g + "Patten" + r.i, r.label + "alert pattern",
            K::Text);
        // Alert time appears twice, as the list's choice and as the seconds typed into a field.
        // Both controls use the "ATime" stem and differ only by their "cbo" and "edt" prefixes.
        add(out, r.key + "alert_time", "cbo" + ch + r.g + "ATime" + r.i, r.label + "alert time",
            K::List);
        add(out, r.key + "alert_seconds", "edt" + ch + r.g + "ATime" + r.i,
            r.label + "alert time in seconds", K::Text, "s");
        add(out, r.key + "priority", "chk" + ch + r.g + "Priority" + r.i,
            r.label + "priority alert", K::Box);
    });
}

// The switch boxes of every row of one channel, and the duty boxes above them.
void addSwitches(std::vector<EntryDef>& out, const QString& ch) {
    const QString lower = ch.toLower();
    // The channel's four duty boxes come before every row's switch boxes: "f1.duty_a" is on
    // "chkF1DutyA".
    for (const char* letter : {"A", "B", "C", "D"}) {
        const QString l = QString::fromLatin1(letter);
        add(out, QStringLiteral("%1.duty_%2").arg(lower, l.toLower()), "chk" + ch + "Duty" + l,
            QStringLiteral("%1 SW-%2 duty").arg(ch, l), K::Box);
    }
    // Four switch boxes for each of the 12 rows make 48 entries, keyed like "f1.group1.sw_c" on
    // the control "chkF1GSC0".
    forEachRow(ch, [&](bool, const RowNames& r) {
        for (const char* letter : {"A", "B", "C", "D"}) {
            const QString l = QString::fromLatin1(letter);
            add(out, r.key + "sw_" + l.toLower(), "chk" + ch + r.g + "S" + l + r.i,
                r.label + "SW-" + l, K::Box);
        }
    });
}

std::vector<EntryDef> build() {
    std::vector<EntryDef> e;
    // The frequencies and channel steps come first, and the tone system comes before any row's
    // tones, so each tone is applied under the system already chosen.
    add(e, "f1.frequency", "edtF1Freq", "F1 frequency", K::Text, "x 100 Hz");
    add(e, "f2.frequency", "edtF2Freq", "F2 frequency", K::Text, "x 100 Hz");
    add(e, "f1.step", "cboCSpaceF1", "F1 channel step", K::List);
    add(e, "f2.step", "cboCSpaceF2", "F2 channel step", K::List);
    add(e, "tone_system", "radToneSystem", "Tone System", K::Choice);
    add(e, "advance.fixed_alert_time", "chkEnableAlertTime", "Enable Fixed Alert Time", K::Box);
    add(e, "advance.decoder_bandwidth", "cboBandWidth", "Decoder bandwidth", K::List, "%");
    addRows(e, "F1");
    addRows(e, "F2");

    add(e, "setting.stored_voice", "chkSysStoredVoice", "Stored Voice", K::Box);
    add(e, "setting.fix_alert", "chkSysFIXAlert", "FIX Alert", K::Box);
    add(e, "setting.disable_power_save", "chkSysPowerSave", "Disable Power Save", K::Box);
    add(e, "setting.privacy", "chkSysPrivacy", "Privacy Enable", K::Box);
    add(e, "setting.priority_max_volume", "chkSysVolumeLevel", "Priority Max. Volume Level",
        K::Box);
    add(e, "setting.disable_vibrator_in_charger", "chkSysVibratorInCharger",
        "Disable Vibrator in Charger", K::Box);
    add(e, "setting.disable_battery_level_display", "chkSysBatLevelDisplay",
        "Disable Battery Level Display", K::Box);
    // t from 0 to 3 letters the keys and labels a to d and A to D, but numbers the controls.
    // Tonality C is "setting.tonality_c" on "edtTonality2".
    for (int t = 0; t < 4; ++t)
        add(e, QStringLiteral("setting.tonality_%1").arg(QChar(u'a' + t)),
            QStringLiteral("edtTonality%1").arg(t),
            QStringLiteral("Tonality %1").arg(QChar(u'A' + t)), K::Text, "KHz");
    add(e, "setting.one_channel", "chkOneChannel", "One Channel", K::Box);
    // Same split as the tonalities: SW-B's entries are keyed "setting.sw_b." but work the controls
    // ending in "1", such as "cboFunMode1".
    for (int sw = 0; sw < 4; ++sw) {
        const QString key = QStringLiteral("setting.sw_%1.").arg(QChar(u'a' + sw));
        const QString label = QStringLiteral("SW-%1 ").arg(QChar(u'A' + sw));
        const QString i = QString::number(sw);
        add(e, key + "mode", "cboFunMode" + i, label + "mode", K::List);
        add(e, key + "one_channel_mode", "cboC1FunMode" + i, label + "mode (One Channel)", K::List);
        add(e, key + "alert_type", "cboFunAType" + i, label + "alert type", K::List);
        add(e, key + "push_to_listen", "chkFunPTListen" + i, label + "Push To Listen", K::Box);
    }
    add(e, "system.tone1_duration", "edtToneDur0", "Tone1 Duration", K::Text);
    add(e, "system.tone2_duration", "edtToneDur1", "Tone2 Duration", K::Text);
    add(e, "advance.group_call_duration", "edtToneDur2", "Group Call Duration", K::Text);
    add(e, "system.tone1_limit", "edtToneLimit0", "Tone1 Limit", K::Text);
    add(e, "system.tone2_limit", "edtToneLimit1", "Tone2 Limit", K::Text);
    add(e, "setting.reset_control", "cboResetCon", "Reset Control", K::List);
    add(e, "setting.delay_time", "edtDelay", "Delay Time", K::Text, "s");
    add(e, "setting.reminder", "cboReminder", "Reminder", K::List);
    add(e, "setting.record_sections", "cboRecordMax", "Record sections", K::List);
    add(e, "system.decoder_reset", "edtDecorderReset", "Decoder Reset", K::Text, "s");
    add(e, "setting.carrier_off_delay", "edtSquelch", "Carrier OFF Delay", K::Text, "x 100 ms");
    add(e, "system.rf_delay", "edtRFDelay", "RF Delay Time", K::Text);
    add(e, "system.wb.speaker_on", "edtRSSI", "WB_Speaker ON", K::Text, "V");
    add(e, "system.nb.speaker_on", "edtNB_RSSI", "NB_Speaker ON", K::Text, "V");
    // The squelch tables: Speaker OFF and ON of levels 0 to 4, WB then NB.
    for (const auto& [band, prefix] : {std::pair{"wb", "edtSquLevel"}, {"nb", "edtNBSquLevel"}}) {
        for (int level = 0; level < 10; ++level) {
            // Two controls per squelch level: even indices are Speaker OFF, odd ones Speaker ON.
            // Index 5 gives level 2 and "on", so the key is "advance.wb_squelch2.speaker_on", the
            // control "edtSquLevel5" and the label "WB squelch level 2 Speaker ON".
            const int squelch = level / 2;
            const QString which = level % 2 == 0 ? QStringLiteral("off") : QStringLiteral("on");
            add(e,
                QStringLiteral("advance.%1_squelch%2.speaker_%3").arg(band).arg(squelch).arg(which),
                QString::fromLatin1(prefix) + QString::number(level),
                QStringLiteral("%1 squelch level %2 Speaker %3")
                    .arg(QString::fromLatin1(band).toUpper())
                    .arg(squelch)
                    .arg(which.toUpper()),
                K::Text, "V");
        }
    }
    // The squelch-level lists choose from the tables just added, so they come after both tables,
    // WB and NB.
    add(e, "advance.wb_squelch_level", "cboWBSquelchlevel", "WB Squelch level", K::List);
    add(e, "advance.nb_squelch_level", "cboNBSquelchlevel", "NB Squelch level", K::List);
    add(e, "system.wb.rssi", "edtSSI", "WB_RSSI", K::Text, "V");
    add(e, "system.wb.speaker_off", "edtRSSI2", "WB_Speaker OFF", K::Text, "V");
    add(e, "system.nb.rssi", "edtNB_SSI", "NB_RSSI", K::Text, "V");
    add(e, "system.nb.speaker_off", "edtNB_RSSI2", "NB_Speaker OFF", K::Text, "V");
    add(e, "system.battery_save1", "edtBS_Period0", "Battery Save1", K::Text, "x 10 ms");
    // Battery Save2 comes well before the Priority Scan period near the end of the catalogue,
    // which depends on it.
    add(e, "system.battery_save2", "edtBS_Period1", "Battery Save2", K::Text, "x 10 ms");
    add(e, "advance.gap_max", "edtGapMax", "GAP MAX.", K::Text);
    add(e, "system.noise_limit", "edtNoiseLimit", "Noise Limit", K::Text);
    add(e, "system.priority_scan_f1", "edtPriorityScanF1", "Priority ScanF1", K::Text);
    add(e, "setting.function_announcement", "chkFunAnnounce", "Enable Function Announcement",
        K::Box);
    add(e, "setting.function_with_vibration", "chkFunVibrAlert",
        "Enable Function With Vibration / Alert", K::Box);
    add(e, "setting.priority_scan_with_monitor", "chkFunPriorityScanMonitor",
        "Enable Priority Scan With Monitor", K::Box);
    add(e, "setting.disable_priority_scan_power_save", "chkSpeedUp",
        "Disable Priority Scan Power Save", K::Box);
    add(e, "advance.battery_high", "cboBatHigh", "Battery level High", K::List);
    add(e, "advance.battery_medium", "cboBatMed", "Battery level Medium", K::List);
    add(e, "advance.battery_low", "cboBatLow", "Battery level Low", K::List);
    add(e, "advance.battery_alert_period", "cboPeriodBat", "Battery alert period", K::List);
    add(e, "advance.shutdown_level", "cboMuteBat", "Shutdown battery level", K::List);
    add(e, "advance.shutdown_mode", "chkLowPowSleep", "Enable Shutdown mode", K::Box);
    addSwitches(e, "F1");
    addSwitches(e, "F2");
    add(e, "setting.priority_scan_period", "cboCircle", "Priority Scan period", K::List);
    add(e, "f1.bandwidth", "cboF1Bandwitdth", "F1 Bandwidth", K::List);
    add(e, "f2.bandwidth", "cboF2Bandwitdth", "F2 Bandwidth", K::List);
    add(e, "system.aux_db", "cboAUXDB", "AUX DB", K::List);
    add(e, "setting.squelch_control_record", "chkSQLRec", "Enable Squelch Control Record Method",
        K::Box);
    return e;
}

} // namespace

// Built on the first call and kept for the program's life. Nothing modifies the vector afterwards,
// so references and element pointers taken from it stay valid.
const std::vector<EntryDef>& entryCatalogue() {
    static const std::vector<EntryDef> entries = build();
    return entries;
}

const EntryDef* findEntry(const QString& key) {
    // Built once, on the first lookup, from pointers into the catalogue's static vector.
    // QHash::insert replaces on a repeated key, so if two entries shared a key, the later one
    // would be found.
    static const QHash<QString, const EntryDef*> index = [] {
        QHash<QString, const EntryDef*> keys;
        for (const EntryDef& entry : entryCatalogue())
            keys.insert(entry.key, &entry);
        return keys;
    }();
    // An unknown key, including an empty one, gives nullptr, which callers must check before using
    // the entry.
    return index.value(key, nullptr);
}

} // namespace kz::config
