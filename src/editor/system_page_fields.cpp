// The exit checks and key filters of the System page's fields.
#include "system_page.h"

#include "field_events.h"
#include "message_service.h"
#include "pager_fields.h"
#include "pager_image.h"
#include "setting_keys.h"
#include "setting_rules.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace kz {

namespace {

// Whitespace alone counts as empty, so a field of spaces ends its entry without storing anything.
bool isEmpty(const QLineEdit* field) {
    return field->text().trimmed().isEmpty();
}

} // namespace

// Gives each field four FieldEvents callbacks: entering clears it, the exit runs its check, the
// key callback filters typing, and show-stored redraws it from `image_`. The whole-number fields
// share `integerKey`. The six voltage fields, two groups times three roles, get a key filter and
// an exit bound to their group and role.
void SystemPage::connectFields() {
    // Every field is emptied on entry. A refused text stays in the field, which gets the focus
    // back; where it cannot take it (the user went to another page), `showStored` shows the
    // stored value again.
    auto whole = [this](QLineEdit* field, std::function<void()> exit,
                        std::function<void()> showStored) {
        FieldEvents& events = FieldEvents::on(field, this);
        events.onEnter = [field] { field->clear(); };
        events.onExit = std::move(exit);
        events.onKey = [this](QKeyEvent* e) { return integerKey(e); };
        events.onShowStored = std::move(showStored);
    };
    // Builds the show-stored callback for fields that display their byte as a plain decimal. The
    // decoder reset field is redrawn through `decoderResetText` instead.
    auto showByte = [this](QLineEdit* field, int offset) {
        return [this, field, offset] { field->setText(QString::number(image_.byte(offset))); };
    };
    whole(
        edtDecorderReset, [this] { decoderResetExit(); },
        [this] {
            edtDecorderReset->setText(decoderResetText(image_.byte(PagerField::decoderReset)));
        });
    whole(
        edtRFDelay, [this] { rfDelayExit(); }, showByte(edtRFDelay, PagerField::rfDelay));
    whole(
        edtPriorityScanF1, [this] { priorityScanF1Exit(); }, [this] { showPriorityScanF1(); });
    whole(
        edtNoiseLimit, [this] { noiseLimitExit(); },
        showByte(edtNoiseLimit, PagerField::noiseLimit));
    // Row 0 and row 1 map to battery save 1 and 2. Both tone durations and both tone limits share
    // `showToneTiming` as their redraw.
    for (int r = 0; r < 2; ++r) {
        const auto i = static_cast<std::size_t>(r);
        whole(
            edtBS_Period[i], [this, r] { batterySaveExit(r); },
            showByte(edtBS_Period[i],
                     r == 0 ? PagerField::batterySave1 : PagerField::batterySave2));
        whole(
            edtToneDur[i], [this, r] { toneDurationExit(r); }, [this] { showToneTiming(); });
        whole(
            edtToneLimit[i], [this, r] { toneLimitExit(r); }, [this] { showToneTiming(); });
    }
    for (VoltageGroup group : {VoltageGroup::Wb, VoltageGroup::Nb})
        for (VoltageRole role :
             {VoltageRole::SpeakerOn, VoltageRole::SpeakerOff, VoltageRole::Rssi}) {
            QLineEdit* field = voltageField(group, role);
            FieldEvents& events = FieldEvents::on(field, this);
            events.onEnter = [field] { field->clear(); };
            events.onExit = [this, group, role] { voltageExit(group, role); };
            events.onKey = [this, group, role](QKeyEvent* e) { return voltageKey(group, role, e); };
            events.onShowStored = [this, field, group, role] {
                field->setText(voltageText(image_.byte(voltageOffset(group, role))));
            };
        }
}

void SystemPage::focusSink() {
    moveFocus(focusSink_);
}

// --- key filters --------------------------------------------------------------------------------

bool SystemPage::integerKey(QKeyEvent* event) {
    // Shares the whole-number key rule, which is given `focusSink_` as well.
    return integerFieldKey(event, focusSink_);
}

bool SystemPage::voltageKey(VoltageGroup group, VoltageRole role, QKeyEvent* event) {
    if (isEnterKey(event)) {
        // The check runs at once and ends the entry; the focus stays in the field. Leaving it
        // afterwards checks nothing more: the text shown then is a stored code's voltage, which
        // typed would give the code below it (0.77 stands for code 66, typed it stores 65).
        FieldEvents::of(voltageField(group, role))->exitNow();
        return true;
    }
    // A key that types no character is let through (false). A typed character is refused (true)
    // unless `twoDecimalKeyPasses` accepts it against the field's current text.
    const QChar key = typedCharacter(event);
    if (key.isNull())
        return false;
    return !twoDecimalKeyPasses(voltageField(group, role)->text(), key);
}

// --- whole-number fields ------------------------------------------------------------------------

