#pragma once

#include "advance_page.h"
#include "call_layout.h"
#include "configuration_core.h"
#include "core_pages.h"
#include "editor_state.h"
#include "loading_pass.h"
#include "setting_page.h"
#include "system_page.h"
#include "timing_units.h"
#include "tone_pick_target.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class QDialog;
class QShortcut;
class TForm2;
class TfrmPlectronTbl;
class QWidget;

namespace kz {

class TPagerImage;
class ChannelPagesEditor;
class FormView;
class FrequencyEditor;
class SerialPrefixSource;
class SettingPage;
class TimingUnitCaptions;
class ToneFieldMarkers;
class ToneSystemSelector;

// The empty widgets the main window gives the editor to build its pages into.
struct EditorPages {
    QWidget* window = nullptr; // the window whose F9 opens the tone table
    QWidget* focusSink = nullptr;
    QWidget* toneSystem = nullptr; // holder for the "Tone System" group
    QWidget* channelF1 = nullptr;
    QWidget* channelF2 = nullptr;
    QWidget* setting = nullptr;
    QWidget* system = nullptr;
    QWidget* advance = nullptr;
    // The reset-function help window, opened from the Setting page; asked for when it opens.
    std::function<QDialog*()> resetHelp;
    // The Advance page's own controls are built when it is first opened (openAdvancePage), not
    // with the editor: most runs never show the page, and the window comes up sooner without.
    bool advanceWhenOpened = false;
};

// The configuration editor: every page of the editor as a view of the configuration core, which
// works on the window's image with its state.
//
// Each page is one class that builds and owns its widgets, named as the controls of the core's
// form; the form view shows the form on them and passes the user's actions to the core, which
// alone decides a stored byte (and, through its pages, what one page's change does to another).
// What stays here is the window's own: the tone-table pickers and their markers, F9, the
// "[F9] Open Tone Table" label, the Channel F2 tab and the reset-function help.
class ConfigurationEditor final : public QObject, private TonePickTarget {
public:
    // `serialPrefix` tells the serial-prefix flag that the squelch presets of an accepted
    // frequency read (the pager operations own it).
    ConfigurationEditor(TPagerImage& image, const EditorPages& pages,
                        const SerialPrefixSource& serialPrefix);
    ~ConfigurationEditor() override;
    ConfigurationEditor(const ConfigurationEditor&) = delete;
    ConfigurationEditor& operator=(const ConfigurationEditor&) = delete;

    TPagerImage& image() { return image_; }
    // The configuration core's state: the window and the core steer their rules by one value.
    EditorState& state() { return state_; }
    // The configuration core working on the window's image, its pages' entries and the view of
    // its form on the window's widgets.
    core::ConfigurationCore& core() { return core_; }
    core::CorePages& corePages() { return corePages_; }
    FormView& view() { return *view_; }
    // The frame adds the show steps of its own fields (the serial number) here.
    LoadingPass& loadingPass() { return core_.loadingPass(); }
    // Runs the loading pass: every control shows the working image.
    void loadImage();
    // Undo and Redo: the editor shows `image` as it showed it at an earlier moment, when its
    // state was `state`. The loading pass shows the image, run from that moment's state; then
    // the state is that moment's again, for what the pass cannot tell from the image (a step
    // list on Auto, the modes a switch had on the other kind of pager). The page in front stays,
    // and with it the channel the tone pickers fill.
    void showMoment(const TPagerImage& image, const EditorState& state);

    // The page now shown: the tone pickers fill the tone fields of the last channel page.
    void currentPageChanged(const QWidget* page);
    // F9 is the window's: off while a pager operation runs.
    void setShortcutsEnabled(bool enabled);
    void f9Pressed();

    // --- calls between pages ----------------------------------------------------------------
    // The tone system click (radToneSystem0Click): stores the system and checks every tone.
    void toneSystemClick(ToneSystem system);
    // What the Enable Fixed Alert Time box does to the calls once its new state is settled.
    void applyFixedAlertTime(bool enabled);
    // The squelch presets of the band computed last and the given serial-prefix flag: run after
    // a serial intake (the link passes the flag it has just set) and after an accepted frequency.
    void applySquelchPresets(bool serialPrefix);

    // --- what the file commands change besides the image ---------------------------------
    // "x 100 ms" or "x 50 ms" beside the tone timing fields, after the firmware of the image.
    void showTimingUnit(TimingUnit unit);
    bool oneChannelChecked() const;
    // The serial-number run refused to make a single-channel pager two-channel: the image
    // becomes one of a single-channel pager, as after a click on One Channel.
    void checkOneChannel();
    void setChannelSteps(int f1Hz, int f2Hz);
    // Puts back the start positions of the remembered Mode lists of one kind of pager.
    void resetModeMemory(bool oneChannel);

    ChannelPagesEditor& channelPages() { return *channelPages_; }
    // The "Frequency" groups' widgets.
    FrequencyEditor& frequency() { return *frequency_; }
    SettingPage& settingPage() { return *settingPage_; }
    SystemPage& systemPage() { return *systemPage_; }
    ToneSystemSelector& toneSystemSelector() { return *toneSystem_; }
    // The caption widgets; which one of each pair shows is the core's (showTimingUnit).
    TimingUnitCaptions& timingUnitCaptions() { return *timingUnits_; }
    AdvancePage& advancePage() { return *advancePage_; }
    // Makes the Advance page ready to be shown: its controls are built, if they were not, and
    // show the configuration.
    void openAdvancePage();
    // The tone-table pickers, created once and kept, shown modally when asked for. The first
    // frame of the window does not show them: they are made after it, or when first asked for.
    void createToneTables();
    TForm2& standardToneTable();
    TfrmPlectronTbl& plectronToneTable();

private:
    // The system whose button is checked, and its tone table opened modally (none under User).
    ToneSystem selectedToneSystem() const;
    void openToneTable(ToneSystem system);
    // TonePickTarget
    void pickTone(const QString& tone) override;
    void leaveToneTable() override;
    // The channel of the current channel page, or nothing on another page.
    std::optional<Channel> currentChannel() const;
    // "Help" beside the reset control: the reset-function help window.
    void openResetHelp();

    // What the window shows beside the core's form, after every showing of it.
    void showBesideForm();

    TPagerImage& image_;
    EditorPages pages_;
    core::ConfigurationCore core_;
    core::CorePages corePages_;
    EditorState& state_;
    std::unique_ptr<FormView> view_;
    std::unique_ptr<ToneFieldMarkers> toneFieldMarkers_;
    QShortcut* f9_ = nullptr;
    TForm2* form2_ = nullptr;
    TfrmPlectronTbl* frmPlectronTbl_ = nullptr;
    std::unique_ptr<ToneSystemSelector> toneSystem_;
    std::unique_ptr<ChannelPagesEditor> channelPages_;
    std::unique_ptr<FrequencyEditor> frequency_;
    const SerialPrefixSource& serialPrefix_;
    std::unique_ptr<SettingPage> settingPage_;
    std::unique_ptr<TimingUnitCaptions> timingUnits_;
    std::unique_ptr<SystemPage> systemPage_;
    std::unique_ptr<AdvancePage> advancePage_;
};

} // namespace kz
