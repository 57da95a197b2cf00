// The Advance Setting page's entries: its controls, their handlers and its loading steps, and
// the decoder group's rules.
#include "advance_page_entries.h"

#include "advance_numbers.h"
#include "configuration_core.h"
#include "list_items.h"
#include "message_service.h"
#include "pager_fields.h"
#include "setting_keys.h"
#include "setting_rules.h"

namespace kz::core {

namespace {

// Shown with OK and Cancel when Enable Fixed Alert Time gets checked; only OK keeps the box
// checked and lets the change reach the context.
const QString kFixedAlertQuestion = QStringLiteral(
    "Attention : Because it does not record messages during alert, part of the incoming message "
    "might be lost while TQ615 is alerting.");

// Bit of functionOptions that is 0 when "Enable Shutdown mode" is checked.
constexpr int kShutdownModeBit = 5;

} // namespace

// The controls must exist before the handlers and loading steps are registered, since those
// lambdas dereference the control pointers that createControls fills.
AdvancePageEntries::AdvancePageEntries(ConfigurationCore& core, AdvancePageEntriesContext& context)
    : core_(core), context_(context) {
    createControls();
    registerHandlers();
    registerSquelchHandlers();
    registerLoadingSteps();
}

void AdvancePageEntries::createControls() {
    Form& form = core_.form();
    // A list filled with its items shows the first of them until the loading pass shows the
    // image.
    cboBandWidth = &form.list(QStringLiteral("cboBandWidth"), items::decoderBandwidths(), 0);
    edtGapMax = &form.text(QStringLiteral("edtGapMax"));
    edtToneDur2 = &form.text(QStringLiteral("edtToneDur2"));
    chkEnableAlertTime = &form.box(QStringLiteral("chkEnableAlertTime"));

    cboBatHigh = &form.list(QStringLiteral("cboBatHigh"), items::batteryHighLevels(), 0);
    cboBatMed = &form.list(QStringLiteral("cboBatMed"), items::batteryMediumLevels(), 0);
    cboBatLow = &form.list(QStringLiteral("cboBatLow"), items::batteryLowLevels(), 0);
    cboPeriodBat = &form.list(QStringLiteral("cboPeriodBat"), items::alertPeriods(), 0);
    // The pager keeps a shutdown level and mode, but no model offers them: never shown.
    cboMuteBat = &form.list(QStringLiteral("cboMuteBat"), items::shutdownLevels(), 0);
    // Hidden controls still get their handlers and show steps (showBattery fills this list,
    // showShutdownMode the box below), so their bytes are still shown and written.
    cboMuteBat->visible = false;
    chkLowPowSleep = &form.box(QStringLiteral("chkLowPowSleep"));
    chkLowPowSleep->visible = false;

    // Each group's table has one text field per row, named with the row index ("edtSquLevel0",
    // "edtNBSquLevel0", ...), the same index squelchEdit looks up by group and row.
    for (int row = 0; row < kSquelchRows; ++row) {
        const auto at = static_cast<std::size_t>(row);
        edtSquLevel[at] = &form.text(QStringLiteral("edtSquLevel%1").arg(row));
        edtNBSquLevel[at] = &form.text(QStringLiteral("edtNBSquLevel%1").arg(row));
    }
    // Both lists hold the same items; a list's position is the level chosen for its group, which
    // squelchLevelClick reads.
    cboWBSquelchlevel = &form.list(QStringLiteral("cboWBSquelchlevel"), items::squelchLevels(), 0);
    cboNBSquelchlevel = &form.list(QStringLiteral("cboNBSquelchlevel"), items::squelchLevels(), 0);
}

void AdvancePageEntries::registerHandlers() {
    // A refused whole number stays in its field, which gets the focus back; an exit with nothing
    // typed shows the stored value.
    Handlers gap;
    // gapMaxExit itself warns and asks for the focus back when it refuses a value.
    gap.exit = [this] { gapMaxExit(); };
    gap.showStored = [this] { showGapMax(); };
    gap.key = [this](QChar k) { return integerKey(k); };
    core_.on(QStringLiteral("edtGapMax"), std::move(gap));

    Handlers duration;
    duration.exit = [this] { groupCallDurationExit(); };
    duration.showStored = [this] { showGroupCallDuration(); };
    duration.key = [this](QChar k) { return integerKey(k); };
    core_.on(QStringLiteral("edtToneDur2"), std::move(duration));

    // For controls that only react to a choice: the Handlers get just their choice member.
    auto choice = [this](const char* name, std::function<void()> handler) {
        Handlers chosen;
        chosen.choice = std::move(handler);
        core_.on(QString::fromLatin1(name), std::move(chosen));
    };
    choice("cboBandWidth", [this] { bandWidthClick(); });
    choice("chkEnableAlertTime", [this] { enableAlertTimeClick(); });
    // The three gauge lists share one handler, told apart by the GaugeList value.
    choice("cboBatHigh", [this] { batteryLevelChange(GaugeList::High); });
    choice("cboBatMed", [this] { batteryLevelChange(GaugeList::Med); });
    choice("cboBatLow", [this] { batteryLevelChange(GaugeList::Low); });
    choice("cboPeriodBat", [this] { periodBatClick(); });
    choice("cboMuteBat", [this] { muteBatChange(); });
    choice("chkLowPowSleep", [this] { lowPowSleepClick(); });
    choice("cboWBSquelchlevel", [this] { squelchLevelClick(SquelchGroup::Wb); });
    choice("cboNBSquelchlevel", [this] { squelchLevelClick(SquelchGroup::Nb); });
}

void AdvancePageEntries::registerLoadingSteps() {
    LoadingPass& pass = core_.loadingPass();
    // The ToneTiming and PlainNumbers steps reuse showGroupCallDuration and showGapMax, the same
    // methods the fields' showStored handlers call.
    pass.add(LoadingPass::FixedAlertTime, [this] { showFixedAlertTime(); });
    pass.add(LoadingPass::DecoderBandwidth, [this] { showDecoderBandwidth(); });
    pass.add(LoadingPass::ToneTiming, [this] { showGroupCallDuration(); });
    // This later step repositions the list only; the decoder bandwidth value set at the
    // DecoderBandwidth step is left as it was.
    pass.add(LoadingPass::RecordSectionsAndBandwidth, [this] { showDecoderBandwidthAgain(); });
    pass.add(LoadingPass::SquelchTables, [this] { showSquelchTables(); });
    pass.add(LoadingPass::SquelchLevelSelection, [this] { showSquelchLevelSelection(); });
    pass.add(LoadingPass::PlainNumbers, [this] { showGapMax(); });
    pass.add(LoadingPass::FunctionOptionsAndBattery, [this] {
        showShutdownMode();
        showBattery();
    });
}

bool AdvancePageEntries::integerKey(QChar key) {
    // Digits only; any other key, backspace included, is refused with a message and the text
    // stays as it is.
    if (key.isNull() || integerKeyPasses(key))
        return false;
    warn(kNumericKeyMessage);
    return true;
}

// --- show steps ---------------------------------------------------------------------------------

void AdvancePageEntries::showFixedAlertTime() {
    // Any mark byte other than the disabled value shows as checked, so an unexpected byte reads as
    // enabled.
    chkEnableAlertTime->checked =
        core_.image().byte(PagerField::fixedAlertTimeMark) != PagerValue::fixedAlertTimeDisabled;
}

void AdvancePageEntries::showDecoderBandwidth() {
    // The list is positioned first so that currentItem reflects the image's byte; e.g. byte 1
    // shows item 1, and that item's text gives the value kept in the state.
    showDecoderBandwidthAgain();
    // A position beyond the list shows no item; the spacing rule then keeps the last bandwidth
    // it knew rather than guessing one.
    if (const auto value = decoderBandwidthValueOfText(cboBandWidth->currentItem()))
        core_.state().decoderBandwidthValue = *value;
}

void AdvancePageEntries::showDecoderBandwidthAgain() {
    const int position = core_.image().byte(PagerField::decoderBandwidth);
    // Any byte at or beyond the item count gives -1; e.g. with three items, byte 3 shows nothing.
    cboBandWidth->position = position < cboBandWidth->items.size() ? position : -1;
}

void AdvancePageEntries::showGroupCallDuration() {
    edtToneDur2->text = QString::number(core_.image().word16(PagerField::groupCallDuration));
}

void AdvancePageEntries::showGapMax() {
    edtGapMax->text = QString::number(core_.image().byte(PagerField::gapMax));
}

void AdvancePageEntries::showShutdownMode() {
    // Bit 5 read as a one-bit field: 0 checks the box, 1 clears it.
    chkLowPowSleep->checked =
        core_.image().getBits(PagerField::functionOptions, kShutdownModeBit, 1) == 0;
}

// --- decoder ------------------------------------------------------------------------------------

void AdvancePageEntries::bandWidthClick() {
    const int position = cboBandWidth->position;
    const auto value = decoderBandwidthValueOfText(cboBandWidth->currentItem());
    // Nothing shown, or an item whose text gives no value, leaves the image, the state and the
    // tone fields untouched.
    if (position < 0 || !value)
        return;
    // The position itself is stored, the same index showDecoderBandwidthAgain reads back.
    core_.image().setByte(PagerField::decoderBandwidth, static_cast<std::uint8_t>(position));
    core_.state().decoderBandwidthValue = *value;
    // Called after the state is updated, so the re-check of the tone fields sees the new
    // bandwidth.
    context_.decoderBandwidthChanged();
}

// True when the field may be left: blank (the stored byte is shown again) or a value
// byteOfTypedNumber accepts; false after a refusal, with the focus sent back.
bool AdvancePageEntries::gapMaxExit() {
    if (edtGapMax->text.trimmed().isEmpty()) {
        showGapMax();
        return true;
    }
    const auto value = byteOfTypedNumber(edtGapMax->text);
    if (!value) {
        warn(kByteRangeMessage);
        core_.focus().back(QStringLiteral("edtGapMax"));
        return false;
    }
    core_.image().setByte(PagerField::gapMax, *value);
    return true;
}

bool AdvancePageEntries::groupCallDurationExit() {
    if (edtToneDur2->text.trimmed().isEmpty()) {
        showGroupCallDuration();
        return true;
    }
    // A number too long to read is out of range like any other.
    const auto value = wordOfTypedNumber(edtToneDur2->text);
    if (!value) {
        warn(kWordRangeMessage);
        core_.focus().back(QStringLiteral("edtToneDur2"));
        return false;
    }
    core_.image().setWord16(PagerField::groupCallDuration, *value);
    return true;
}

void AdvancePageEntries::setGroupCallDurationFor(ToneSystem system) {
    // Plectron gets its own duration and every other tone system the standard one.
    const int duration =
        system == ToneSystem::Plectron ? kGroupCallDurationPlectron : kGroupCallDurationStandard;
    // The value goes through the field's text and exit check, so it meets the same range rule and
    // write path as a typed number.
    edtToneDur2->text = QString::number(duration);
    groupCallDurationExit();
}

void AdvancePageEntries::enableAlertTimeClick() {
    const bool enabled = chkEnableAlertTime->checked;
    // Unchecking needs no confirmation and goes straight to the context.
    if (enabled) {
        const MessageButton answer = messages().show(
            {kMessageTitle, kFixedAlertQuestion, MessageIcon::None, MessageButtons::OkCancel, {}});
        if (answer != MessageButton::Ok) {
            // A non-OK answer reverts the box and returns before the context is told, so the
            // image's mark stays as it was.
            chkEnableAlertTime->checked = false;
            return;
        }
    }
    context_.applyFixedAlertTime(enabled);
}

void AdvancePageEntries::lowPowSleepClick() {
    // Checked writes 0 into bit 5 of functionOptions and unchecked writes 1, the inverse that
    // showShutdownMode reads back.
    core_.image().setBits(PagerField::functionOptions, kShutdownModeBit,
                          chkLowPowSleep->checked ? 0U : 1U, 1);
}

} // namespace kz::core