std::optional<int> SystemPage::typedNumber(QLineEdit* field, int low, int high,
                                           const QString& message) {
    // A number too long to convert, like a pasted word, is outside every range: the field's own
    // range message refuses it.
    const auto value = wholeNumberIn(field->text(), low, high);
    // On refusal, the function warns, keeps the typed text and returns the focus to the field.
    // Callers then return false without storing. For example, with range 0..255, "300" is refused
    // here and "255" yields 255.
    if (!value) {
        warn(message);
        giveFocusBack(field);
    }
    return value;
}

// Empty stores nothing. OutOfRange warns and returns early, keeping the typed text. BadInterval
// warns, stores nothing and still redraws. Accepted stores the byte. The result is false for
// OutOfRange and BadInterval and true otherwise.
bool SystemPage::decoderResetExit() {
    const DecoderResetEntry entry = checkDecoderReset(edtDecorderReset->text());
    using Outcome = DecoderResetEntry::Outcome;
    switch (entry.outcome) {
    case Outcome::Empty:
        break;
    case Outcome::OutOfRange:
        warn(kDecoderResetRangeMessage);
        giveFocusBack(edtDecorderReset);
        return false;
    case Outcome::BadInterval:
        warn(kHalfSecondMessage);
        break;
    case Outcome::Accepted:
        image_.setByte(PagerField::decoderReset, entry.byte);
        break;
    }
    // Shows the stored byte in the page's own form, not the typed text.
    edtDecorderReset->setText(decoderResetText(image_.byte(PagerField::decoderReset)));
    return entry.outcome != Outcome::BadInterval;
}

// An empty field redraws the stored byte and succeeds. A number outside 0..255 is refused.
// Anything else is stored and redrawn from the image.
bool SystemPage::rfDelayExit() {
    if (!isEmpty(edtRFDelay)) {
        const auto value = typedNumber(edtRFDelay, 0, 255, kByteRangeMessage);
        if (!value)
            return false;
        image_.setByte(PagerField::rfDelay, static_cast<std::uint8_t>(*value));
    }
    edtRFDelay->setText(QString::number(image_.byte(PagerField::rfDelay)));
    return true;
}

// Same rule as the RF delay, for the noise limit byte.
bool SystemPage::noiseLimitExit() {
    if (!isEmpty(edtNoiseLimit)) {
        const auto value = typedNumber(edtNoiseLimit, 0, 255, kByteRangeMessage);
        if (!value)
            return false;
        image_.setByte(PagerField::noiseLimit, static_cast<std::uint8_t>(*value));
    }
    edtNoiseLimit->setText(QString::number(image_.byte(PagerField::noiseLimit)));
    return true;
}

bool SystemPage::priorityScanF1Exit() {
    if (isEmpty(edtPriorityScanF1)) {
        showPriorityScanF1();
        return true;
    }
    // Range 1..255, so 0 is refused. Below, battery save 2's text goes through `toInt`, which
    // turns text that is no number into 0.
    const auto count = typedNumber(edtPriorityScanF1, 1, 255, kPriorityScanRangeMessage);
    if (!count)
        return false;
    // The other field's shown number; it is never in entry while this one is left.
    if (!priorityScanFits(*count, edtBS_Period[1]->text().toInt())) {
        warn(kPriorityScanRuleMessage);
        giveFocusBack(edtPriorityScanF1);
        return false;
    }
    // Stored, redrawn and reported to the context only once both the range check and the rule
    // check pass.
    image_.setByte(PagerField::priorityScanF1, static_cast<std::uint8_t>(*count));
    showPriorityScanF1();
    context_.priorityScanValuesChanged();
    return true;
}

// Row 0 stores any byte from 0 to 255. Row 1 must also satisfy the priority-scan rule against the
// count shown in that field. Either row reports `priorityScanValuesChanged` after storing, while
// an empty field only redraws its stored byte and reports nothing.
bool SystemPage::batterySaveExit(int row) {
    QLineEdit* field = edtBS_Period[static_cast<std::size_t>(row)];
    const int offset = row == 0 ? PagerField::batterySave1 : PagerField::batterySave2;
    if (isEmpty(field)) {
        field->setText(QString::number(image_.byte(offset)));
        return true;
    }
    const auto value = typedNumber(field, 0, 255, kByteRangeMessage);
    if (!value)
        return false;
    if (row == 1 && !priorityScanFits(edtPriorityScanF1->text().toInt(), *value)) {
        warn(kPriorityScanRuleMessage);
        giveFocusBack(field);
        return false;
    }
    image_.setByte(offset, static_cast<std::uint8_t>(*value));
    // Redraws the accepted value as a plain decimal.
    field->setText(QString::number(*value));
    context_.priorityScanValuesChanged();
    return true;
}

