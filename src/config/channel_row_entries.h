#pragma once

#include "call_layout.h"
#include "call_tone_form.h"

#include <QChar>

namespace kz::core {

class ConfigurationCore;
class ToneFieldEntries;

// The call rows of one channel page: eight calls and four group calls, each with its enable box,
// tone type, alert pattern, alert time, priority alert and function-switch duties, and the four
// duty boxes under the switch columns. Every accepted change is written into the working image
// at once. The tone fields of the rows belong to ToneFieldEntries.
class ChannelRowEntries {
public:
    ChannelRowEntries(ConfigurationCore& core, CallToneControls& controls, ToneFieldEntries& tones);
    ChannelRowEntries(const ChannelRowEntries&) = delete;
    ChannelRowEntries& operator=(const ChannelRowEntries&) = delete;

    Channel channel() const { return c_.channel; }

    // Show steps (set controls from the image without storing), one per family.
    void showPatterns(CallFamily family);
    void showToneTypes(CallFamily family);
    // The row controls' enabled states from the enable bits, the tone type, the duty boxes and
    // the fixed alert time mark; the enable boxes show their bits.
    void refreshRows(CallFamily family);
    void showPriorities(CallFamily family);
    void showAlertTimes(CallFamily family);
    // Per channel: the switch boxes from their bits; the duty boxes from dutyDisableFlags, each
    // followed by its click so that the switch boxes follow.
    void showSwitches();
    void showDutyBoxes();

    // Handlers; each serves a whole family and takes the row.
    void enableClick(CallFamily family, int row);
    void toneTypeClick(CallFamily family, int row);
    // Patterns are typed in upper case: the filter inserts a passing letter itself.
    bool patternKey(CallFamily family, int row, QChar typed);
    void patternExit(CallFamily family, int row);
    void alertTimeListClick(CallFamily family, int row);
    bool alertTimeKey(CallFamily family, int row, QChar typed);
    // True when the time was accepted (stored or left to the stored value); false when it was
    // refused with the focus sent back into the field. Enter in the field ends the entry only
    // after an accepted time: a refused one keeps the focus there.
    bool alertTimeExit(CallFamily family, int row);
    void priorityClick(CallFamily family, int row);
    void switchClick(CallFamily family, int row, int sw);
    void dutyClick(int sw);

private:
    CallRowControls& row(CallFamily family, int row);
    void handleRow(CallFamily family, int row);

    ConfigurationCore& core_;
    CallToneControls& c_;
    ToneFieldEntries& tones_;
};

} // namespace kz::core
