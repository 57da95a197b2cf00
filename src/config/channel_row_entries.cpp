/*
 * Wires every call row of one channel page to the core's handlers and keeps the row controls and
 * the working image in step. The constructor registers one handler set per control of each row,
 * plus one per duty box. Each click handler writes its bit or bits into the image at once, while
 * the show steps read them back into the controls without storing. refreshRows takes the enabled
 * states from the image and also from the tone type lists and duty boxes as they are shown, so its
 * result depends on those having been shown first. Enabling a row runs the tone checks of
 * ToneFieldEntries again.
 */
#include "channel_row_entries.h"

#include "configuration_core.h"
#include "entry_handlers.h"
#include "pager_fields.h"
#include "tone_field_entries.h"

namespace kz::core {

namespace {

// Null slots in the tone list are skipped; the pattern, switch and alert time controls are left to
// the caller, which decides them by their own rules.
void setRowControlsEnabled(CallRowControls& r, bool on) {
    r.panel->enabled = on;
    for (Control* tone : r.tones)
        if (tone)
            tone->enabled = on;
    r.toneType->enabled = on;
    r.dutyPanel->enabled = on;
    r.priority->enabled = on;
}

// The list, the field and its unit are always enabled or disabled together.
void setAlertTimeEnabled(CallRowControls& r, bool on) {
    r.alertTimeList->enabled = on;
    r.alertTime->enabled = on;
    r.alertTimeUnit->enabled = on;
}

} // namespace

ChannelRowEntries::ChannelRowEntries(ConfigurationCore& core, CallToneControls& controls,
                                     ToneFieldEntries& tones)
    : core_(core), c_(controls), tones_(tones) {
    // Each row of each family gets its handlers; the duty boxes are registered once per channel,
    // one for each switch column.
    for (CallFamily family : kCallFamilies)
        for (int n = 0; n < rowCount(family); ++n)
            handleRow(family, n);
    for (int sw = 0; sw < kSwitchCount; ++sw)
        core_.on(dutyBoxName(c_.channel, sw), choiceHandlers([this, sw] { dutyClick(sw); }));
}

void ChannelRowEntries::handleRow(CallFamily family, int n) {
    const CallRowNames names = callRowNames(c_.channel, family, n);
    // The handlers capture this, so they may only run while this object lives.
    core_.on(names.enable, choiceHandlers([this, family, n] { enableClick(family, n); }));
    core_.on(names.toneType, choiceHandlers([this, family, n] { toneTypeClick(family, n); }));
    core_.on(names.alertTimeList,
             choiceHandlers([this, family, n] { alertTimeListClick(family, n); }));
    core_.on(names.priority, choiceHandlers([this, family, n] { priorityClick(family, n); }));
    for (int sw = 0; sw < kSwitchCount; ++sw)
        core_.on(names.switches[static_cast<std::size_t>(sw)],
                 choiceHandlers([this, family, n, sw] { switchClick(family, n, sw); }));
    // The pattern field gets no second handler; the alert time field's second handler shows the
    // family's stored times again.
    core_.on(names.pattern, fieldHandlers([this, family, n] { patternExit(family, n); }, {},
                                          [this, family, n](QChar typed) {
                                              return patternKey(family, n, typed);
                                          }));
    core_.on(names.alertTime, fieldHandlers([this, family, n] { alertTimeExit(family, n); },
                                            [this, family] { showAlertTimes(family); },
                                            [this, family, n](QChar typed) {
                                                return alertTimeKey(family, n, typed);
                                            }));
}

CallRowControls& ChannelRowEntries::row(CallFamily family, int n) {
    return c_.rows(family)[static_cast<std::size_t>(n)];
}

// --- rows and their enable boxes -------------------------------------------------------------

void ChannelRowEntries::refreshRows(CallFamily family) {
    const TPagerImage& image = core_.image();
    // The fixed alert time mark is read once and applies to every row of the family.
    const bool fixedAlertTime =
        image.byte(PagerField::fixedAlertTimeMark) == PagerValue::fixedAlertTimeEnabled;
    for (int n = 0; n < rowCount(family); ++n) {
        CallRowControls& r = row(family, n);
        const BitPlace enable = enableBit(c_.channel, family, n);
        const bool on = image.getBits(enable.offset, enable.bit, 1) == 1;
        setRowControlsEnabled(r, on);
        if (on) {
            // The pattern can be edited only on a row that is on and whose tone type is at or
            // beyond kToneTypeUserDefine.
            r.pattern->enabled = r.toneType->position >= kToneTypeUserDefine;
            // A switch box is enabled here only under a checked duty box, never disabled.
            for (int sw = 0; sw < kSwitchCount; ++sw)
                if (c_.duty[static_cast<std::size_t>(sw)]->checked)
                    r.switches[static_cast<std::size_t>(sw)]->enabled = true;
            // The alert time controls of a row that is on are usable only while the fixed alert
            // time mark is set; without it they stay greyed.
            setAlertTimeEnabled(r, fixedAlertTime);
        } else {
            r.pattern->enabled = false;
            for (Control* box : r.switches)
                box->enabled = false;
            setAlertTimeEnabled(r, false);
        }
        // The box is set from the bit, so it matches the image even when it was clicked.
        r.enable->checked = on;
    }
}

void ChannelRowEntries::enableClick(CallFamily family, int n) {
    const bool checked = row(family, n).enable->checked;
    const BitPlace enable = enableBit(c_.channel, family, n);
    core_.image().setBits(enable.offset, enable.bit, checked ? 1 : 0, 1);
    refreshRows(family);
    // A call that comes back must pass the tone checks against the calls enabled meanwhile.
    // The F2 group calls have always checked their tone on every click.
    const bool f2Group = family == CallFamily::Groups && c_.channel == Channel::F2;
    // For example, unchecking an F1 call returns right after the refresh, while unchecking an F2
    // group call still runs the group tone check.
    if (!checked && !f2Group)
        return;
    // A call has two tone fields to check; a group call has one.
    if (family == CallFamily::Calls) {
        tones_.exitCheck(c_.channel, ToneKind::Tone1, n);
        tones_.exitCheck(c_.channel, ToneKind::Tone2, n);
    } else {
        tones_.exitCheck(c_.channel, ToneKind::Group, n);
    }
}

// --- tone type and priority ------------------------------------------------------------------

void ChannelRowEntries::toneTypeClick(CallFamily family, int n) {
    CallRowControls& r = row(family, n);
    const int item = r.toneType->position;
    // A position of -1 means no item is chosen, and nothing is stored.
    if (item < 0)
        return;
    // The list index is stored as the tone type code, in the bit field of the row's attribute
    // byte.
    core_.image().setBits(attributeOffset(c_.channel, family, n), kToneTypeFirstBit,
                          static_cast<unsigned>(item), kToneTypeWidth);
    r.pattern->enabled = item == kToneTypeUserDefine;
}

void ChannelRowEntries::showToneTypes(CallFamily family) {
    for (int n = 0; n < rowCount(family); ++n) {
        const int type = core_.image().getBits(attributeOffset(c_.channel, family, n),
                                               kToneTypeFirstBit, kToneTypeWidth);
        // The fourth code names no type: the list shows none.
        row(family, n).toneType->position = type < 3 ? type : -1;
    }
}

void ChannelRowEntries::priorityClick(CallFamily family, int n) {
    // The priority bit lives in the same attribute byte as the tone type.
    core_.image().setBits(attributeOffset(c_.channel, family, n), kPriorityBit,
                          row(family, n).priority->checked ? 1 : 0, 1);
}

void ChannelRowEntries::showPriorities(CallFamily family) {
    for (int n = 0; n < rowCount(family); ++n)
        row(family, n).priority->checked =
            core_.image().getBits(attributeOffset(c_.channel, family, n), kPriorityBit, 1) == 1;
}

// --- function-switch duties ------------------------------------------------------------------

void ChannelRowEntries::switchClick(CallFamily family, int n, int sw) {
    const BitPlace bit = switchBit(c_.channel, family, n, sw);
    core_.image().setBits(bit.offset, bit.bit,
                          row(family, n).switches[static_cast<std::size_t>(sw)]->checked ? 1 : 0,
                          1);
}

void ChannelRowEntries::showSwitches() {
    for (CallFamily family : kCallFamilies)
        for (int n = 0; n < rowCount(family); ++n)
            for (int sw = 0; sw < kSwitchCount; ++sw) {
                const BitPlace bit = switchBit(c_.channel, family, n, sw);
                row(family, n).switches[static_cast<std::size_t>(sw)]->checked =
                    core_.image().getBits(bit.offset, bit.bit, 1) == 1;
            }
}

void ChannelRowEntries::dutyClick(int sw) {
    const bool on = c_.duty[static_cast<std::size_t>(sw)]->checked;
    const BitPlace bit = dutyDisableBit(c_.channel, sw);
    // The image holds a disable flag: a checked duty box writes 0, an unchecked one writes 1.
    core_.image().setBits(bit.offset, bit.bit, on ? 0 : 1, 1);
    // The rows keep their switch bits while the duty is off.
    for (CallFamily family : kCallFamilies)
        for (int n = 0; n < rowCount(family); ++n) {
            CallRowControls& r = row(family, n);
            // A switch box is usable only while its duty is on and its row is enabled; when the
            // duty is off, the whole column is greyed.
            r.switches[static_cast<std::size_t>(sw)]->enabled = on && r.enable->checked;
        }
}

void ChannelRowEntries::showDutyBoxes() {
    for (int sw = 0; sw < kSwitchCount; ++sw) {
        const BitPlace bit = dutyDisableBit(c_.channel, sw);
        // A clear disable bit shows as a checked duty box.
        c_.duty[static_cast<std::size_t>(sw)]->checked =
            core_.image().getBits(bit.offset, bit.bit, 1) == 0;
        // The click handler writes the same bit back and sets the column's switch boxes from the
        // new duty state.
        dutyClick(sw);
    }
}

} // namespace kz::core
