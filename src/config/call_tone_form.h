#pragma once

#include "call_layout.h"
#include "form.h"

#include <array>
#include <span>

// The controls of a channel page's "Call Tone" group in the form, by the names their widgets
// carry: eight call rows, four group-call rows and the four duty boxes under the switch columns.
namespace kz::core {

// One call row. Row n of a family is the control whose name ends in n; the enable box sits
// beside the row panel, not on it, so that a disabled row can be enabled again.
struct CallRowControls {
    Control* enable = nullptr; // chkF1Call0, chkF1GCall0
    Control* panel = nullptr;  // panF1Call0, panF1GCall0
    // Tone 1 and Tone 2 of a call (edtF1T10, edtF1T20); a group call has only tones[0]
    // (edtF1GT0).
    std::array<Control*, 2> tones{};
    Control* toneType = nullptr;      // cboF1TType0, cboF1GTType0
    Control* pattern = nullptr;       // edtF1Patten0, edtF1GPatten0
    Control* alertTimeList = nullptr; // cboF1ATime0: "STD", "FIXED"
    Control* alertTime = nullptr;     // edtF1ATime0: seconds, shown under FIXED only
    Control* alertTimeUnit = nullptr; // lblF1ATsec0: "s."
    Control* priority = nullptr;      // chkF1Priority0
    Control* dutyPanel = nullptr;     // panF1Duty0: holds the switch boxes
    // SW-A..SW-D (chkF1SA0 .. chkF1SD0, chkF1GSA0 ..).
    std::array<Control*, kSwitchCount> switches{};
};

struct CallToneControls {
    Channel channel = Channel::F1;
    Control* group = nullptr; // groupF1
    std::array<CallRowControls, kCallRows> calls{};
    std::array<CallRowControls, kGroupRows> groups{};
    std::array<Control*, kSwitchCount> duty{}; // chkF1DutyA .. chkF1DutyD

    std::span<CallRowControls> rows(CallFamily family) {
        if (family == CallFamily::Calls)
            return calls;
        return groups;
    }
    Control& toneField(ToneKind kind, int row);
};

// The object names of one row's controls.
struct CallRowNames {
    QString enable;
    QString panel;
    std::array<QString, 2> tones; // tones[1] empty for a group call
    QString toneType;
    QString pattern;
    QString alertTimeList;
    QString alertTime;
    QString alertTimeUnit;
    QString priority;
    QString dutyPanel;
    std::array<QString, kSwitchCount> switches;
};
CallRowNames callRowNames(Channel channel, CallFamily family, int row);
// "chkF1DutyA" .. "chkF2DutyD".
QString dutyBoxName(Channel channel, int sw);

// Creates the group's controls in `form` as the widgets start: every box unchecked, the tone
// type and alert time lists on their first item, the alert time fields and units hidden.
CallToneControls addCallToneControls(Form& form, Channel channel);

// The object name of a tone field: "edtF1T10", "edtF2T27", "edtF1GT3".
QString toneFieldName(Channel channel, ToneKind kind, int row);

} // namespace kz::core
