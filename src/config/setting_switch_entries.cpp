// The function switches SW-A..SW-D and the One Channel box of the Setting page.
#include "setting_page_entries.h"

#include "configuration_core.h"
#include "entry_handlers.h"
#include "function_switch.h"
#include "list_items.h"
#include "list_position.h"
#include "pager_image.h"
#include "setting_rules.h"

#include <optional>

namespace kz::core {

namespace {

// Every handler below reads the switch's byte afresh from the working image, so each one sees what
// the handler before it has just written.
std::uint8_t switchByte(const TPagerImage& image, int sw) {
    return image.byte(functionSwitchOffset(sw));
}

// Sets a list from a stored byte; a position the list does not have leaves it where it is.
void showIfAny(Control& list, std::optional<int> position) {
    if (position)
        showPosition(list, *position);
}

} // namespace

// Each switch gets four controls, named by kind and switch index: switch 2 gets cboFunMode2,
// cboC1FunMode2, cboFunAType2 and chkFunPTListen2.
void SettingPageEntries::addSwitches() {
    Form& form = core_.form();
    for (int sw = 0; sw < kFunctionSwitchCount; ++sw) {
        const auto s = static_cast<std::size_t>(sw);
        const auto name = [sw](const char* kind) {
            return QString::fromLatin1(kind) + QString::number(sw);
        };
        cboFunMode[s] = &form.list(name("cboFunMode"), items::twoChannelModes(), 0);
        core_.on(name("cboFunMode"), choiceHandlers([this, sw] { funModeClick(sw); }));
        // The single-channel list lies in the same place; only one of the two is in front.
        cboC1FunMode[s] = &form.list(name("cboC1FunMode"), items::oneChannelModes(), 0);
        // The two-channel list starts in front. Only bringModeListsToFront, run from
        // oneChannelClick, swaps the two lists.
        cboC1FunMode[s]->visible = false;
        core_.on(name("cboC1FunMode"), choiceHandlers([this, sw] { c1FunModeClick(sw); }));
        cboFunAType[s] = &form.list(name("cboFunAType"), items::alertTypes(), 0);
        core_.on(name("cboFunAType"), choiceHandlers([this, sw] { funATypeClick(sw); }));
        chkFunPTListen[s] = &form.box(name("chkFunPTListen"));
        core_.on(name("chkFunPTListen"), choiceHandlers([this, sw] { funPTListenClick(sw); }));
    }
}

// When the chosen mode does not allow push to listen, the box is unchecked and its click runs
// before it is disabled. That click clears the push-to-listen bit in the image and enables the
// alert list again. The mode's position is then kept in the state's twoChannelModes, which
// oneChannelClick reads when the pager kind is switched back to two channels.
void SettingPageEntries::funModeClick(int sw) {
    const auto s = static_cast<std::size_t>(sw);
    const int position = cboFunMode[s]->position;
    if (twoChannelModeAllowsPushToListen(position)) {
        chkFunPTListen[s]->enabled = true;
    } else {
        chkFunPTListen[s]->checked = false;
        funPTListenClick(sw);
        chkFunPTListen[s]->enabled = false;
    }
    TPagerImage& image = core_.image();
    // The mode goes into the byte as it stands after the push-to-listen step above, not into a
    // copy taken earlier.
    image.setByte(functionSwitchOffset(sw), withTwoChannelMode(switchByte(image, sw), position));
    core_.state().twoChannelModes[s] = position;
}

// This mirrors funModeClick for the single-channel list. It uses its own push-to-listen rule and
// remembers the position in oneChannelModes.
void SettingPageEntries::c1FunModeClick(int sw) {
    const auto s = static_cast<std::size_t>(sw);
    const int position = cboC1FunMode[s]->position;
    if (oneChannelModeAllowsPushToListen(position)) {
        chkFunPTListen[s]->enabled = true;
    } else {
        chkFunPTListen[s]->checked = false;
        funPTListenClick(sw);
        chkFunPTListen[s]->enabled = false;
    }
    TPagerImage& image = core_.image();
    image.setByte(functionSwitchOffset(sw), withOneChannelMode(switchByte(image, sw), position));
    core_.state().oneChannelModes[s] = position;
}

void SettingPageEntries::funATypeClick(int sw) {
    TPagerImage& image = core_.image();
    image.setByte(
        functionSwitchOffset(sw),
        withAlertType(switchByte(image, sw), cboFunAType[static_cast<std::size_t>(sw)]->position));
}

// While push to listen is on, the alert list is forced to kPushToListenAlertPosition and disabled.
// Its click runs, so the forced alert type is stored too. Turning push to listen off only enables
// the list again and leaves the alert type as it was.
void SettingPageEntries::funPTListenClick(int sw) {
    const auto s = static_cast<std::size_t>(sw);
    const bool on = chkFunPTListen[s]->checked;
    TPagerImage& image = core_.image();
    image.setByte(functionSwitchOffset(sw), withPushToListen(switchByte(image, sw), on));
    if (on) {
        // Push to listen works the pager silently: the alert becomes the vibrator alone.
        showPosition(*cboFunAType[s], kPushToListenAlertPosition);
        funATypeClick(sw);
    }
    cboFunAType[s]->enabled = !on;
}

void SettingPageEntries::showFunctionSwitches(bool oneChannel) {
    // Every switch's byte is read before any click runs, because the clicks below rewrite the
    // switch bytes. All positions therefore come from the bytes as loaded.
    std::array<std::uint8_t, kFunctionSwitchCount> shown{};
    for (int sw = 0; sw < kFunctionSwitchCount; ++sw)
        shown[static_cast<std::size_t>(sw)] = switchByte(core_.image(), sw);
    for (int sw = 0; sw < kFunctionSwitchCount; ++sw) {
        const auto s = static_cast<std::size_t>(sw);
        const std::uint8_t byte = shown[s];
        // Push to listen is set first, then the mode, which may clear push to listen again, and
        // the alert type last. The alert type shown is the loaded one, even where push to listen
        // forced another position just before.
        chkFunPTListen[s]->checked = pushToListenOf(byte);
        funPTListenClick(sw);
        if (oneChannel) {
            // If the loaded byte has no position in this list, the list keeps its current
            // position, and the click then writes that position into the byte.
            showIfAny(*cboC1FunMode[s], oneChannelModeOf(byte));
            c1FunModeClick(sw);
        } else {
            showIfAny(*cboFunMode[s], twoChannelModeOf(byte));
            funModeClick(sw);
        }
        showIfAny(*cboFunAType[s], alertTypePositionOf(byte));
        funATypeClick(sw);
    }
}

void SettingPageEntries::bringModeListsToFront(bool oneChannel) {
    for (int sw = 0; sw < kFunctionSwitchCount; ++sw) {
        const auto s = static_cast<std::size_t>(sw);
        cboFunMode[s]->visible = !oneChannel;
        cboC1FunMode[s]->visible = oneChannel;
    }
}

// --- One Channel ---------------------------------------------------------------------------------

void SettingPageEntries::oneChannelClick() {
    const bool oneChannel = chkOneChannel->checked;
    // The same mark goes into both mark fields. showOneChannel reads both of them back, together
    // with the firmware version.
    const std::uint8_t mark =
        oneChannel ? PagerValue::oneChannelPager : PagerValue::twoChannelPager;
    core_.image().setByte(PagerField::oneChannelMark, mark);
    core_.image().setByte(PagerField::oneChannelMark2, mark);
    context_.applyOneChannel(oneChannel);
    bringModeListsToFront(oneChannel);
    // Each switch takes the mode it last had on this kind of pager.
    const EditorState& state = core_.state();
    // Each restored position is followed by its click, so the image byte, the push-to-listen box
    // and the alert list all follow the mode.
    for (int sw = 0; sw < kFunctionSwitchCount; ++sw) {
        const auto s = static_cast<std::size_t>(sw);
        if (oneChannel) {
            showPosition(*cboC1FunMode[s], state.oneChannelModes[s]);
            c1FunModeClick(sw);
        } else {
            showPosition(*cboFunMode[s], state.twoChannelModes[s]);
            funModeClick(sw);
        }
    }
}

void SettingPageEntries::checkOneChannel() {
    chkOneChannel->checked = true;
    oneChannelClick();
}

// showFunctionSwitches runs the clicks of the matching mode lists, and those clicks record the
// loaded modes in the state. The oneChannelClick that follows therefore restores exactly the modes
// just loaded.
void SettingPageEntries::showOneChannel() {
    const TPagerImage& image = core_.image();
    const bool oneChannel =
        isOneChannelPager(image.byte(PagerField::oneChannelMark),
                          image.byte(PagerField::oneChannelMark2), image.firmwareVersionValue());
    chkOneChannel->checked = oneChannel;
    showFunctionSwitches(oneChannel);
    oneChannelClick();
}

} // namespace kz::core
