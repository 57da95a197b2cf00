/*
 * Builds the call-tone group for Channel F1 and for Channel F2, each on its own page, and keeps
 * their controls in channel order.
 */
#include "channel_pages_editor.h"

#include "call_tone_group.h"

#include <QGroupBox>
#include <QLayout>

namespace kz {

namespace {

CallToneControls buildOn(Channel channel, QWidget* page) {
    CallToneControls controls = buildCallToneGroup(channel, page);
    // A page without a layout gets no addWidget call.
    if (page->layout())
        page->layout()->addWidget(controls.group);
    return controls;
}

} // namespace

// controls() indexes by the Channel's numeric value, so F1's entry must come first and F2's
// second.
ChannelPagesEditor::ChannelPagesEditor(QWidget* pageF1, QWidget* pageF2)
    : controls_{buildOn(Channel::F1, pageF1), buildOn(Channel::F2, pageF2)} {}

} // namespace kz
