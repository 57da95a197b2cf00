#pragma once

#include "call_layout.h"
#include "call_tone_form.h"
#include "channel_row_entries.h"
#include "frequency_entries.h"
#include "tone_field_entries.h"
#include "tone_system_entries.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>

namespace kz::core {

// What the two channel pages and the "Tone System" group ask of the rest of the editor.
class ChannelPagesContext : public FrequencyEntriesContext,
                            public ToneFieldEntriesContext,
                            public ToneSystemEntriesContext {
protected:
    ~ChannelPagesContext() = default;
};

// The Channel F1 and Channel F2 pages and the "Tone System" group: the frequency groups, the
// call rows and their tone fields. Owns their entries, registers their loading steps and answers
// what the other pages call.
class ChannelPagesEntries {
public:
    ChannelPagesEntries(ConfigurationCore& core, ChannelPagesContext& context);
    ChannelPagesEntries(const ChannelPagesEntries&) = delete;
    ChannelPagesEntries& operator=(const ChannelPagesEntries&) = delete;
    ~ChannelPagesEntries();

    // --- steps of the loading pass, in the order the pass runs them -------------------------
    // Tones, patterns, types, row enables, priorities and alert times of one channel's calls
    // and group calls.
    void showChannelRows(Channel channel);
    // Duty boxes and switch boxes of F1, then of F2.
    void showDutySwitches();

    // --- what the other pages call ----------------------------------------------------------
    // What the Enable Fixed Alert Time box of the Advance page does to the calls once its new
    // state is settled: marks the image, turns every alert time into STD when unchecked and
    // refreshes every row.
    void applyFixedAlertTime(bool enabled);
    // One Channel on the Setting page: a single-channel pager has no second channel to edit.
    // Disabling turns off the channel's whole "Call Tone" group and its frequency group;
    // enabling turns them on and applies the row enabling again. (The window turns the channel's
    // tab off and on as well.)
    void setChannelEnabled(Channel channel, bool enabled);
    // A change of the decoder bandwidth checks every tone again.
    void recheckAllTones() { tones_->recheckAllTones(); }
    // A tone-table picker closes: the marked field of `channel`, the last channel page shown,
    // takes the picked tone (none when the picker was left without a pick) and runs its check.
    void finishPick(std::optional<Channel> channel, const std::optional<QString>& tone) {
        tones_->finishPick(channel, tone);
    }
    // The system whose button is checked.
    ToneSystem selectedToneSystem() const;

    FrequencyEntries& frequency() { return *frequency_; }
    ToneFieldEntries& tones() { return *tones_; }
    ToneSystemEntries& toneSystem() { return *toneSystem_; }
    ChannelRowEntries& rows(Channel channel) { return *rows_[static_cast<std::size_t>(channel)]; }

private:
    ConfigurationCore& core_;
    std::array<CallToneControls, 2> controls_;
    std::unique_ptr<FrequencyEntries> frequency_;
    std::unique_ptr<ToneFieldEntries> tones_;
    std::unique_ptr<ToneSystemEntries> toneSystem_;
    std::array<std::unique_ptr<ChannelRowEntries>, 2> rows_;
};

} // namespace kz::core
