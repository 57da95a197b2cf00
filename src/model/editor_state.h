#pragma once

#include "function_switch_defaults.h"
#include "synthesizer.h"

#include <array>

// Editor values held outside the pager image. The configuration editor keeps them for the whole
// run. A plain value of the model, with no widget in it, so that what knows no widget (the undo
// history) can keep it beside the image.
namespace kz {

struct EditorState {
    // Channel steps of F1 and F2 in hertz, set by the step lists and the synthesizer rule.
    int f1StepHz = kz::kDefaultStepHz;
    int f2StepHz = kz::kDefaultStepHz;
    // Positions of the step lists of F1 and F2 ("2.5 K", "6.25 K", "12.5 K", "Auto"), as the
    // user chose them or the loading pass set them. The image cannot always tell them: Auto
    // stores the code of the step it found, and a 12.5 kHz one loads as "12.5 K".
    std::array<int, 2> stepPositions{kz::kDefaultStepPosition, kz::kDefaultStepPosition};
    // Band of the channel whose synthesizer words were computed last; the squelch presets
    // follow it.
    kz::BandClass bandClass = kz::BandClass::Vhf;
    // Selected decoder bandwidth in tenths of a percent (item "0.7" gives 7); read by the tone
    // spacing rule.
    int decoderBandwidthValue = 7;
    // 1 Channel F1, 2 Channel F2, 3 Setting, 4 System: which channel the tone pickers fill.
    int currentChannelPage = 1;
    // The pager's serial number is of a known production batch (set by the serial intake of
    // Read and Write): the squelch presets of an accepted frequency depend on it. A new
    // configuration has none.
    bool serialPrefix = false;

    // Remembered "Mode" list positions of the four function switches, one set for a two-channel
    // pager and one for a single-channel pager, so that switching One Channel back and forth
    // brings each switch's earlier mode back.
    std::array<int, 4> twoChannelModes = kTwoChannelSwitchDefaults.modePositions;
    std::array<int, 4> oneChannelModes = kOneChannelSwitchDefaults.modePositions;
};

} // namespace kz
