/*
 * Builds and names the widgets of one channel's Call Tone group. addCallToneControls creates the
 * group panel, every call row and group-call row through addRow, and the duty boxes, returning
 * pointers to controls held by the form. The object names come from callRowNames, toneFieldName
 * and dutyBoxName, so lookups by name elsewhere agree with the controls created here. The two
 * families differ: a group-call row has one tone field and a "G" in its names.
 */
#include "call_tone_form.h"

#include "list_items.h"
#include "panel_control.h"

namespace kz::core {

namespace {

// Items of each row's alert time list; item 0, "STD", is the starting one.
const QStringList kAlertTimeItems{QStringLiteral("STD"), QStringLiteral("FIXED")};

QString channelName(Channel channel) {
    return channel == Channel::F1 ? QStringLiteral("F1") : QStringLiteral("F2");
}

// sw 0 gives "A", 1 gives "B", so switch columns are lettered from A.
QString switchLetter(int sw) {
    return QString(QChar(u'A' + sw));
}

CallRowControls addRow(Form& form, Channel channel, CallFamily family, int row) {
    const CallRowNames names = callRowNames(channel, family, row);
    CallRowControls r;
    r.enable = &form.box(names.enable);
    r.panel = &panelControl(form, names.panel);
    r.tones[0] = &form.text(names.tones[0]);
    // Only call rows get a Tone 2 field; a group-call row keeps tones[1] null.
    if (family == CallFamily::Calls)
        r.tones[1] = &form.text(names.tones[1]);
    // A list filled with items shows its first one.
    r.toneType = &form.list(names.toneType, items::toneTypes(), 0);
    r.pattern = &form.text(names.pattern);
    r.alertTimeList = &form.list(names.alertTimeList, kAlertTimeItems, 0);
    r.alertTime = &form.text(names.alertTime);
    // The seconds field and its unit start hidden while the list sits on STD.
    r.alertTime->visible = false;
    r.alertTimeUnit = &form.label(names.alertTimeUnit);
    r.alertTimeUnit->text = QStringLiteral("s.");
    r.alertTimeUnit->visible = false;
    r.dutyPanel = &panelControl(form, names.dutyPanel);
    for (int sw = 0; sw < kSwitchCount; ++sw) {
        const auto i = static_cast<std::size_t>(sw);
        r.switches[i] = &form.box(names.switches[i]);
    }
    r.priority = &form.box(names.priority);
    return r;
}

} // namespace

Control& CallToneControls::toneField(ToneKind kind, int row) {
    const auto r = static_cast<std::size_t>(row);
    // Tone1 and Tone2 index the call rows and Group the group-call rows, so row counts within that
    // family.
    switch (kind) {
    case ToneKind::Tone1:
        return *calls[r].tones[0];
    case ToneKind::Tone2:
        return *calls[r].tones[1];
    case ToneKind::Group:
        break;
    }
    return *groups[r].tones[0];
}

QString toneFieldName(Channel channel, ToneKind kind, int row) {
    // E.g. channel F2, Tone2, row 7 gives "edtF2T27"; a group tone on F1, row 3 gives "edtF1GT3".
    const char* field = kind == ToneKind::Tone1 ? "T1" : kind == ToneKind::Tone2 ? "T2" : "GT";
    return "edt" + channelName(channel) + QString::fromLatin1(field) + QString::number(row);
}

CallRowNames callRowNames(Channel channel, CallFamily family, int row) {
    const QString ch = channelName(channel);
    const bool calls = family == CallFamily::Calls;
    // A group-call row has "G" in its controls' names, "GCall" in its enable box and panel.
    const QString g = calls ? QString() : QStringLiteral("G");
    const QString call = calls ? QStringLiteral("Call") : QStringLiteral("GCall");
    const QString n = QString::number(row);
    CallRowNames names;
    names.enable = "chk" + ch + call + n;
    names.panel = "pan" + ch + call + n;
    if (calls) {
        names.tones[0] = toneFieldName(channel, ToneKind::Tone1, row);
        names.tones[1] = toneFieldName(channel, ToneKind::Tone2, row);
    } else {
        names.tones[0] = toneFieldName(channel, ToneKind::Group, row);
    }
    names.toneType = "cbo" + ch + g + "TType" + n;
    names.pattern = "edt" + ch + g + "Patten" + n;
    names.alertTimeList = "cbo" + ch + g + "ATime" + n;
    names.alertTime = "edt" + ch + g + "ATime" + n;
    names.alertTimeUnit = "lbl" + ch + g + "ATsec" + n;
    names.priority = "chk" + ch + g + "Priority" + n;
    names.dutyPanel = "pan" + ch + g + "Duty" + n;
    for (int sw = 0; sw < kSwitchCount; ++sw)
        names.switches[static_cast<std::size_t>(sw)] = "chk" + ch + g + "S" + switchLetter(sw) + n;
    return names;
}

QString dutyBoxName(Channel channel, int sw) {
    // No row number: one box per switch column per channel, e.g. "chkF2DutyB" for sw 1.
    return "chk" + channelName(channel) + "Duty" + switchLetter(sw);
}

CallToneControls addCallToneControls(Form& form, Channel channel) {
    CallToneControls c;
    c.channel = channel;
    c.group = &panelControl(form, "group" + channelName(channel));
    for (int row = 0; row < kCallRows; ++row)
        c.calls[static_cast<std::size_t>(row)] = addRow(form, channel, CallFamily::Calls, row);
    for (int row = 0; row < kGroupRows; ++row)
        c.groups[static_cast<std::size_t>(row)] = addRow(form, channel, CallFamily::Groups, row);
    for (int sw = 0; sw < kSwitchCount; ++sw)
        c.duty[static_cast<std::size_t>(sw)] = &form.box(dutyBoxName(channel, sw));
    return c;
}

} // namespace kz::core
