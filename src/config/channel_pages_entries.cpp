/*
 * Joins the two channel pages: creates each channel's Call Tone controls, then the frequency,
 * tone-field, tone-system and per-channel row entries that act on them, and registers the channel
 * rows and duty switches as loading steps. The tone-field entries are built before the tone-system
 * and row entries, which take a reference to them. Actions spanning both channels, turning Fixed
 * Alert Time on or off and enabling a channel, run here over every row set.
 */
#include "channel_pages_entries.h"

#include "configuration_core.h"
#include "pager_fields.h"

namespace kz::core {

// The controls are built in the initializer so they exist before any entries hold references to
// them; F1's set is first and F2's second, and later code indexes them by the channel's numeric
// value.
ChannelPagesEntries::ChannelPagesEntries(ConfigurationCore& core, ChannelPagesContext& context)
    : core_(core), controls_{addCallToneControls(core.form(), Channel::F1),
                             addCallToneControls(core.form(), Channel::F2)} {
    frequency_ = std::make_unique<FrequencyEntries>(core_, context);
    tones_ = std::make_unique<ToneFieldEntries>(core_, context, controls_[0], controls_[1]);
    toneSystem_ = std::make_unique<ToneSystemEntries>(core_, context, *tones_);
    for (Channel channel : kChannels) {
        const auto i = static_cast<std::size_t>(channel);
        rows_[i] = std::make_unique<ChannelRowEntries>(core_, controls_[i], *tones_);
    }
    using Pass = LoadingPass;
    core_.loadingPass().add(Pass::ChannelF1Rows, [this] { showChannelRows(Channel::F1); });
    core_.loadingPass().add(Pass::ChannelF2Rows, [this] { showChannelRows(Channel::F2); });
    core_.loadingPass().add(Pass::DutySwitches, [this] { showDutySwitches(); });
}

ChannelPagesEntries::~ChannelPagesEntries() = default;

void ChannelPagesEntries::showChannelRows(Channel channel) {
    ChannelRowEntries& r = rows(channel);
    // Tones are refreshed first; then each step runs for both families before the next: patterns,
    // tone types, row states, priorities, alert times.
    tones_->refreshCallTones(channel);
    tones_->refreshGroupTones(channel);
    for (CallFamily family : kCallFamilies)
        r.showPatterns(family);
    for (CallFamily family : kCallFamilies)
        r.showToneTypes(family);
    for (CallFamily family : kCallFamilies)
        r.refreshRows(family);
    for (CallFamily family : kCallFamilies)
        r.showPriorities(family);
    for (CallFamily family : kCallFamilies)
        r.showAlertTimes(family);
}

void ChannelPagesEntries::showDutySwitches() {
    for (Channel channel : kChannels) {
        rows(channel).showDutyBoxes();
        rows(channel).showSwitches();
    }
}

void ChannelPagesEntries::applyFixedAlertTime(bool enabled) {
    TPagerImage& image = core_.image();
    image.setByte(PagerField::fixedAlertTimeMark,
                  enabled ? PagerValue::fixedAlertTimeEnabled : PagerValue::fixedAlertTimeDisabled);
    // Turning it off clears the alert-time byte of every row in both channels and families and
    // shows the cleared values; turning it on keeps the stored bytes.
    if (!enabled) {
        for (Channel channel : kChannels)
            for (CallFamily family : kCallFamilies)
                for (int n = 0; n < rowCount(family); ++n)
                    image.setByte(alertTimeOffset(channel, family, n), 0);
        for (Channel channel : kChannels)
            for (CallFamily family : kCallFamilies)
                rows(channel).showAlertTimes(family);
    }
    // All four row sets are refreshed whichever way the box went.
    rows(Channel::F2).refreshRows(CallFamily::Calls);
    rows(Channel::F1).refreshRows(CallFamily::Calls);
    rows(Channel::F1).refreshRows(CallFamily::Groups);
    rows(Channel::F2).refreshRows(CallFamily::Groups);
}

void ChannelPagesEntries::setChannelEnabled(Channel channel, bool enabled) {
    controls_[static_cast<std::size_t>(channel)].group->enabled = enabled;
    // Disabling only disables the group; enabling also refreshes both families' rows.
    if (enabled)
        for (CallFamily family : kCallFamilies)
            rows(channel).refreshRows(family);
    frequency_->setChannelEnabled(channel, enabled);
}

ToneSystem ChannelPagesEntries::selectedToneSystem() const {
    // The tone system is read from the form's current choice.
    return kz::core::selectedToneSystem(core_.form());
}

} // namespace kz::core
