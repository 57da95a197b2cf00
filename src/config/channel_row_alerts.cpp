// The alert pattern and alert time of the call rows.
#include "channel_row_entries.h"

#include "alert_pattern.h"
#include "alert_time.h"
#include "configuration_core.h"
#include "entry_keys.h"
#include "message_service.h"

namespace kz::core {

namespace {

// The alert time field and its unit label are shown or hidden together; the STD/fixed list itself
// is left as it is.
void setAlertTimeShown(CallRowControls& r, bool shown) {
    r.alertTime->visible = shown;
    r.alertTimeUnit->visible = shown;
}

} // namespace

// --- alert pattern ---------------------------------------------------------------------------

bool ChannelRowEntries::patternKey(CallFamily family, int n, QChar typed) {
    Control& field = *row(family, n).pattern;
    switch (kz::patternKey(field.text, typed)) {
    case PatternKey::Pass:
        // Backspace returns false, so the core's key() drops the last character. Every other
        // passing key is appended here in upper case and reported as swallowed, so the field never
        // adds the original character too.
        if (typed == kBackspaceKey)
            return false;
        // Patterns are shown and stored in upper case.
        field.text += typed.toUpper();
        return true;
    // A key typed into a full pattern is dropped without a message.
    case PatternKey::SwallowFull:
        // On F2 a full pattern also ends the entry.
        if (c_.channel == Channel::F2)
            core_.focus().toSink();
        return true;
    case PatternKey::SwallowRefuse:
        messages().show(
            {kPatternKeyTitle, kPatternKeyMessage, MessageIcon::Error, MessageButtons::Ok, {}});
        return true;
    }
    return true;
}

// Empty text stores nothing and shows the stored patterns of the whole family again. Otherwise the
// encoded form replaces the typed text and its four bytes go into the image.
void ChannelRowEntries::patternExit(CallFamily family, int n) {
    Control& field = *row(family, n).pattern;
    const QString typed = field.text.trimmed();
    if (typed.isEmpty()) {
        showPatterns(family);
        return;
    }
    const EncodedAlertPattern pattern = encodeAlertPattern(typed);
    field.text = pattern.text;
    // Each row owns four consecutive bytes starting at this offset.
    const int offset = patternOffset(c_.channel, family, n);
    for (int i = 0; i < 4; ++i)
        core_.image().setByte(offset + i, pattern.bytes[static_cast<std::size_t>(i)]);
}

void ChannelRowEntries::showPatterns(CallFamily family) {
    for (int n = 0; n < rowCount(family); ++n) {
        // Reads the same four bytes that patternExit writes.
        const auto bytes = core_.image().block(patternOffset(c_.channel, family, n), 4);
        row(family, n).pattern->text =
            decodeAlertPattern(std::span<const std::uint8_t, 4>(bytes.data(), 4));
    }
}

// --- alert time ------------------------------------------------------------------------------

void ChannelRowEntries::alertTimeListClick(CallFamily family, int n) {
    CallRowControls& r = row(family, n);
    // List position 1 means a fixed time; position 0 (STD) is stored as 0.
    const bool fixed = r.alertTimeList->position == 1;
    setAlertTimeShown(r, fixed);
    // Switching to fixed presets the default time; switching to STD writes 0, which showAlertTimes
    // reads back as STD.
    r.alertTime->text = fixed ? alertTimeText(kDefaultFixedAlertTime) : QStringLiteral("0");
    core_.image().setByte(alertTimeOffset(c_.channel, family, n),
                          fixed ? kDefaultFixedAlertTime : 0);
}

bool ChannelRowEntries::alertTimeKey(CallFamily family, int n, QChar typed) {
    // decimalKeyPasses tells whether the key is allowed, so it is negated: a key filter returns
    // true when it swallows the key.
    return !decimalKeyPasses(row(family, n).alertTime->text, typed);
}

bool ChannelRowEntries::alertTimeExit(CallFamily family, int n) {
    CallRowControls& r = row(family, n);
    const bool fixed = r.alertTimeList->position == 1;
    const AlertTimeEntry entry = checkAlertTime(r.alertTime->text, fixed);
    using Outcome = AlertTimeEntry::Outcome;
    switch (entry.outcome) {
    // Nothing was typed, so nothing is stored; the family shows its stored times again.
    case Outcome::Empty:
        showAlertTimes(family);
        return true;
    // The stored byte is untouched, and the focus is asked back into this row's field. Returning
    // false keeps Enter from ending the entry.
    case Outcome::OutOfRange:
        warn(kAlertTimeRangeMessage);
        core_.focus().back(callRowNames(c_.channel, family, n).alertTime);
        return false;
    // Nothing is stored. After the warning, the family is shown from the image again, which
    // replaces this text with the stored time, or hides the field under STD when the stored byte
    // is 0.
    case Outcome::BadInterval:
        r.alertTime->text = entry.shownText;
        warn(kAlertTimeIntervalMessage);
        showAlertTimes(family);
        return true;
    case Outcome::Accepted:
        r.alertTime->text = entry.shownText;
        core_.image().setByte(alertTimeOffset(c_.channel, family, n), entry.byte);
        return true;
    }
    return true;
}

void ChannelRowEntries::showAlertTimes(CallFamily family) {
    for (int n = 0; n < rowCount(family); ++n) {
        CallRowControls& r = row(family, n);
        const std::uint8_t time = core_.image().byte(alertTimeOffset(c_.channel, family, n));
        // A nonzero byte is a fixed time; zero is STD.
        if (time != 0) {
            r.alertTimeList->position = 1;
            r.alertTime->text = alertTimeText(time);
            setAlertTimeShown(r, true);
        } else {
            // The field keeps its text; it is hidden under STD.
            setAlertTimeShown(r, false);
            r.alertTimeList->position = 0;
        }
    }
}

} // namespace kz::core
