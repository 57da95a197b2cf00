#pragma once

#include <QObject>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class QWidget;

namespace kz {

// The Setting page: model and function options, reset control with its delay, reminder,
// carrier-off delay, record sections, the four function switches SW-A..SW-D with the Mode lists
// of a two-channel and of a single-channel pager, the four alert tonalities, the priority-scan
// period and the One Channel box. The widgets only: what they show and store is the
// configuration core's (its Setting page entries), shown by the window's view. Moving the mouse
// over the page or its option and tonality panels ends an entry; "Help" beside the reset
// control opens the reset-function help.
class SettingPage final : public QObject {
public:
    // Builds the page's controls into `page` (into its layout when it has one); `focusSink` takes
    // the focus when an entry ends, `openResetHelp` runs on a click on "Help".
    SettingPage(QWidget* focusSink, QWidget* page, std::function<void()> openResetHelp);
    SettingPage(const SettingPage&) = delete;
    SettingPage& operator=(const SettingPage&) = delete;
    ~SettingPage() override;

    // Puts a group that another page editor owns (the squelch-level lists) into the page's
    // left column.
    void addGroup(QWidget* group);

private:
    void build(QWidget* page);
    QWidget* buildOptions(QWidget* page);
    QWidget* buildResetGroup(QWidget* page);
    QWidget* buildSwitches(QWidget* page);
    QWidget* buildTonalities(QWidget* page);

    std::function<void()> openResetHelp_;

    // Model options: bit Tag of modelOptions (bit 5 has no box).
    std::array<QCheckBox*, 8> modelOptions_{};
    QCheckBox* chkSysStoredVoice = nullptr;
    QCheckBox* chkSysFIXAlert = nullptr;
    QCheckBox* chkSysPowerSave = nullptr;
    QCheckBox* chkSysPrivacy = nullptr;
    QCheckBox* chkSysVolumeLevel = nullptr;
    QCheckBox* chkSysVibratorInCharger = nullptr;
    QCheckBox* chkSysBatLevelDisplay = nullptr;
    QCheckBox* chkFunAnnounce = nullptr;
    QCheckBox* chkFunVibrAlert = nullptr;
    QCheckBox* chkFunPriorityScanMonitor = nullptr;
    QCheckBox* chkSpeedUp = nullptr;
    QCheckBox* chkSQLRec = nullptr;
    QCheckBox* chkOneChannel = nullptr;
    QGroupBox* GroupBox5 = nullptr;

    QComboBox* cboRecordMax = nullptr;
    QComboBox* cboResetCon = nullptr;
    QLabel* lblHelp = nullptr;
    QLabel* lblDelayTime = nullptr;
    QLineEdit* edtDelay = nullptr;
    QLabel* lblDelaySec = nullptr;
    QComboBox* cboReminder = nullptr;
    QLineEdit* edtSquelch = nullptr;

    std::array<QComboBox*, 4> cboFunMode{};
    std::array<QComboBox*, 4> cboC1FunMode{};
    std::array<QComboBox*, 4> cboFunAType{};
    std::array<QCheckBox*, 4> chkFunPTListen{};

    QGroupBox* GroupBox16 = nullptr;
    std::array<QLineEdit*, 4> edtTonality{};
    QVBoxLayout* leftColumn_ = nullptr;
    QComboBox* cboCircle = nullptr;
};

} // namespace kz
