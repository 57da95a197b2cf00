// The channel blocks: frequency, channel step and synthesizer words, and the call rows (tones
// and their codes, enables, switch duties, patterns, tone types, alert times and priorities).
#include "alert_pattern.h"
#include "alert_time.h"
#include "field_decoding.h"
#include "list_items.h"
#include "pager_fields.h"
#include "synthesizer.h"
#include "tone_code.h"
#include "tone_system.h"

#include <algorithm>

namespace kz::listing {

namespace {

// --- channel frequency -----------------------------------------------------------------------

Decoder frequencyDigits() {
    // Reads kFrequencyDigits bytes starting at the field's offset, turns those digits into
    // frequency text and appends the unit, which counts in steps of 100 Hz.
    return valueOf([](const ImageContext& c, const FieldRef& f) {
        return frequencyTextOfDigits(
                   c.image.block(f.offset, kFrequencyDigits).first<kFrequencyDigits>()) +
               QStringLiteral(" x 100 Hz");
    });
}

// `pllR` is the offset of the same channel's R word. When that word forces the narrow step, the
// first step item is shown, whatever the stored code says. Otherwise the code byte is mapped to
// its position in the step list.
Decoder stepCode(int pllR) {
    return byteValue([pllR](const ImageContext& c, std::uint8_t code) {
        // Loading an image whose R word asks for the 2.5 kHz reference shows that step.
        if (rWordForcesNarrowStep(c.image.word32(pllR)))
            return QStringLiteral("%1 (forced by the R word)").arg(items::frequencySteps().at(0));
        return itemOf(items::frequencySteps(), positionOfStepCode(code));
    });
}

// Decodes the 32-bit word at the field's offset. The channel's R and N words both use this
// decoder.
Decoder synthesizerWord() {
    return valueOf([](const ImageContext& c, const FieldRef& f) {
        return synthesizerWordText(c.image.word32(f.offset));
    });
}

// --- call rows -------------------------------------------------------------------------------

struct RowRef {
    // The block of calls the row belongs to, calls or group calls.
    CallFamily family;
    // Zero-based row index. The listing shows it as `#row + 1`.
    int row;
};

// One entry per row of the family, in row order. The result is empty when rowCount() gives zero.
std::vector<RowRef> rowsOf(CallFamily family) {
    std::vector<RowRef> rows;
    for (int row = 0; row < rowCount(family); ++row)
        rows.push_back({family, row});
    return rows;
}

// The entries of a field that holds one value per tone, ordered by offset.
Decoder tones(Channel channel, CallFamily family, bool codes) {
    // Each call row holds two tones and each group row holds one. `codes` decides whether the code
    // words or the tone words are listed. The entries are built in a local list and sorted there,
    // so entries already in `out` keep their order.
    return [=](const ImageContext& c, const FieldRef& f, Entries& out) {
        Entries entries;
        const std::vector<ToneKind> kinds = family == CallFamily::Calls
                                                ? std::vector{ToneKind::Tone1, ToneKind::Tone2}
                                                : std::vector{ToneKind::Group};
        for (const RowRef& r : rowsOf(family)) {
            for (ToneKind kind : kinds) {
                const int toneAt = toneOffset(channel, kind, r.row);
                // Each listed value is a 16-bit word, so its element index is its distance from
                // the field's start in words: a word at f.offset + 6 is element 3.
                const int at = codes ? toneCodeOffset(channel, kind, r.row) : toneAt;
                QString label = channelName(channel) + u' ' + rowName(family, r.row);
                if (kind != ToneKind::Group)
                    label += kind == ToneKind::Tone1 ? QStringLiteral(" Tone 1")
                                                     : QStringLiteral(" Tone 2");
                QString value;
                // The tone is always read from the tone word, even when codes are listed, so that
                // each stored code can be checked against its tone.
                const int tone = c.image.word16(toneAt);
                // A code is shown in hex. A note is added only when the tone lies in the User
                // range and the code worked out from it differs from the stored one.
                if (codes) {
                    const std::uint16_t code = c.image.word16(at);
                    value = hex16(code);
                    // A code can be worked out for the tones of the widest system (User) only.
                    if (acceptedToneRange(ToneSystem::User).contains(tone) &&
                        toneCode(tone) != code)
                        value += QStringLiteral(" (the code of its tone is %1)")
                                     .arg(hex16(toneCode(tone)));
                } else {
                    value = toneText(tone) + QStringLiteral(" Hz");
                }
                element(entries, f, (at - f.offset) / 2, 2, label, value);
            }
        }
        // The loops run row by row and then tone by tone, which need not match the order of the
        // offsets. Sorting puts the entries in address order.
        std::sort(entries.begin(), entries.end(),
                  [](const ListedField& a, const ListedField& b) { return a.offset < b.offset; });
        out.insert(out.end(), entries.begin(), entries.end());
    };
}

Decoder enables(Channel channel, CallFamily family) {
    // Produces one line for the whole field, with one enable bit per row, numbered from 1.
    return valueOf([=](const ImageContext& c, const FieldRef&) {
        QStringList parts;
        for (const RowRef& r : rowsOf(family)) {
            const BitPlace place = enableBit(channel, family, r.row);
            parts << QStringLiteral("#%1 %2").arg(r.row + 1).arg(
                onOff(c.image.getBits(place.offset, place.bit, 1) != 0));
        }
        return parts.join(QStringLiteral(", "));
    });
}

// A duty switch byte: the calls (or group calls) that operate each of its switches.
Decoder dutySwitches(Channel channel, CallFamily family, std::vector<int> switches) {
    // For each switch the field stands for, lists the rows whose bit for that switch is set.
    // "none" is shown when no row operates it.
    return [=](const ImageContext& c, const FieldRef& f, Entries& out) {
        QStringList parts;
        for (int sw : switches) {
            QStringList rows;
            for (const RowRef& r : rowsOf(family)) {
                const BitPlace place = switchBit(channel, family, r.row, sw);
                // Only bits that fall in this field's byte count. A row whose bit for this switch
                // lies in another byte is left to that byte's decoder.
                if (place.offset == f.offset && c.image.getBits(place.offset, place.bit, 1))
                    rows << QStringLiteral("#%1").arg(r.row + 1);
            }
            parts << QStringLiteral("%1: %2").arg(
                switchName(sw), rows.isEmpty() ? QStringLiteral("none") : rows.join(u' '));
        }
        whole(out, f, parts.join(QStringLiteral("; ")));
    };
}

Decoder patterns(Channel channel, CallFamily family) {
    // Each row's pattern takes 4 bytes, so its element index is its distance from the field's
    // start divided by 4.
    return [=](const ImageContext& c, const FieldRef& f, Entries& out) {
        for (const RowRef& r : rowsOf(family)) {
            const int at = patternOffset(channel, family, r.row);
            const QString pattern = decodeAlertPattern(c.image.block(at, 4).first<4>());
            element(out, f, (at - f.offset) / 4, 4,
                    channelName(channel) + u' ' + rowName(family, r.row),
                    pattern.isEmpty() ? QStringLiteral("(empty)") : pattern);
        }
    };
}

Decoder attributes(Channel channel, CallFamily family) {
    // For each row, the 2-byte attribute word gives the tone type bits and the priority bit. The
    // alert time comes from a separate byte.
    return [=](const ImageContext& c, const FieldRef& f, Entries& out) {
        for (const RowRef& r : rowsOf(family)) {
            const int at = attributeOffset(channel, family, r.row);
            const int type = c.image.getBits(at, kToneTypeFirstBit, kToneTypeWidth);
            const bool priority = c.image.getBits(at, kPriorityBit, 1) != 0;
            const std::uint8_t time = c.image.byte(alertTimeOffset(channel, family, r.row));
            const QString alert =
                time == 0 ? QStringLiteral("STD") : alertTimeText(time) + QStringLiteral(" s");
            element(out, f, (at - f.offset) / 2, 2,
                    channelName(channel) + u' ' + rowName(family, r.row),
                    QStringLiteral("%1, alert time %2, priority alert %3")
                        .arg(itemOf(items::toneTypes(), type), alert, onOff(priority)));
        }
    };
}

} // namespace

// Registers the decoders of both channels under keys such as "f1FreqDigits" and "f2FreqDigits". It
// adds one decoder shared by both channels at the end.
void addChannelDecoders(DecoderTable& d) {
    using namespace PagerField;
    for (Channel ch : kChannels) {
        const bool f1 = ch == Channel::F1;
        // Any channel other than F1 gets the "f2" prefix.
        const auto key = [f1](const char* rest) { return (f1 ? "f1" : "f2") + std::string(rest); };
        d[key("FreqDigits")] = frequencyDigits();
        d[key("StepCode")] = stepCode(f1 ? f1PllR : f2PllR);
        d[key("PllR")] = synthesizerWord();
        d[key("PllN")] = synthesizerWord();
        d[key("CallToneCodes")] = tones(ch, CallFamily::Calls, true);
        d[key("GroupToneCodes")] = tones(ch, CallFamily::Groups, true);
        d[key("CallTones")] = tones(ch, CallFamily::Calls, false);
        d[key("GroupTones")] = tones(ch, CallFamily::Groups, false);
        d[key("CallEnable")] = enables(ch, CallFamily::Calls);
        d[key("GroupEnable")] = enables(ch, CallFamily::Groups);
        const char* switchFields[] = {"CallSwitchA", "CallSwitchB", "CallSwitchC", "CallSwitchD"};
        // Call switches take one byte each, A to D. Group switches share bytes two by two, as the
        // next two lines show.
        for (int sw = 0; sw < kSwitchCount; ++sw)
            d[key(switchFields[sw])] = dutySwitches(ch, CallFamily::Calls, {sw});
        d[key("GroupSwitchAB")] = dutySwitches(ch, CallFamily::Groups, {0, 1});
        d[key("GroupSwitchCD")] = dutySwitches(ch, CallFamily::Groups, {2, 3});
        d[key("CallPatterns")] = patterns(ch, CallFamily::Calls);
        d[key("GroupPatterns")] = patterns(ch, CallFamily::Groups);
        d[key("CallAttributes")] = attributes(ch, CallFamily::Calls);
        d[key("GroupAttributes")] = attributes(ch, CallFamily::Groups);
    }
    // Bit 0 belongs to F1 and bit 1 to F2, and a set bit means WB. For example, the byte 0x02
    // reads "F1 NB, F2 WB".
    d["bandwidthFlags"] = byteValue([](const ImageContext&, std::uint8_t byte) {
        const auto band = [&](int bit) {
            return (byte >> bit) & 1 ? QStringLiteral("WB") : QStringLiteral("NB");
        };
        return QStringLiteral("F1 %1, F2 %2").arg(band(0), band(1));
    });
}

} // namespace kz::listing
