#include "configuration_editor.h"
#include "enter_keys.h"
#include "field_events.h"
#include "form_view.h"

#include "advance_page.h"
#include "channel_pages_editor.h"
#include "frequency_editor.h"
#include "function_switch_defaults.h"
#include "pager_image.h"
#include "plectron_tone_table.h"
#include "serial_prefix_source.h"
#include "setting_page.h"
#include "standard_tone_table.h"
#include "system_page.h"
#include "timing_unit_captions.h"
#include "tone_field_markers.h"
#include "tone_system_selector.h"

#include <QDialog>
#include <QKeySequence>
#include <QShortcut>
#include <QTabWidget>

namespace kz {

namespace {

// The unit captions beside the tone timing fields: rows 0..4 belong beside Tone1 Duration,
// Tone2 Duration, Tone1 Limit, Tone2 Limit and Noise Limit on the System page (the page puts them
// beside its fields), row 5 beside GAP MAX. on the Advance page.
std::unique_ptr<TimingUnitCaptions> placeTimingUnitCaptions(QWidget* system, QWidget* advance) {
    auto captions = std::make_unique<TimingUnitCaptions>(system);
    captions->holder(5)->setParent(advance);
    return captions;
}

// The tab widget a page was added to, if any (the page sits in its stack).
QTabWidget* tabWidgetOf(QWidget* page) {
    for (QWidget* w = page->parentWidget(); w; w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(w))
            return tabs->indexOf(page) >= 0 ? tabs : nullptr;
    return nullptr;
}

} // namespace

ConfigurationEditor::ConfigurationEditor(TPagerImage& image, const EditorPages& pages,
                                         const SerialPrefixSource& serialPrefix)
    : QObject(pages.window), image_(image), pages_(pages), core_(image_), corePages_(core_),
      state_(core_.state()), serialPrefix_(serialPrefix) {
    toneSystem_ = std::make_unique<ToneSystemSelector>(pages_.toneSystem);
    channelPages_ = std::make_unique<ChannelPagesEditor>(pages_.channelF1, pages_.channelF2);
    frequency_ =
        std::make_unique<FrequencyEditor>(pages_.focusSink, pages_.channelF1, pages_.channelF2);
    settingPage_ = std::make_unique<SettingPage>(pages_.focusSink, pages_.setting,
                                                 [this] { openResetHelp(); });
    timingUnits_ = placeTimingUnitCaptions(pages_.system, pages_.advance);
    systemPage_ = std::make_unique<SystemPage>(pages_.focusSink, pages_.system, *timingUnits_);
    advancePage_ = std::make_unique<AdvancePage>(pages_.focusSink, pages_.advance, pages_.setting,
                                                 timingUnits_->holder(5));
    settingPage_->addGroup(advancePage_->squelchLevelGroup());
    if (!pages_.advanceWhenOpened)
        advancePage_->buildPage();

    // F2, F3 and F4 belong to the Pager menu; F9 opens the tone table for the marked tone field,
    // wherever the focus is in the window.
    f9_ = new QShortcut(QKeySequence(Qt::Key_F9), pages_.window);
    f9_->setObjectName(QStringLiteral("FormShortCutF9"));
    connect(f9_, &QShortcut::activated, this, &ConfigurationEditor::f9Pressed);

    // Every control of the pages shows the core's form, and what the user does goes to the core.
    view_ = std::make_unique<FormView>(core_, pages_.focusSink);
    view_->beforeAction = [this] { state_.serialPrefix = serialPrefix_.serialPrefixFlag(); };
    view_->afterShow = [this] { showBesideForm(); };
    view_->bind(pages_.window);
    setEnterKeys(*view_, core_.form());
    toneFieldMarkers_ = std::make_unique<ToneFieldMarkers>(
        corePages_, *channelPages_, pages_.focusSink,
        [this](ToneSystem system) { openToneTable(system); }, nullptr);
    view_->show();
}

void ConfigurationEditor::openAdvancePage() {
    if (advancePage_->pageBuilt())
        return;
    advancePage_->buildPage();
    // The page's controls join the view, and show what the others show.
    view_->bind(pages_.advance, [this](const QString& name) { return !view_->widgetOf(name); });
    view_->show();
}

void ConfigurationEditor::createToneTables() {
    if (form2_)
        return;
    form2_ = new TForm2(pages_.window);
    frmPlectronTbl_ = new TfrmPlectronTbl(pages_.window);
    TonePickTarget& pickTarget = *this;
    form2_->setTarget(&pickTarget);
    frmPlectronTbl_->setTarget(&pickTarget);
}

TForm2& ConfigurationEditor::standardToneTable() {
    createToneTables();
    return *form2_;
}

TfrmPlectronTbl& ConfigurationEditor::plectronToneTable() {
    createToneTables();
    return *frmPlectronTbl_;
}

ConfigurationEditor::~ConfigurationEditor() = default;

void ConfigurationEditor::loadImage() {
    view_->act([this] { core_.load(); });
    // A field the user was in shows the loaded value now: that is no entry of the user's.
    FieldEvents::endEntries(pages_.window);
}

void ConfigurationEditor::showMoment(const TPagerImage& image, const EditorState& state) {
    view_->act([this, &image, &state] { corePages_.showMoment(image, state); });
    FieldEvents::endEntries(pages_.window);
}

void ConfigurationEditor::showBesideForm() {
    // The Channel F2 tab (and with it the whole page) is off for a single-channel pager.
    const bool twoChannels = !corePages_.setting().oneChannelChecked();
    // Only a change: setting a tab's state again can move the focus into its page.
    if (auto* tabs = tabWidgetOf(pages_.channelF2)) {
        const int tab = tabs->indexOf(pages_.channelF2);
        if (tabs->isTabEnabled(tab) != twoChannels)
            tabs->setTabEnabled(tab, twoChannels);
    } else if (pages_.channelF2->isEnabled() != twoChannels) {
        pages_.channelF2->setEnabled(twoChannels);
    }
}

void ConfigurationEditor::currentPageChanged(const QWidget* page) {
    if (page == pages_.channelF1)
        state_.currentChannelPage = 1;
    else if (page == pages_.channelF2)
        state_.currentChannelPage = 2;
    else if (page == pages_.setting)
        state_.currentChannelPage = 3;
    else if (page == pages_.system)
        state_.currentChannelPage = 4;
}

void ConfigurationEditor::setShortcutsEnabled(bool enabled) {
    // The window itself stays enabled during a pager operation, and so would its shortcuts: F9
    // would open a tone table (and change the working image) in the middle of a transfer.
    f9_->setEnabled(enabled);
}

void ConfigurationEditor::f9Pressed() {
    toneFieldMarkers_->f9Pressed();
}

void ConfigurationEditor::toneSystemClick(ToneSystem system) {
    // The buttons are the items of the core's list, in the order of the systems.
    view_->act([this, system] {
        core_.choose(core::ToneSystemEntries::kControl, static_cast<int>(system));
    });
}

void ConfigurationEditor::applyFixedAlertTime(bool enabled) {
    view_->act([this, enabled] { corePages_.channels().applyFixedAlertTime(enabled); });
}

void ConfigurationEditor::applySquelchPresets(bool serialPrefix) {
    view_->act([this, serialPrefix] {
        // The state the core steers its rules by carries the pager operations' flag.
        state_.serialPrefix = serialPrefix;
        corePages_.applySquelchPresets(serialPrefix);
    });
}

void ConfigurationEditor::openResetHelp() {
    if (QDialog* help = pages_.resetHelp ? pages_.resetHelp() : nullptr)
        help->exec();
}

ToneSystem ConfigurationEditor::selectedToneSystem() const {
    return corePages_.channels().selectedToneSystem();
}

void ConfigurationEditor::openToneTable(ToneSystem system) {
    switch (system) {
    case ToneSystem::Standard:
        standardToneTable().openModal();
        break;
    case ToneSystem::Plectron:
        plectronToneTable().openModal();
        break;
    case ToneSystem::User:
        break; // no table: under User a tone is typed
    }
}

std::optional<Channel> ConfigurationEditor::currentChannel() const {
    switch (state_.currentChannelPage) {
    case 1:
        return Channel::F1;
    case 2:
        return Channel::F2;
    default:
        return std::nullopt;
    }
}

void ConfigurationEditor::pickTone(const QString& tone) {
    // The pick is typed into the marked field of the channel page in front and checked.
    view_->act([this, &tone] { corePages_.channels().finishPick(currentChannel(), tone); });
}

void ConfigurationEditor::leaveToneTable() {
    view_->act([this] { corePages_.channels().finishPick(currentChannel(), std::nullopt); });
}

void ConfigurationEditor::showTimingUnit(TimingUnit unit) {
    view_->act([this, unit] { corePages_.timingUnits().show(unit); });
}

bool ConfigurationEditor::oneChannelChecked() const {
    return corePages_.setting().oneChannelChecked();
}

void ConfigurationEditor::checkOneChannel() {
    view_->act([this] { corePages_.setting().checkOneChannel(); });
}

void ConfigurationEditor::setChannelSteps(int f1Hz, int f2Hz) {
    state_.f1StepHz = f1Hz;
    state_.f2StepHz = f2Hz;
}

void ConfigurationEditor::resetModeMemory(bool oneChannel) {
    const auto& positions = functionSwitchDefaults(oneChannel).modePositions;
    if (oneChannel)
        state_.oneChannelModes = positions;
    else
        state_.twoChannelModes = positions;
}

} // namespace kz
