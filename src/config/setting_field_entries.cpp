// The edit fields of the Setting page: Delay Time, Carrier OFF Delay and the alert tonalities,
// with their key filters.
#include "setting_page_entries.h"

#include "alert_tonality.h"
#include "configuration_core.h"
#include "entry_handlers.h"
#include "field_keys.h"
#include "message_service.h"
#include "pager_image.h"
#include "program_identity.h"
#include "setting_keys.h"
#include "setting_rules.h"

namespace kz::core {

void SettingPageEntries::addFields() {
    // A refused text stays in the field, which gets the focus back; where it cannot take it,
    // `showStored` shows the stored value again.
    Form& form = core_.form();
    // The pointer stays valid because form controls live as long as the form; the handlers
    // registered next reach the field through it.
    edtDelay = &form.text(QStringLiteral("edtDelay"));
    core_.on(QStringLiteral("edtDelay"),
             fieldHandlers([this] { delayExit(); }, [this] { showDelay(); },
                           [this](QChar key) { return delayKey(key); }));
    edtSquelch = &form.text(QStringLiteral("edtSquelch"));
    // Carrier OFF Delay uses the plain whole-number filter, so any non-digit, backspace included,
    // warns and is swallowed.
    core_.on(QStringLiteral("edtSquelch"),
             fieldHandlers([this] { squelchExit(); }, [this] { showCarrierOffDelay(); },
                           wholeNumberKeySwallowed));
}

void SettingPageEntries::addTonalities() {
    // Creates one field per tonality. For example, t = 2 gives edtTonality2, and each handler
    // captures t by value so it keeps its own index.
    for (int t = 0; t < kTonalityCount; ++t) {
        const QString name = QStringLiteral("edtTonality%1").arg(t);
        Control& field = core_.form().text(name);
        edtTonality[static_cast<std::size_t>(t)] = &field;
        core_.on(name, fieldHandlers([this, t] { tonalityExit(t); },
                                     [this, &field, t] {
                                         // The show handler refreshes only this field from its own
                                         // 16-bit word and leaves the timer bytes alone, unlike
                                         // showTonalities.
                                         field.text =
                                             tonalityText(core_.image().word16(tonalityOffset(t)));
                                     },
                                     [this, t](QChar key) { return tonalityKey(t, key); }));
    }
}

// --- key filters --------------------------------------------------------------------------------

bool SettingPageEntries::delayKey(QChar key) {
    // Delay Time allows one decimal, judged against the field's whole text.
    return decimalKeySwallowed(*edtDelay, key, oneDecimalKeyPasses);
}

bool SettingPageEntries::tonalityKey(int t, QChar key) {
    // The tonalities allow three decimals, judged the same way.
    return decimalKeySwallowed(*edtTonality[static_cast<std::size_t>(t)], key,
                               threeDecimalKeyPasses);
}

// --- Delay Time ---------------------------------------------------------------------------------

void SettingPageEntries::showDelay() {
    edtDelay->text = delayText(core_.image().byte(PagerField::resetDelay));
}

bool SettingPageEntries::delayExit() {
    // checkDelay classifies the typed text, and only Accepted writes the image.
    const DelayEntry entry = checkDelay(edtDelay->text);
    using Outcome = DelayEntry::Outcome;
    switch (entry.outcome) {
    case Outcome::Empty:
        // With nothing typed, the stored delay is shown again and the image is unchanged.
        showDelay();
        return true;
    case Outcome::OutOfRange:
        // The refused text stays, and returning false keeps the field from being left.
        warn(kDelayRangeMessage);
        core_.focus().back(QStringLiteral("edtDelay"));
        return false;
    case Outcome::BadInterval:
        // A bad interval warns, but the field is left with the stored value shown instead of the
        // typed one.
        warn(kDelayIntervalMessage);
        showDelay();
        return true;
    case Outcome::Accepted:
        // Shows the text the check produced and stores its byte.
        edtDelay->text = entry.shownText;
        core_.image().setByte(PagerField::resetDelay, entry.byte);
        return true;
    }
    return true;
}

// --- Carrier OFF Delay --------------------------------------------------------------------------

void SettingPageEntries::showCarrierOffDelay() {
    edtSquelch->text = QString::number(core_.image().byte(PagerField::carrierOffDelay));
}

bool SettingPageEntries::squelchExit() {
    if (edtSquelch->text.trimmed().isEmpty()) {
        showCarrierOffDelay();
        return true;
    }
    // Gives no value when the typed text does not make a byte.
    const auto value = byteOfTypedNumber(edtSquelch->text);
    if (!value) {
        warn(kByteRangeMessage);
        core_.focus().back(QStringLiteral("edtSquelch"));
        return false;
    }
    core_.image().setByte(PagerField::carrierOffDelay, *value);
    return true;
}

// --- alert tonalities ---------------------------------------------------------------------------

void SettingPageEntries::showTonalities() {
    TPagerImage& image = core_.image();
    // Runs on show and after each accepted or emptied tonality, so every timer pair is rebuilt
    // from the stored frequencies.
    for (int t = 0; t < kTonalityCount; ++t) {
        const int hz = image.word16(tonalityOffset(t));
        edtTonality[static_cast<std::size_t>(t)]->text = tonalityText(hz);
        // A frequency the pager cannot make keeps the timer it has: there is no prescaler for
        // it, and 0 Hz has no reload at all.
        if (const auto timer = tonalityTimerOf(hz)) {
            // Each timer takes two bytes: its code at the timer offset, then its reload value at
            // the next byte.
            image.setByte(tonalityTimerOffset(t), timer->code);
            image.setByte(tonalityTimerOffset(t) + 1, timer->reload);
        }
    }
}

bool SettingPageEntries::tonalityExit(int t) {
    Control& field = *edtTonality[static_cast<std::size_t>(t)];
    const TonalityEntry entry = checkTonality(field.text);
    using Outcome = TonalityEntry::Outcome;
    switch (entry.outcome) {
    case Outcome::Empty:
        // Empty text shows the stored tonalities again and rebuilds their timers without storing
        // anything typed.
        showTonalities();
        return true;
    case Outcome::OutOfRange:
        // Unlike Delay Time, the refused text is replaced by the check's shown text before the
        // focus goes back.
        field.text = entry.shownText;
        // Shown with the program's title, no icon and only an OK button.
        messages().show({QString::fromStdString(programTitle()),
                         kTonalityRangeMessage,
                         MessageIcon::None,
                         MessageButtons::Ok,
                         {}});
        core_.focus().back(QStringLiteral("edtTonality%1").arg(t));
        return false;
    case Outcome::Accepted:
        field.text = entry.shownText;
        // The accepted frequency is stored as a 16-bit word; the next call then shows it and
        // derives its timer bytes.
        core_.image().setWord16(tonalityOffset(t), static_cast<std::uint16_t>(entry.hz));
        showTonalities();
        return true;
    }
    return true;
}

} // namespace kz::core
