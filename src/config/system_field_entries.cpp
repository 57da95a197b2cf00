// The exit checks and key filters of the System page's fields.
#include "system_page_entries.h"

#include "configuration_core.h"
#include "entry_handlers.h"
#include "field_keys.h"
#include "message_service.h"
#include "pager_fields.h"
#include "pager_image.h"
#include "setting_keys.h"
#include "setting_rules.h"

#include <functional>

namespace kz::core {

namespace {

// A field holding only spaces counts as empty. Each exit check below then writes nothing and shows
// the stored value again.
bool isEmpty(const Control& field) {
    return field.text.trimmed().isEmpty();
}

} // namespace

void SystemPageEntries::addWholeNumberFields() {
    // A refused text stays in the field, which gets the focus back; where it cannot take it (the
    // user went to another page), `showStored` shows the stored value again.
    const auto whole = [this](const QString& name, std::function<void()> exit,
                              std::function<void()> showStored) -> Control* {
        // Every whole-number field filters its keys with wholeNumberKeySwallowed. The exit check
        // and the show-stored step come from the caller.
        Control* field = &core_.form().text(name);
        core_.on(name,
                 fieldHandlers(std::move(exit), std::move(showStored), wholeNumberKeySwallowed));
        return field;
    };
    // The field is looked up by name each time the step runs, not when the step is built.
    const auto showStoredByte = [this](const QString& name, int offset) {
        return [this, name, offset] { showByte(core_.control(name), offset); };
    };
    edtDecorderReset = whole(
        QStringLiteral("edtDecorderReset"), [this] { decoderResetExit(); },
        [this] {
            // The decoder reset value is shown through decoderResetText rather than as its plain
            // byte.
            edtDecorderReset->text = decoderResetText(core_.image().byte(PagerField::decoderReset));
        });
    edtRFDelay = whole(
        QStringLiteral("edtRFDelay"), [this] { rfDelayExit(); },
        showStoredByte(QStringLiteral("edtRFDelay"), PagerField::rfDelay));
    edtPriorityScanF1 = whole(
        QStringLiteral("edtPriorityScanF1"), [this] { priorityScanF1Exit(); },
        [this] { showPriorityScanF1(); });
    edtNoiseLimit = whole(
        QStringLiteral("edtNoiseLimit"), [this] { noiseLimitExit(); },
        showStoredByte(QStringLiteral("edtNoiseLimit"), PagerField::noiseLimit));
    // Row 0 edits Battery Save1 and row 1 edits Battery Save2 (fields edtBS_Period0 and
    // edtBS_Period1). Both tone rows show their stored values through showToneTiming.
    for (int r = 0; r < 2; ++r) {
        const auto i = static_cast<std::size_t>(r);
        const QString period = QStringLiteral("edtBS_Period%1").arg(r);
        edtBS_Period[i] = whole(
            period, [this, r] { batterySaveExit(r); },
            showStoredByte(period, r == 0 ? PagerField::batterySave1 : PagerField::batterySave2));
        edtToneDur[i] = whole(
            QStringLiteral("edtToneDur%1").arg(r), [this, r] { toneDurationExit(r); },
            [this] { showToneTiming(); });
        edtToneLimit[i] = whole(
            QStringLiteral("edtToneLimit%1").arg(r), [this, r] { toneLimitExit(r); },
            [this] { showToneTiming(); });
    }
}

void SystemPageEntries::addVoltageFields() {
    for (VoltageGroup group : {VoltageGroup::Wb, VoltageGroup::Nb})
        for (VoltageRole role :
             {VoltageRole::SpeakerOn, VoltageRole::SpeakerOff, VoltageRole::Rssi}) {
            const QString name = voltageFieldName(group, role);
            Control& field = core_.form().text(name);
            // Only the user's typing reaches the exit check, never a shown value: the text shown
            // is a stored code's voltage, which typed would give the code below it (0.77 stands
            // for code 66, typed it stores 65). So Enter runs the check once and ends the entry.
            core_.on(name, fieldHandlers([this, group, role] { voltageExit(group, role); },
                                         [this, &field, group, role] {
                                             field.text = voltageText(
                                                 core_.image().byte(voltageOffset(group, role)));
                                         },
                                         [this, group, role](QChar key) {
                                             return voltageKey(group, role, key);
                                         }));
        }
}

// --- key filters --------------------------------------------------------------------------------

bool SystemPageEntries::voltageKey(VoltageGroup group, VoltageRole role, QChar key) {
    return decimalKeySwallowed(voltageField(group, role), key, twoDecimalKeyPasses);
}

// --- whole-number fields ------------------------------------------------------------------------

std::optional<int> SystemPageEntries::typedNumber(const QString& name, int low, int high,
                                                  const QString& message) {
    // A number too long to convert, like a pasted word, is outside every range: the field's own
    // range message refuses it.
    const auto value = wholeNumberIn(core_.control(name).text, low, high);
    if (!value) {
        warn(message);
        core_.focus().back(name);
    }
    return value;
}

bool SystemPageEntries::decoderResetExit() {
    // An out-of-range value keeps the typed text and takes focus back. A bad interval shows the
    // half-second message but puts the stored value back without taking focus. An accepted value
    // is stored and then shown in decoderResetText's form, which need not match what was typed.
    const DecoderResetEntry entry = checkDecoderReset(edtDecorderReset->text);
    using Outcome = DecoderResetEntry::Outcome;
    switch (entry.outcome) {
    case Outcome::Empty:
        break;
    case Outcome::OutOfRange:
        warn(kDecoderResetRangeMessage);
        core_.focus().back(QStringLiteral("edtDecorderReset"));
        return false;
    case Outcome::BadInterval:
        warn(kHalfSecondMessage);
        break;
    case Outcome::Accepted:
        core_.image().setByte(PagerField::decoderReset, entry.byte);
        break;
    }
    edtDecorderReset->text = decoderResetText(core_.image().byte(PagerField::decoderReset));
    return entry.outcome != Outcome::BadInterval;
}

bool SystemPageEntries::rfDelayExit() {
    // Nothing is stored for an empty field. Either way, the field ends by showing the stored byte.
    if (!isEmpty(*edtRFDelay)) {
        const auto value = typedNumber(QStringLiteral("edtRFDelay"), 0, 255, kByteRangeMessage);
        if (!value)
            return false;
        core_.image().setByte(PagerField::rfDelay, static_cast<std::uint8_t>(*value));
    }
    showByte(*edtRFDelay, PagerField::rfDelay);
    return true;
}

bool SystemPageEntries::noiseLimitExit() {
    if (!isEmpty(*edtNoiseLimit)) {
        const auto value = typedNumber(QStringLiteral("edtNoiseLimit"), 0, 255, kByteRangeMessage);
        if (!value)
            return false;
        core_.image().setByte(PagerField::noiseLimit, static_cast<std::uint8_t>(*value));
    }
    showByte(*edtNoiseLimit, PagerField::noiseLimit);
    return true;
}

bool SystemPageEntries::priorityScanF1Exit() {
    const QString name = QStringLiteral("edtPriorityScanF1");
    if (isEmpty(*edtPriorityScanF1)) {
        showPriorityScanF1();
        return true;
    }
    // The priority-scan count must be 1..255, unlike the 0..255 byte fields. It is then checked
    // against Battery Save2.
    const auto count = typedNumber(name, 1, 255, kPriorityScanRangeMessage);
    if (!count)
        return false;
    // The other field's shown number; it is never in entry while this one is left.
    if (!priorityScanFits(*count, edtBS_Period[1]->text.toInt())) {
        warn(kPriorityScanRuleMessage);
        core_.focus().back(name);
        return false;
    }
    core_.image().setByte(PagerField::priorityScanF1, static_cast<std::uint8_t>(*count));
    showPriorityScanF1();
    // The count is stored only after both the range check and the rule pass, and only then is the
    // rest of the core told.
    context_.priorityScanValuesChanged();
    return true;
}

bool SystemPageEntries::batterySaveExit(int row) {
    const QString name = QStringLiteral("edtBS_Period%1").arg(row);
    Control& field = *edtBS_Period[static_cast<std::size_t>(row)];
    const int offset = row == 0 ? PagerField::batterySave1 : PagerField::batterySave2;
    if (isEmpty(field)) {
        showByte(field, offset);
        return true;
    }
    const auto value = typedNumber(name, 0, 255, kByteRangeMessage);
    if (!value)
        return false;
    // Only the Battery Save2 row is bound to the priority-scan rule, and it uses the count the
    // Priority ScanF1 field now shows.
    if (row == 1 && !priorityScanFits(edtPriorityScanF1->text.toInt(), *value)) {
        warn(kPriorityScanRuleMessage);
        core_.focus().back(name);
        return false;
    }
    core_.image().setByte(offset, static_cast<std::uint8_t>(*value));
    // The field shows the number as converted, so a typed "007" is shown as "7".
    field.text = QString::number(*value);
    context_.priorityScanValuesChanged();
    return true;
}

bool SystemPageEntries::toneDurationExit(int row) {
    const QString name = QStringLiteral("edtToneDur%1").arg(row);
    Control& field = *edtToneDur[static_cast<std::size_t>(row)];
    if (isEmpty(field)) {
        showToneTiming();
        return true;
    }
    // Tone timings are 16-bit words, 0..65535.
    const auto value = typedNumber(name, 0, 0xFFFF, kToneTimingRangeMessage);
    if (!value)
        return false;
    TPagerImage& image = core_.image();
    image.setWord16(toneDurationOffset(row), static_cast<std::uint16_t>(*value));
    // Row 1 also writes the low byte of the duration at an offset chosen by the selected tone
    // system. For example, 300 (0x12C) puts 0x2C, which is 44, there.
    if (row == 1)
        image.setByte(tone2DurationCopyOffset(context_.selectedToneSystem()),
                      static_cast<std::uint8_t>(*value & 0xFF));
    field.text = QString::number(*value);
    return true;
}

bool SystemPageEntries::toneLimitExit(int row) {
    const QString name = QStringLiteral("edtToneLimit%1").arg(row);
    Control& field = *edtToneLimit[static_cast<std::size_t>(row)];
    if (isEmpty(field)) {
        showToneTiming();
        return true;
    }
    const auto value = typedNumber(name, 0, 0xFFFF, kToneTimingRangeMessage);
    if (!value)
        return false;
    core_.image().setWord16(toneLimitOffset(row), static_cast<std::uint16_t>(*value));
    field.text = QString::number(*value);
    return true;
}

// --- voltage fields -----------------------------------------------------------------------------

QString SystemPageEntries::voltageFieldName(VoltageGroup group, VoltageRole role) {
    const bool wb = group == VoltageGroup::Wb;
    switch (role) {
    case VoltageRole::SpeakerOn:
        return wb ? QStringLiteral("edtRSSI") : QStringLiteral("edtNB_RSSI");
    case VoltageRole::SpeakerOff:
        return wb ? QStringLiteral("edtRSSI2") : QStringLiteral("edtNB_RSSI2");
    case VoltageRole::Rssi:
        return wb ? QStringLiteral("edtSSI") : QStringLiteral("edtNB_SSI");
    }
    return {};
}

Control& SystemPageEntries::voltageField(VoltageGroup group, VoltageRole role) const {
    return core_.control(voltageFieldName(group, role));
}

int SystemPageEntries::voltageOffset(VoltageGroup group, VoltageRole role) {
    const bool wb = group == VoltageGroup::Wb;
    switch (role) {
    case VoltageRole::SpeakerOn:
        return wb ? PagerField::wbSpeakerOn : PagerField::nbSpeakerOn;
    case VoltageRole::SpeakerOff:
        return wb ? PagerField::wbSpeakerOff : PagerField::nbSpeakerOff;
    case VoltageRole::Rssi:
        return wb ? PagerField::wbRssi : PagerField::nbRssi;
    }
    return PagerField::wbRssi;
}

// The voltage check gets all three fields of the group as they are shown, including the one being
// left, as typed.
VoltageGroupShown SystemPageEntries::shownVoltages(VoltageGroup group) const {
    // A field that shows no number counts as 0 V.
    auto shown = [&](VoltageRole role) {
        return hundredthsOf(voltageField(group, role).text).value_or(0);
    };
    return {shown(VoltageRole::SpeakerOn), shown(VoltageRole::SpeakerOff),
            shown(VoltageRole::Rssi)};
}

bool SystemPageEntries::voltageExit(VoltageGroup group, VoltageRole role) {
    Control& field = voltageField(group, role);
    const int offset = voltageOffset(group, role);
    // The shown values are taken before this field's text is rewritten below.
    const VoltageGroupShown shown = shownVoltages(group);
    const VoltageEntry entry = checkVoltage(group, role, field.text, shown);
    using Outcome = VoltageEntry::Outcome;
    switch (entry.outcome) {
    case Outcome::Empty:
        field.text = voltageText(core_.image().byte(offset));
        // An empty speaker-on or speaker-off field hands focus to the sink; an empty RSSI field
        // keeps it.
        if (role != VoltageRole::Rssi)
            core_.focus().toSink();
        return true;
    case Outcome::Refused:
        field.text = entry.shownText;
        warn(entry.message);
        core_.focus().back(voltageFieldName(group, role));
        return false;
    case Outcome::Accepted:
        field.text = entry.shownText;
        core_.image().setByte(offset, entry.code);
        break;
    }
    // This is reached only for an accepted entry. A new speaker-on value shows the squelch level
    // derived from the group's RSSI field. A negative level shows nothing.
    if (role == VoltageRole::SpeakerOn) {
        const int level = squelchLevelOfSpeakerOn(shown.rssi);
        if (level >= 0)
            context_.showSquelchLevel(group, level);
    }
    return true;
}

} // namespace kz::core
