#pragma once

#include <QString>

#include <vector>

// The entries of a configuration text: one per control of the configuration editor, in the order
// in which the editor's loading pass shows them, so that a value another one depends on (the tone
// system before the tones, Battery Save2 before the priority-scan period, a frequency before the
// squelch presets it brings) is set first.
namespace kz::config {

enum class ControlKind {
    Text,   // an edit field: the value is typed into it and the field is left
    List,   // a list: the value is one of its items
    Box,    // a check box: "on" or "off"
    Choice, // a group of radio buttons (control is the common prefix): the caption of one
};

struct EntryDef {
    QString key;     // "f1.call1.tone1"
    QString control; // the control's object name, "edtF1T10"
    QString label;   // what the editor calls it, for messages: "F1 CALL #1 Tone 1"
    ControlKind kind;
    QString unit; // written beside the value as a comment ("x 100 Hz"); may be empty
};

// Every entry, in order.
const std::vector<EntryDef>& entryCatalogue();
// The entry of `key`, or null.
const EntryDef* findEntry(const QString& key);

} // namespace kz::config
