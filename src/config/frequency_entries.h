#pragma once

#include "call_layout.h"

#include <QChar>
#include <QString>

#include <array>

namespace kz::core {

class ConfigurationCore;
struct Control;

// What the "Frequency" groups ask of the rest of the editor.
class FrequencyEntriesContext {
public:
    // A frequency was accepted: the squelch presets of the band the synthesizer computed last
    // (state().bandClass) follow it, with the serial-prefix flag of the pager operations.
    virtual void frequencyAccepted() = 0;

protected:
    ~FrequencyEntriesContext() = default;
};

// The "Frequency" group of the two channel pages: the receive frequency (edtF1Freq, edtF2Freq),
// the channel step list (cboCSpaceF1, cboCSpaceF2) and the synthesizer words the pager tunes
// with (lblF1PLLR, lblF1PLLN, lblF1MUTL and F2's). An accepted frequency stores its digits and
// both words, keeps the other channel in the same band and brings the band's squelch presets
// (asked of the context). The channel steps and the band class live in the editor state.
//
// The group also sets the channel's bandwidth list (cboF1Bandwitdth, cboF2Bandwitdth) to WB and
// disables it in the 33..51 MHz band, where the pager only receives wide band; the list's own
// choice is stored when it is chosen.
class FrequencyEntries {
public:
    FrequencyEntries(ConfigurationCore& core, FrequencyEntriesContext& context);
    FrequencyEntries(const FrequencyEntries&) = delete;
    FrequencyEntries& operator=(const FrequencyEntries&) = delete;

    // --- steps of the loading pass, in the order the pass runs them -------------------------
    // The four synthesizer words of the image in the PLLR / PLLN labels.
    void showWords();
    // An R word that asks for the 2.5 kHz reference forces that step (code 0x25).
    void applyForcedSteps();
    // Both frequencies of the image, then the synthesizer computation of F1 and of F2.
    void showFrequencies();
    // Both frequencies of the image as stored, nothing computed.
    void showStoredFrequencies();
    // The step lists from the step codes, each run as if chosen.
    void showChannelSteps();
    // The bandwidth lists from bandwidthFlags, each run as if chosen.
    void showBandwidth();
    // The step lists at the positions the editor state holds, nothing run (an undo shows "Auto"
    // where the step code reads as the step Auto found).
    void showStepPositions();

    // --- handlers ----------------------------------------------------------------------------
    // The field is entered: it is emptied for a new number, and typing stops at seven digits
    // again (a damaged frequency is shown longer).
    void enter(Channel channel);
    // The key filter: digits and backspace pass; any other key is swallowed after the stop box.
    bool key(QChar typed);
    // The exit check; also run by the step list and by the cross-channel band rule. True when
    // the frequency was accepted.
    bool exitCheck(Channel channel);
    void stepClick(Channel channel);
    // The bandwidth list stores its choice: 1 (WB) or 0 (NB) in the channel's bit.
    void bandwidthClick(Channel channel);
    // Whether a computation hands its frequency to the other channel when that one is in
    // another band.
    enum class BandRule { Apply, Skip };
    // The synthesizer computation of one channel from its field text and step.
    void computeSynthesizer(Channel channel, BandRule bandRule = BandRule::Apply);

    // One Channel on the Setting page turns channel F2's group off and on again.
    void setChannelEnabled(Channel channel, bool enabled);

private:
    struct Controls {
        QString freqName;
        Control* group = nullptr;
        Control* freq = nullptr;
        Control* step = nullptr;
        Control* pllR = nullptr;
        Control* pllN = nullptr;
        Control* mutl = nullptr;
        Control* bandwidth = nullptr;
    };
    static Controls addControls(ConfigurationCore& core, Channel channel);
    const Controls& controls(Channel channel) const {
        return controls_[static_cast<std::size_t>(channel)];
    }
    int& stepHz(Channel channel);
    void refuse(Channel channel, const QString& message);
    void showBandwidthList(Channel channel);

    ConfigurationCore& core_;
    FrequencyEntriesContext& context_;
    std::array<Controls, 2> controls_;
    std::array<bool, 2> enabled_{true, true};
    std::array<bool, 2> lowBand_{false, false};
};

} // namespace kz::core
