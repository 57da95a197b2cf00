/*
 * Adds tone-table marking to the tone fields of both channel pages, on top of the handlers the
 * form view already set. Entering or double-clicking a field records its kind and row in the
 * core's mark array, where -1 means unmarked. F9 opens the table only while some mark is set.
 * Mouse movement over a call panel, a group panel or the group box clears the marks. The selected
 * tone system comes from the core each time, so a change of system takes effect on the next event.
 */
#include "tone_field_markers.h"

#include "channel_pages_editor.h"
#include "core_pages.h"
#include "field_events.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace kz {

ToneFieldMarkers::ToneFieldMarkers(core::CorePages& core, ChannelPagesEditor& pages,
                                   QWidget* focusSink,
                                   std::function<void(ToneSystem)> openToneTable, QObject* parent)
    : QObject(parent), core_(core), pages_(pages), focusSink_(focusSink),
      openToneTable_(std::move(openToneTable)) {
    for (Channel channel : kChannels)
        connectChannel(channel);
}

void ToneFieldMarkers::connectChannel(Channel channel) {
    CallToneControls& c = pages_.controls(channel);
    auto connectField = [this, &c](ToneKind kind, int row) {
        FieldEvents* events = FieldEvents::of(c.toneField(kind, row));
        QLabel* label = c.toneTableLabel;
        // The view's earlier onEnter is captured and run last, so its handling is kept; a handler
        // set after this one would replace it.
        events->onEnter = [this, kind, row, label, enter = events->onEnter] {
            label->setVisible(selectedSystem() != ToneSystem::User);
            mark(kind, row);
            enter();
        };
        // A double click does nothing under User, which has no table, and otherwise marks before
        // opening so the table opens for this field.
        events->onDoubleClick = [this, kind, row] {
            const ToneSystem system = selectedSystem();
            if (system == ToneSystem::User)
                return;
            mark(kind, row);
            openToneTable_(system);
        };
    };
    auto hoverOver = [this, channel](QWidget* area) {
        FieldEvents::on(area, this).onMouseMove = [this, channel] { hover(channel); };
    };
    for (int row = 0; row < kCallRows; ++row) {
        connectField(ToneKind::Tone1, row);
        connectField(ToneKind::Tone2, row);
        hoverOver(c.calls[static_cast<std::size_t>(row)].panel);
    }
    for (int row = 0; row < kGroupRows; ++row) {
        connectField(ToneKind::Group, row);
        hoverOver(c.groups[static_cast<std::size_t>(row)].panel);
    }
    hoverOver(c.group);
}

ToneSystem ToneFieldMarkers::selectedSystem() const {
    return core_.channels().selectedToneSystem();
}

void ToneFieldMarkers::mark(ToneKind kind, int row) {
    auto& marks = core_.toneMarks();
    // Every entry is reset first, so only one field is marked at a time. Example: marking Tone2
    // row 3 leaves all entries at -1 except the Tone2 entry, which holds 3.
    marks.fill(-1);
    marks[static_cast<std::size_t>(kind)] = row;
}

void ToneFieldMarkers::hover(Channel channel) {
    // A refused spacing keeps its marker and the focus until the user mends it.
    if (core_.channels().tones().spacingConflictMark() != -1)
        return;
    core_.toneMarks().fill(-1);
    pages_.controls(channel).toneTableLabel->hide();
    moveFocus(focusSink_);
}

void ToneFieldMarkers::f9Pressed() {
    const ToneSystem system = selectedSystem();
    const auto& marks = core_.toneMarks();
    // Any set entry is enough; which row is marked does not matter here.
    const bool marked = std::any_of(marks.begin(), marks.end(), [](int row) { return row != -1; });
    if (system != ToneSystem::User && marked)
        openToneTable_(system);
}

} // namespace kz
