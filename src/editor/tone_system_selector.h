#pragma once

#include "tone_system.h"

#include <array>

class QRadioButton;
class QWidget;

namespace kz {

// The "Tone System" group: radio buttons radToneSystem0..2 (Tags 0, 1, 2) for Standard, User
// and Plectron. The widgets only: the buttons are the items of the configuration core's list
// "radToneSystem", which decides the system shown and what a click stores.
class ToneSystemSelector {
public:
    // Builds the group into `holder` (into its layout when it has one, else a new one).
    explicit ToneSystemSelector(QWidget* holder);
    QRadioButton* button(ToneSystem system) const;

private:
    std::array<QRadioButton*, 3> radToneSystem{};
};

} // namespace kz