// Accepts 0..65535 and stores it as a 16-bit word. Row 1 also copies the low byte to an offset
// chosen by the selected tone system. For example, 300 is 0x012C, so the word 300 is stored and
// the copy gets 0x2C, which is 44.
bool SystemPage::toneDurationExit(int row) {
    QLineEdit* field = edtToneDur[static_cast<std::size_t>(row)];
    if (isEmpty(field)) {
        showToneTiming();
        return true;
    }
    const auto value = typedNumber(field, 0, 0xFFFF, kToneTimingRangeMessage);
    if (!value)
        return false;
    image_.setWord16(toneDurationOffset(row), static_cast<std::uint16_t>(*value));
    if (row == 1)
        image_.setByte(tone2DurationCopyOffset(context_.selectedToneSystem()),
                       static_cast<std::uint8_t>(*value & 0xFF));
    field->setText(QString::number(*value));
    return true;
}

// Like the durations, but without a byte copy.
bool SystemPage::toneLimitExit(int row) {
    QLineEdit* field = edtToneLimit[static_cast<std::size_t>(row)];
    if (isEmpty(field)) {
        showToneTiming();
        return true;
    }
    const auto value = typedNumber(field, 0, 0xFFFF, kToneTimingRangeMessage);
    if (!value)
        return false;
    image_.setWord16(toneLimitOffset(row), static_cast<std::uint16_t>(*value));
    field->setText(QString::number(*value));
    return true;
}

// --- voltage fields -----------------------------------------------------------------------------

QLineEdit* SystemPage::voltageField(VoltageGroup group, VoltageRole role) const {
    // SpeakerOn maps to `edtRSSI`/`edtNB_RSSI`, SpeakerOff to `edtRSSI2`/`edtNB_RSSI2`, and Rssi
    // to `edtSSI`/`edtNB_SSI`.
    const bool wb = group == VoltageGroup::Wb;
    switch (role) {
    case VoltageRole::SpeakerOn:
        return wb ? edtRSSI : edtNB_RSSI;
    case VoltageRole::SpeakerOff:
        return wb ? edtRSSI2 : edtNB_RSSI2;
    case VoltageRole::Rssi:
        return wb ? edtSSI : edtNB_SSI;
    }
    // Reached only by a role outside the three enumerators.
    return nullptr;
}

int SystemPage::voltageOffset(VoltageGroup group, VoltageRole role) const {
    const bool wb = group == VoltageGroup::Wb;
    switch (role) {
    case VoltageRole::SpeakerOn:
        return wb ? PagerField::wbSpeakerOn : PagerField::nbSpeakerOn;
    case VoltageRole::SpeakerOff:
        return wb ? PagerField::wbSpeakerOff : PagerField::nbSpeakerOff;
    case VoltageRole::Rssi:
        return wb ? PagerField::wbRssi : PagerField::nbRssi;
    }
    // Reached only by a role outside the three enumerators.
    return PagerField::wbRssi;
}

// Reads the three texts on screen, not the image, so each check compares against what the user
// currently sees.
VoltageGroupShown SystemPage::shownVoltages(VoltageGroup group) const {
    // A field that shows no number counts as 0 V.
    auto shown = [&](VoltageRole role) {
        return hundredthsOf(voltageField(group, role)->text()).value_or(0);
    };
    return {shown(VoltageRole::SpeakerOn), shown(VoltageRole::SpeakerOff),
            shown(VoltageRole::Rssi)};
}

bool SystemPage::voltageExit(VoltageGroup group, VoltageRole role) {
    QLineEdit* field = voltageField(group, role);
    const int offset = voltageOffset(group, role);
    // Read before the check, so it includes this field's typed text and the shown RSSI used for
    // the squelch level below.
    const VoltageGroupShown shown = shownVoltages(group);
    const VoltageEntry entry = checkVoltage(group, role, field->text(), shown);
    using Outcome = VoltageEntry::Outcome;
    switch (entry.outcome) {
    case Outcome::Empty:
        // After an empty speaker-on or speaker-off entry, the focus goes to the sink. An empty
        // RSSI entry leaves the focus where it is.
        field->setText(voltageText(image_.byte(offset)));
        if (role != VoltageRole::Rssi)
            focusSink();
        return true;
    case Outcome::Refused:
        // The field shows the check's own text, which need not be the typed one.
        field->setText(entry.shownText);
        warn(entry.message);
        giveFocusBack(field);
        return false;
    case Outcome::Accepted:
        field->setText(entry.shownText);
        image_.setByte(offset, entry.code);
        break;
    }
    // Only an accepted value gets this far. The level is derived from the RSSI value read before
    // the check, and a negative level shows nothing.
    if (role == VoltageRole::SpeakerOn) {
        const int level = squelchLevelOfSpeakerOn(shown.rssi);
        if (level >= 0)
            context_.showSquelchLevel(group, level);
    }
    return true;
}

QString SystemPage::speakerOnText(VoltageGroup group) const {
    return voltageField(group, VoltageRole::SpeakerOn)->text();
}

// Sets only the texts and stores nothing in `image_`.
void SystemPage::showSpeakerPair(VoltageGroup group, const QString& speakerOn,
                                 const QString& speakerOff) {
    voltageField(group, VoltageRole::SpeakerOn)->setText(speakerOn);
    voltageField(group, VoltageRole::SpeakerOff)->setText(speakerOff);
}

} // namespace kz
