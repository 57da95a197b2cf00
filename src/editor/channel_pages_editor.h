#pragma once

#include "call_tone_controls.h"

#include <array>

class QWidget;

namespace kz {

// The "Call Tone" groups of the Channel F1 and Channel F2 pages: their call rows and tone fields.
// The widgets only: what they show and store is the configuration core's (its channel rows and
// tone fields), shown by the window's view.
class ChannelPagesEditor {
public:
    // Builds the two groups on the two channel pages (into their layouts when they have one).
    ChannelPagesEditor(QWidget* pageF1, QWidget* pageF2);
    ChannelPagesEditor(const ChannelPagesEditor&) = delete;
    ChannelPagesEditor& operator=(const ChannelPagesEditor&) = delete;

    CallToneControls& controls(kz::Channel channel) {
        return controls_[static_cast<std::size_t>(channel)];
    }

private:
    std::array<CallToneControls, 2> controls_;
};

} // namespace kz
