#pragma once

#include "call_layout.h"

#include <QObject>

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace kz {

// The controls of one channel's "Frequency" group and its bandwidth list.
struct FrequencyControls {
    QWidget* row = nullptr; // holds the two groups at the top of the page
    QGroupBox* group = nullptr;
    QLineEdit* freq = nullptr; // edtF1Freq: seven digits, units of 100 Hz
    QComboBox* step = nullptr; // cboCSpaceF1
    QLabel* pllR = nullptr;
    QLabel* pllN = nullptr;
    QLabel* mutl = nullptr;
    QGroupBox* bandwidthGroup = nullptr;
    QComboBox* bandwidth = nullptr; // cboF1Bandwitdth: "NB", "WB"
};

// The "Frequency" group of the two channel pages: the receive frequency, the channel step, the
// synthesizer words the pager tunes with, and the channel's bandwidth list. The widgets only:
// what they show and store is the configuration core's (its frequency entries), shown by the
// window's view. Moving the mouse over a group ends an entry in progress.
class FrequencyEditor final : public QObject {
public:
    // Builds both groups above everything else on the two pages (at the top of their layouts
    // when they have one).
    FrequencyEditor(QWidget* focusSink, QWidget* pageF1, QWidget* pageF2);
    FrequencyEditor(const FrequencyEditor&) = delete;
    FrequencyEditor& operator=(const FrequencyEditor&) = delete;

    const FrequencyControls& controls(kz::Channel channel) const {
        return controls_[static_cast<std::size_t>(channel)];
    }

private:
    std::array<FrequencyControls, 2> controls_;
};

} // namespace kz
