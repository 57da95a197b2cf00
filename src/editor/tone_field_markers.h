#pragma once

#include "call_layout.h"
#include "tone_system.h"

#include <QObject>

#include <functional>

class QWidget;

namespace kz {

class ChannelPagesEditor;

namespace core {
class CorePages;
}

// What the tone fields of the channel pages do beside the configuration core's rules: entering
// a field marks it for the tone-table pickers (the marks are the core's) and shows the
// "[F9] Open Tone Table" label unless the system is User; a double click marks the field and
// opens the table; F9 opens it for the marked field; moving the mouse over a "Call Tone" group
// clears the marks, hides the label and ends the entry, unless a refused spacing waits for the
// user to mend it.
class ToneFieldMarkers final : public QObject {
public:
    // Adds to the tone fields' events, which the form view has already (bind the view first).
    ToneFieldMarkers(core::CorePages& core, ChannelPagesEditor& pages, QWidget* focusSink,
                     std::function<void(ToneSystem)> openToneTable, QObject* parent);

    void f9Pressed();

private:
    void connectChannel(Channel channel);
    void mark(ToneKind kind, int row);
    void hover(Channel channel);
    ToneSystem selectedSystem() const;

    core::CorePages& core_;
    ChannelPagesEditor& pages_;
    QWidget* focusSink_;
    std::function<void(ToneSystem)> openToneTable_;
};

} // namespace kz
