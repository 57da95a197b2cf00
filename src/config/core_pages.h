#pragma once

#include "advance_page_entries.h"
#include "channel_pages_entries.h"
#include "editor_state.h"
#include "pager_image.h"
#include "setting_page_entries.h"
#include "system_page_entries.h"
#include "timing_unit_labels.h"

#include <array>
#include <memory>

// Every page's entries in the configuration core, and the calls between them: when one page's
// change reaches another (the tone system checks every tone field again, the squelch presets
// show the Speaker ON thresholds, One Channel turns channel F2 off), the call goes through this
// class, so the order stays visible in one place.
namespace kz::core {

class ConfigurationCore;

class CorePages final : private ChannelPagesContext,
                        private SettingEntriesContext,
                        private SystemEntriesContext,
                        private AdvancePageEntriesContext {
public:
    explicit CorePages(ConfigurationCore& core);
    CorePages(const CorePages&) = delete;
    CorePages& operator=(const CorePages&) = delete;
    ~CorePages();

    ChannelPagesEntries& channels() { return *channels_; }
    SettingPageEntries& setting() { return *setting_; }
    SystemPageEntries& system() { return *system_; }
    AdvancePageEntries& advance() { return *advance_; }
    TimingUnitLabels& timingUnits() { return *timingUnits_; }
    const ChannelPagesEntries& channels() const { return *channels_; }
    const SettingPageEntries& setting() const { return *setting_; }
    const SystemPageEntries& system() const { return *system_; }

    // Undo and Redo: shows `image` as the editor showed it at an earlier moment, when its state
    // was `state`. The loading pass runs from that moment's state; then the state is that
    // moment's again, for what the pass cannot tell from the image (a step list on Auto, the
    // modes a switch had on the other kind of pager). What is not the configuration's stays: the
    // channel page in front and the serial-prefix flag, which the pager operations own.
    void showMoment(const TPagerImage& image, const EditorState& state);
    // The squelch presets of the band computed last and the serial-prefix flag the core holds:
    // after an accepted frequency.
    void applySquelchPresets(bool serialPrefix);
    // The tone field of `kind` a tone-table pick fills (-1: none), as the last entry marked it.
    std::array<int, 3>& toneMarks() { return toneMarks_; }

private:
    void takeState(const EditorState& state);
    // FrequencyEntriesContext
    void frequencyAccepted() override;
    // ToneFieldEntriesContext
    int markedToneRow(ToneKind kind) const override;
    void markToneField(ToneKind kind, int row) override;
    void clearToneMark(ToneKind kind) override;
    // ToneSystemEntriesContext
    void tone2DurationFollows(ToneSystem system) override;
    void groupCallDurationFollows(ToneSystem system) override;
    // SettingEntriesContext
    void applyOneChannel(bool oneChannel) override;
    void priorityScanCountChanged() override;
    // SystemEntriesContext
    ToneSystem selectedToneSystem() const override;
    void priorityScanValuesChanged() override;
    void showSquelchLevel(VoltageGroup group, int level) override;
    // AdvancePageEntriesContext
    void decoderBandwidthChanged() override;
    void applyFixedAlertTime(bool enabled) override;
    void squelchLevelChosen(SquelchGroup group, const QString& speakerOn,
                            const QString& speakerOff) override;
    QString speakerOnShown(SquelchGroup group) const override;
    void showSpeakerOn(SquelchGroup group) override;

    ConfigurationCore& core_;
    std::array<int, 3> toneMarks_{-1, -1, -1};
    std::unique_ptr<ChannelPagesEntries> channels_;
    std::unique_ptr<SettingPageEntries> setting_;
    std::unique_ptr<TimingUnitLabels> timingUnits_;
    std::unique_ptr<SystemPageEntries> system_;
    std::unique_ptr<AdvancePageEntries> advance_;
};

} // namespace kz::core
