#pragma once

#include <QChar>
#include <QString>

#include <array>

// The Setting page's entries: model and function options, reset control with its delay,
// reminder, carrier-off delay, record sections, the four function switches SW-A..SW-D with the
// Mode lists of a two-channel and of a single-channel pager, the four alert tonalities, the
// priority-scan period and the One Channel box. Every control writes its field of the working
// image at once.
namespace kz::core {

class ConfigurationCore;
struct Control;

// What the Setting page's entries ask of the rest of the configuration core.
class SettingEntriesContext {
public:
    // One Channel was clicked (or shown): channel F2 is taken away (true) or given back (false).
    virtual void applyOneChannel(bool oneChannel) = 0;
    // The period list has stored a new priority-scan count: Priority ScanF1 shows it.
    virtual void priorityScanCountChanged() = 0;

protected:
    ~SettingEntriesContext() = default;
};

class SettingPageEntries {
public:
    // Creates the page's controls in the core's form, their handlers and the page's show steps
    // of the loading pass. The mode memory of the switches lives in the core's state.
    SettingPageEntries(ConfigurationCore& core, SettingEntriesContext& context);
    SettingPageEntries(const SettingPageEntries&) = delete;
    SettingPageEntries& operator=(const SettingPageEntries&) = delete;

    bool oneChannelChecked() const;
    // Checks One Channel and runs its click, as a user's click would.
    void checkOneChannel();

    // --- show steps, in the order the loading pass runs them ---------------------------------
    // Model options, the reset group (reset control fired, delay, reminder fired, record
    // sections) and the tonalities (which rewrite their timer bytes).
    void showSettingTab();
    // The one-channel decision: the function switches in the matching form, then One Channel
    // fired.
    void showOneChannel();
    void showResetControl(); // fires the reset list
    void showDelay();
    void showReminder(); // fires the reminder list
    void showRecordSections();
    void showCarrierOffDelay();
    void showFunctionOptions();
    void showPriorityScanPeriod();
    void showSquelchControlRecord();
    void showTonalities();

private:
    // Each creates its controls in the form and registers their handlers.
    void addOptions();
    void addResetGroup();
    void addFields();
    void addSwitches();
    void addTonalities();
    void addPriorityScanPeriod();
    void registerLoadingSteps();

    // --- handlers (the user's clicks and entries; the show steps fire some of them) ----------
    void modelOptionClick(int bit);
    void functionOptionClick(int bit);
    void speedUpClick();
    void sqlRecClick();
    void recordMaxClick();
    void resetConClick();
    void reminderClick();
    void funModeClick(int sw);
    void c1FunModeClick(int sw);
    void funATypeClick(int sw);
    void funPTListenClick(int sw);
    void circleClick();
    void oneChannelClick();
    bool delayExit();
    bool squelchExit();
    bool tonalityExit(int t);
    bool delayKey(QChar key);
    bool tonalityKey(int t, QChar key);

    void showFunctionSwitches(bool oneChannel);
    void bringModeListsToFront(bool oneChannel);

    ConfigurationCore& core_;
    SettingEntriesContext& context_;

    // The controls, named as their widgets are. Model options: bit of modelOptions (bit 5 has no
    // box).
    std::array<Control*, 8> modelOptions_{};
    Control* chkFunAnnounce = nullptr;
    Control* chkFunVibrAlert = nullptr;
    Control* chkFunPriorityScanMonitor = nullptr;
    Control* chkSpeedUp = nullptr;
    Control* chkSQLRec = nullptr;
    Control* chkOneChannel = nullptr;

    Control* cboRecordMax = nullptr;
    Control* cboResetCon = nullptr;
    Control* lblDelayTime = nullptr;
    Control* edtDelay = nullptr;
    Control* lblDelaySec = nullptr;
    Control* cboReminder = nullptr;
    Control* edtSquelch = nullptr;

    std::array<Control*, 4> cboFunMode{};
    std::array<Control*, 4> cboC1FunMode{};
    std::array<Control*, 4> cboFunAType{};
    std::array<Control*, 4> chkFunPTListen{};

    std::array<Control*, 4> edtTonality{};
    Control* cboCircle = nullptr;
};

} // namespace kz::core
