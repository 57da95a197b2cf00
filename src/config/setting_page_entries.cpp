// The Setting page's entries: the option boxes, the reset group's lists, the priority-scan period
// and the page's show steps. The function switches and One Channel are in
// setting_switch_entries.cpp, the edit fields in setting_field_entries.cpp.
#include "setting_page_entries.h"

#include "configuration_core.h"
#include "entry_handlers.h"
#include "list_items.h"
#include "list_position.h"
#include "pager_image.h"
#include "setting_rules.h"

namespace kz::core {

namespace {

// Bits of controlFlags the page owns besides the reset variant.
constexpr int kSquelchControlRecordBit = 0;
// Bits of functionOptions edited here: 0 announcement, 1 vibration / alert, 3 priority scan with
// monitor (one box each), 4 priority-scan power save (inverted).
constexpr int kSpeedUpBit = 4;

} // namespace

SettingPageEntries::SettingPageEntries(ConfigurationCore& core, SettingEntriesContext& context)
    : core_(core), context_(context) {
    addOptions();
    addResetGroup();
    addFields();
    addSwitches();
    addTonalities();
    addPriorityScanPeriod();
    registerLoadingSteps();
}

void SettingPageEntries::addOptions() {
    Form& form = core_.form();
    const auto modelOption = [&](const char* name, int bit) {
        const QString n = QString::fromLatin1(name);
        modelOptions_[static_cast<std::size_t>(bit)] = &form.box(n);
        core_.on(n, choiceHandlers([this, bit] { modelOptionClick(bit); }));
    };
    modelOption("chkSysStoredVoice", 0);
    modelOption("chkSysFIXAlert", 1);
    modelOption("chkSysPowerSave", 2);
    modelOption("chkSysPrivacy", 3);
    modelOption("chkSysVolumeLevel", 4);
    modelOption("chkSysVibratorInCharger", 6);
    // The pager keeps the flag, but no model offers the choice: the box is never shown.
    modelOptions_[6]->visible = false;
    modelOption("chkSysBatLevelDisplay", 7);

    const auto functionOption = [&](Control*& box, const char* name, int bit) {
        const QString n = QString::fromLatin1(name);
        box = &form.box(n);
        core_.on(n, choiceHandlers([this, bit] { functionOptionClick(bit); }));
    };
    functionOption(chkFunAnnounce, "chkFunAnnounce", 0);
    functionOption(chkFunVibrAlert, "chkFunVibrAlert", 1);
    functionOption(chkFunPriorityScanMonitor, "chkFunPriorityScanMonitor", 3);

    chkSpeedUp = &form.box(QStringLiteral("chkSpeedUp"));
    core_.on(QStringLiteral("chkSpeedUp"), choiceHandlers([this] { speedUpClick(); }));
    chkSQLRec = &form.box(QStringLiteral("chkSQLRec"));
    core_.on(QStringLiteral("chkSQLRec"), choiceHandlers([this] { sqlRecClick(); }));
    chkOneChannel = &form.box(QStringLiteral("chkOneChannel"));
    core_.on(QStringLiteral("chkOneChannel"), choiceHandlers([this] { oneChannelClick(); }));
}

void SettingPageEntries::addResetGroup() {
    Form& form = core_.form();
    // Each list shows its first item until the loading pass shows the image, as a QComboBox
    // filled with its items does.
    cboRecordMax = &form.list(QStringLiteral("cboRecordMax"), items::recordSections(), 0);
    core_.on(QStringLiteral("cboRecordMax"), choiceHandlers([this] { recordMaxClick(); }));
    cboResetCon = &form.list(QStringLiteral("cboResetCon"), items::resetControls(), 0);
    core_.on(QStringLiteral("cboResetCon"), choiceHandlers([this] { resetConClick(); }));
    cboReminder = &form.list(QStringLiteral("cboReminder"), items::reminders(), 0);
    core_.on(QStringLiteral("cboReminder"), choiceHandlers([this] { reminderClick(); }));
    // The caption and the unit of the Delay Time row, shown with its field for a method that
    // waits a delay.
    lblDelayTime = &form.label(QStringLiteral("lblDelayTime"));
    lblDelayTime->text = QStringLiteral("Delay Time");
    lblDelaySec = &form.label(QStringLiteral("lblDelaySec"));
    lblDelaySec->text = QStringLiteral("sec");
}

void SettingPageEntries::addPriorityScanPeriod() {
    cboCircle = &core_.form().list(QStringLiteral("cboCircle"), items::priorityScanPeriods(), 0);
    core_.on(QStringLiteral("cboCircle"), choiceHandlers([this] { circleClick(); }));
}

void SettingPageEntries::registerLoadingSteps() {
    using Pass = LoadingPass;
    LoadingPass& pass = core_.loadingPass();
    pass.add(Pass::SettingTab, [this] { showSettingTab(); });
    pass.add(Pass::OneChannel, [this] { showOneChannel(); });
    pass.add(Pass::ResetControlAgain, [this] { showResetControl(); });
    pass.add(Pass::ResetDelay, [this] { showDelay(); });
    pass.add(Pass::ReminderBand, [this] { showReminder(); });
    pass.add(Pass::RecordSectionsAndBandwidth, [this] { showRecordSections(); });
    // Carrier OFF Delay sits on the Setting page, among the System numbers of the pass.
    pass.add(Pass::SystemNumbers, [this] { showCarrierOffDelay(); });
    pass.add(Pass::FunctionOptionsAndBattery, [this] { showFunctionOptions(); });
    pass.add(Pass::PriorityScanPeriod, [this] { showPriorityScanPeriod(); });
    pass.add(Pass::SquelchControlRecord, [this] { showSquelchControlRecord(); });
}

bool SettingPageEntries::oneChannelChecked() const {
    return chkOneChannel->checked;
}

// --- options ------------------------------------------------------------------------------------

void SettingPageEntries::modelOptionClick(int bit) {
    core_.image().setBits(PagerField::modelOptions, bit,
                          modelOptions_[static_cast<std::size_t>(bit)]->checked ? 1 : 0, 1);
}

void SettingPageEntries::functionOptionClick(int bit) {
    const Control* box = bit == 0   ? chkFunAnnounce
                         : bit == 1 ? chkFunVibrAlert
                                    : chkFunPriorityScanMonitor;
    core_.image().setBits(PagerField::functionOptions, bit, box->checked ? 1 : 0, 1);
}

void SettingPageEntries::speedUpClick() {
    core_.image().setBits(PagerField::functionOptions, kSpeedUpBit, chkSpeedUp->checked ? 0 : 1, 1);
}

void SettingPageEntries::sqlRecClick() {
    core_.image().setBits(PagerField::controlFlags, kSquelchControlRecordBit,
                          chkSQLRec->checked ? 0 : 1, 1);
}

void SettingPageEntries::showFunctionOptions() {
    const std::uint8_t options = core_.image().byte(PagerField::functionOptions);
    chkFunAnnounce->checked = (options & 0x01) != 0;
    chkFunVibrAlert->checked = (options & 0x02) != 0;
    chkFunPriorityScanMonitor->checked = (options & 0x08) != 0;
    chkSpeedUp->checked = (options >> kSpeedUpBit & 1) == 0;
}

void SettingPageEntries::showSquelchControlRecord() {
    chkSQLRec->checked =
        core_.image().getBits(PagerField::controlFlags, kSquelchControlRecordBit, 1) == 0;
}

void SettingPageEntries::showSettingTab() {
    const std::uint8_t options = core_.image().byte(PagerField::modelOptions);
    for (int bit = 0; bit < 8; ++bit)
        if (Control* box = modelOptions_[static_cast<std::size_t>(bit)])
            box->checked = (options >> bit & 1) != 0;
    showResetControl();
    showDelay();
    showReminder();
    showRecordSections();
    showTonalities();
}

// --- reset control, reminder, record sections ---------------------------------------------------

void SettingPageEntries::resetConClick() {
    TPagerImage& image = core_.image();
    if (const auto choice = resetChoiceOfPosition(cboResetCon->position)) {
        image.setByte(PagerField::resetMode, choice->mode);
        image.setBits(PagerField::controlFlags, kResetUntilPressBit, choice->untilPressFlag ? 1 : 0,
                      1);
    }
    // A method the list does not know keeps its bytes, and has no delay row.
    const bool delay = resetModeUsesDelay(image.byte(PagerField::resetMode));
    for (Control* c : {lblDelayTime, edtDelay, lblDelaySec})
        c->visible = delay;
}

void SettingPageEntries::showResetControl() {
    const TPagerImage& image = core_.image();
    showPosition(*cboResetCon, resetPositionOf(image.byte(PagerField::resetMode),
                                               image.getBits(PagerField::controlFlags,
                                                             kResetUntilPressBit, 1) == 1));
    resetConClick();
}

void SettingPageEntries::reminderClick() {
    core_.image().setByte(PagerField::reminderInterval,
                          reminderByteOfPosition(cboReminder->position));
}

void SettingPageEntries::showReminder() {
    showPosition(*cboReminder,
                 reminderPositionOf(core_.image().byte(PagerField::reminderInterval)));
    reminderClick();
}

void SettingPageEntries::recordMaxClick() {
    if (cboRecordMax->position >= 0)
        core_.image().setByte(PagerField::recordSections,
                              static_cast<std::uint8_t>(cboRecordMax->position));
}

void SettingPageEntries::showRecordSections() {
    const int sections = core_.image().byte(PagerField::recordSections);
    showPosition(*cboRecordMax, sections < cboRecordMax->items.size() ? sections : -1);
}

// --- priority-scan period -----------------------------------------------------------------------

void SettingPageEntries::circleClick() {
    const auto count =
        priorityScanCountOf(cboCircle->position, core_.image().byte(PagerField::batterySave2));
    if (!count) {
        // No Battery Save2 cycle to count: the stored count stays, and the list shows it.
        showPriorityScanPeriod();
        return;
    }
    core_.image().setByte(PagerField::priorityScanF1, *count);
    context_.priorityScanCountChanged();
}

void SettingPageEntries::showPriorityScanPeriod() {
    showPosition(*cboCircle, periodPositionOf(core_.image().byte(PagerField::priorityScanF1),
                                              core_.image().byte(PagerField::batterySave2)));
}

} // namespace kz::core
