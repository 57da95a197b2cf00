#pragma once

#include "battery_levels.h"
#include "squelch_levels.h"
#include "tone_system.h"

#include <QChar>
#include <QString>

#include <array>

namespace kz::core {

class ConfigurationCore;
struct Control;

// What the Advance page's rules ask of the rest of the editor.
class AdvancePageEntriesContext {
public:
    // The decoder bandwidth changed: every tone field is checked again against it.
    virtual void decoderBandwidthChanged() = 0;
    // Enable Fixed Alert Time settled on `enabled`: the calls follow (their alert-time bytes are
    // cleared when it goes off) and their rows are enabled again.
    virtual void applyFixedAlertTime(bool enabled) = 0;
    // A squelch level was chosen: the group's Speaker ON and Speaker OFF fields (System page)
    // show the level's pair, as texts "%1.2f" of its hundredths; their codes are already stored.
    virtual void squelchLevelChosen(SquelchGroup group, const QString& speakerOn,
                                    const QString& speakerOff) = 0;
    // The text the group's Speaker ON field (System page) shows: the upper bound of the group's
    // squelch levels. After a level choice it is the level's own value, which can lie a step above
    // the voltage its stored code stands for (0.96 is stored as the code of 0.95).
    virtual QString speakerOnShown(SquelchGroup group) const = 0;
    // The group's Speaker ON field (System page) shows its stored code again.
    virtual void showSpeakerOn(SquelchGroup group) = 0;

protected:
    ~AdvancePageEntriesContext() = default;
};

// The Advance Setting page's entries: the decoder parameters and hardware thresholds that can
// stop a pager from receiving (decoder bandwidth, GAP MAX., Group Call Duration, the fixed alert
// time, the battery levels and the WB and NB squelch level tables), and the two squelch-level
// lists of the Setting page that choose a level from those tables. Every control writes its field
// of the working image at once.
class AdvancePageEntries {
public:
    // Creates the page's controls in the core's form, their handlers and the page's loading
    // steps. Register it after the Setting and System pages: it adds to steps they share, after
    // their actions.
    AdvancePageEntries(ConfigurationCore& core, AdvancePageEntriesContext& context);
    AdvancePageEntries(const AdvancePageEntries&) = delete;
    AdvancePageEntries& operator=(const AdvancePageEntries&) = delete;

    // --- show steps, in the order the loading pass runs them -------------------------------
    void showFixedAlertTime();        // the box only, its click does not run
    void showDecoderBandwidth();      // the list and the decoder bandwidth value
    void showDecoderBandwidthAgain(); // the list only
    void showGroupCallDuration();
    void showSquelchTables();
    void showSquelchLevelSelection(); // fires both lists
    // Shows level `level` (0..4) in the group's squelch-level list without running its click.
    void selectSquelchLevel(SquelchGroup group, int level);
    void showGapMax();
    void showShutdownMode();
    // The three gauge lists, the shutdown level and the alert period.
    void showBattery();

    // The tone system brings its Group Call Duration, stored through the field's exit check.
    void setGroupCallDurationFor(ToneSystem system);
    // The squelch presets of the band whose synthesizer words were computed last, and the
    // serial-prefix flag: run after an accepted frequency.
    void applySquelchPresets(bool serialPrefix);

    // --- handlers (the user's clicks and entries; the show steps fire some of them) ----------
    void bandWidthClick();
    bool gapMaxExit();
    bool groupCallDurationExit();
    void enableAlertTimeClick();
    void batteryLevelChange(GaugeList list);
    void periodBatClick();
    void muteBatChange();
    void lowPowSleepClick();
    bool squelchLevelExit(SquelchGroup group, int row);
    void squelchLevelClick(SquelchGroup group);

private:
    void createControls();
    void registerHandlers();
    void registerSquelchHandlers();
    void registerLoadingSteps();
    bool integerKey(QChar key);
    bool squelchKey(SquelchGroup group, int row, QChar key);
    Control& gaugeList(GaugeList list);
    Control& squelchEdit(SquelchGroup group, int row);
    Control& squelchList(SquelchGroup group);

    ConfigurationCore& core_;
    AdvancePageEntriesContext& context_;

    Control* cboBandWidth = nullptr;
    Control* edtGapMax = nullptr;
    Control* edtToneDur2 = nullptr;
    Control* chkEnableAlertTime = nullptr;
    Control* cboBatHigh = nullptr;
    Control* cboBatMed = nullptr;
    Control* cboBatLow = nullptr;
    Control* cboPeriodBat = nullptr;
    Control* cboMuteBat = nullptr;
    Control* chkLowPowSleep = nullptr;
    std::array<Control*, kSquelchRows> edtSquLevel{};
    std::array<Control*, kSquelchRows> edtNBSquLevel{};
    // On the Setting page.
    Control* cboWBSquelchlevel = nullptr;
    Control* cboNBSquelchlevel = nullptr;
};

} // namespace kz::core
