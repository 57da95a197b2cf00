#include "core_pages.h"

#include "configuration_core.h"

namespace kz::core {

CorePages::CorePages(ConfigurationCore& core) : core_(core) {
    // In the window's order: the channel pages and the tone system, then Setting, System and
    // Advance. Pages that share a step of the loading pass run in this order within it.
    ChannelPagesContext& channelContext = *this;
    channels_ = std::make_unique<ChannelPagesEntries>(core_, channelContext);
    SettingEntriesContext& settingContext = *this;
    setting_ = std::make_unique<SettingPageEntries>(core_, settingContext);
    timingUnits_ = std::make_unique<TimingUnitLabels>(core_);
    SystemEntriesContext& systemContext = *this;
    system_ = std::make_unique<SystemPageEntries>(core_, systemContext);
    AdvancePageEntriesContext& advanceContext = *this;
    advance_ = std::make_unique<AdvancePageEntries>(core_, advanceContext);
}

CorePages::~CorePages() = default;

void CorePages::showMoment(const TPagerImage& image, const EditorState& state) {
    core_.image() = image;
    // From that moment's channel steps: a stored frequency the pass refuses keeps the
    // synthesizer words computed with them.
    takeState(state);
    core_.load();
    takeState(state);
    channels_->frequency().showStepPositions();
}

void CorePages::takeState(const EditorState& state) {
    EditorState& current = core_.state();
    const int page = current.currentChannelPage;
    const bool serialPrefix = current.serialPrefix;
    current = state;
    current.currentChannelPage = page;
    current.serialPrefix = serialPrefix;
}

void CorePages::applySquelchPresets(bool serialPrefix) {
    advance_->applySquelchPresets(serialPrefix);
}

void CorePages::frequencyAccepted() {
    applySquelchPresets(core_.state().serialPrefix);
}

int CorePages::markedToneRow(ToneKind kind) const {
    return toneMarks_[static_cast<std::size_t>(kind)];
}

void CorePages::markToneField(ToneKind kind, int row) {
    toneMarks_.fill(-1);
    toneMarks_[static_cast<std::size_t>(kind)] = row;
}

void CorePages::clearToneMark(ToneKind kind) {
    toneMarks_[static_cast<std::size_t>(kind)] = -1;
}

void CorePages::tone2DurationFollows(ToneSystem system) {
    // Tone2 Duration follows the system (its low byte is kept per system) and is stored again
    // before any tone is checked under the new system.
    system_->showTone2DurationOf(system);
    system_->toneDurationExit(1);
}

void CorePages::groupCallDurationFollows(ToneSystem system) {
    advance_->setGroupCallDurationFor(system);
}

void CorePages::applyOneChannel(bool oneChannel) {
    channels_->setChannelEnabled(Channel::F2, !oneChannel);
}

void CorePages::priorityScanCountChanged() {
    system_->showPriorityScanF1();
}

ToneSystem CorePages::selectedToneSystem() const {
    return channels_->selectedToneSystem();
}

void CorePages::priorityScanValuesChanged() {
    setting_->showPriorityScanPeriod();
}

void CorePages::showSquelchLevel(VoltageGroup group, int level) {
    advance_->selectSquelchLevel(group, level);
}

void CorePages::decoderBandwidthChanged() {
    channels_->recheckAllTones();
}

void CorePages::applyFixedAlertTime(bool enabled) {
    channels_->applyFixedAlertTime(enabled);
}

void CorePages::squelchLevelChosen(SquelchGroup group, const QString& speakerOn,
                                   const QString& speakerOff) {
    system_->showSpeakerPair(group, speakerOn, speakerOff);
}

QString CorePages::speakerOnShown(SquelchGroup group) const {
    return system_->speakerOnText(group);
}

void CorePages::showSpeakerOn(SquelchGroup group) {
    system_->showSpeakerOn(group);
}

} // namespace kz::core
