/*
 * Holds the fixed texts of the editor's lists, each in a function-local static that is built once
 * on first call and returned by reference. A list's order is its meaning: callers turn a stored
 * value into a position and a position into a text, so reordering, inserting or removing an item
 * changes what every stored value shows.
 */
#include "list_items.h"

namespace kz::items {

const QStringList& frequencySteps() {
    static const QStringList items{"2.5 K", "6.25 K", "12.5 K", "Auto"};
    return items;
}

const QStringList& toneTypes() {
    static const QStringList items{"Standard", "Continuous", "User define"};
    return items;
}

const QStringList& twoChannelModes() {
    static const QStringList items{"Monitor F1",        "Monitor F2",  "Selective Call F1",
                                   "Selective Call F2", "Normal Scan", "Priority Scan F1",
                                   "Silent Scan"};
    return items;
}

const QStringList& oneChannelModes() {
    static const QStringList items{"Monitor F1", "Selective Call F1"};
    return items;
}

const QStringList& alertTypes() {
    // "Vibtate" is how the pager's users have always seen it.
    static const QStringList items{"Tone", "Vibrate", "Tone & Vibtate"};
    return items;
}

const QStringList& resetControls() {
    static const QStringList items{"Auto Reset",
                                   "Delay N sec Auto Reset",
                                   "Revert SQ",
                                   "Manual RESET",
                                   "Manual RESET Until Press Reset",
                                   "Time-Out RESET",
                                   "Delay AUTO N with Revert"};
    return items;
}

const QStringList& recordSections() {
    // Each choice splits the same 480 seconds: 4 × 120, 8 × 60, 16 × 30 and 32 × 15.
    static const QStringList items{"4 section  (120 second)", "8 sections (60 second)",
                                   "16 sections (30 second)", "32 sections (15 second)"};
    return items;
}

const QStringList& reminders() {
    static const QStringList items{"Disable", "30  Second", "60  Second", "120 Second"};
    return items;
}

const QStringList& alertPeriods() {
    // Position 0 turns the alert off; positions 1..4 are periods in minutes.
    static const QStringList items{"Disable", "2 min", "5 min", "10 min", "30 min"};
    return items;
}

const QStringList& priorityScanPeriods() {
    static const QStringList items{"0.5 Second", "1 Second", "2 Second"};
    return items;
}

const QStringList& auxDbData() {
    // Position i is i written as two binary digits, so position 2 is "10".
    static const QStringList items{"00", "01", "10", "11"};
    return items;
}

const QStringList& modelOptionCaptions() {
    // The empty entry keeps position 5 taken, so every later caption stays at its bit index and
    // the last one sits at bit 7.
    static const QStringList items{"Stored Voice",
                                   "FIX Alert",
                                   "Disable Power Save",
                                   "Privacy Enable",
                                   "Priority Max. Volume Level",
                                   QString(),
                                   "Disable Vibrator in Charger",
                                   "Disable Battery Level Display"};
    return items;
}

const QStringList& decoderBandwidths() {
    // Position i holds the value 2i + 1 tenths: position 3 is "0.7", value 7, and position 15 is
    // "3.1", value 31.
    static const QStringList items{"0.1", "0.3", "0.5", "0.7", "0.9", "1.1", "1.3", "1.5",
                                   "1.7", "1.9", "2.1", "2.3", "2.5", "2.7", "2.9", "3.1"};
    return items;
}

const QStringList& batteryHighLevels() {
    // Holds ten voltages stepping down by 0.05 V from 4.15 V to 3.70 V, so a larger position means
    // a lower level; the other three battery lists step the same way.
    static const QStringList items{"4.15V", "4.10V", "4.05V", "4.00V", "3.95V",
                                   "3.90V", "3.85V", "3.80V", "3.75V", "3.70V"};
    return items;
}

const QStringList& batteryMediumLevels() {
    static const QStringList items{"3.95V", "3.90V", "3.85V", "3.80V",
                                   "3.75V", "3.70V", "3.65V", "3.60V"};
    return items;
}

const QStringList& batteryLowLevels() {
    static const QStringList items{"3.70V", "3.65V", "3.60V", "3.55V", "3.50V",
                                   "3.45V", "3.40V", "3.35V", "3.30V"};
    return items;
}

const QStringList& shutdownLevels() {
    static const QStringList items{"3.45V", "3.40V", "3.35V", "3.30V"};
    return items;
}

const QStringList& squelchLevels() {
    // Position p stands for level p + 1.
    static const QStringList items{"1", "2", "3", "4", "5"};
    return items;
}

} // namespace kz::items
