/*
 * Connects every tone field of the F1 and F2 channel pages to an exit check, a refresh and a key
 * filter, and keeps a ToneCache of stored tone values for each channel. The exit check parses the
 * typed text and refuses it if it equals its partner call tone, falls outside the system's range
 * or, under User, breaks the spacing rule. Otherwise commit writes the tone word and its tone code
 * to the image. A refresh reads the field's whole family back from the image, so a refusal
 * restores the stored tones and keeps the cache in step. The marker context records which field a
 * tone-table picker should fill, and finishPick runs that field's exit check.
 */
#include "tone_field_entries.h"

#include "configuration_core.h"
#include "entry_handlers.h"
#include "entry_keys.h"
#include "message_service.h"
#include "tone_code.h"
#include "tone_system.h"
#include "tone_system_entries.h"

namespace kz::core {

namespace {

// Channel values index the two-element controls_ and caches_ arrays directly, so they must convert
// to 0 or 1.
std::size_t at(Channel channel) {
    return static_cast<std::size_t>(channel);
}

// Group maps to Tone1 here, but exitCheck only asks for a partner when kind is not Group.
ToneKind partnerOf(ToneKind kind) {
    return kind == ToneKind::Tone1 ? ToneKind::Tone2 : ToneKind::Tone1;
}

} // namespace

ToneFieldEntries::ToneFieldEntries(ConfigurationCore& core, ToneFieldEntriesContext& context,
                                   CallToneControls& f1, CallToneControls& f2)
    : core_(core), context_(context), controls_{&f1, &f2} {
    // The channel, kind and row are captured by value, so each field's three lambdas address that
    // field alone.
    auto handle = [this](Channel channel, ToneKind kind, int row) {
        core_.on(toneFieldName(channel, kind, row),
                 fieldHandlers([this, channel, kind, row] { exitCheck(channel, kind, row); },
                               [this, channel, kind] { refresh(channel, kind); },
                               [this, channel, kind, row](QChar typed) {
                                   return key(channel, kind, row, typed);
                               }));
    };
    // Each channel gets kCallRows rows of Tone 1 and Tone 2 fields plus kGroupRows group fields.
    for (Channel channel : kChannels) {
        for (int row = 0; row < kCallRows; ++row) {
            handle(channel, ToneKind::Tone1, row);
            handle(channel, ToneKind::Tone2, row);
        }
        for (int row = 0; row < kGroupRows; ++row)
            handle(channel, ToneKind::Group, row);
    }
}

CallToneControls& ToneFieldEntries::controls(Channel channel) {
    return *controls_[at(channel)];
}

ToneCache& ToneFieldEntries::cache(Channel channel) {
    return caches_[at(channel)];
}

const ToneCache& ToneFieldEntries::toneCache(Channel channel) const {
    return caches_[at(channel)];
}

// Each cache entry takes the enable box of its row: entries 0 to 15 look in the call rows, and
// higher entries look in the group rows, both through rowOfToneCacheEntry.
ToneCacheEnables ToneFieldEntries::enables(Channel channel) {
    ToneCacheEnables result{};
    CallToneControls& c = controls(channel);
    for (int n = 0; n < kToneCacheSize; ++n) {
        const auto row = static_cast<std::size_t>(rowOfToneCacheEntry(n));
        const CallRowControls& r = n < 16 ? c.calls[row] : c.groups[row];
        result[static_cast<std::size_t>(n)] = r.enable->checked;
    }
    return result;
}

// After this loop the cache holds the call tones as stored in the image, which is what the User
// spacing check compares against.
void ToneFieldEntries::refreshCallTones(Channel channel) {
    for (int row = 0; row < kCallRows; ++row)
        for (ToneKind kind : {ToneKind::Tone1, ToneKind::Tone2}) {
            const int value = core_.image().word16(toneOffset(channel, kind, row));
            field(channel, kind, row).text = toneText(value);
            cache(channel)[static_cast<std::size_t>(toneCacheIndex(kind, row))] =
                static_cast<std::uint16_t>(value);
        }
}

void ToneFieldEntries::refreshGroupTones(Channel channel) {
    for (int row = 0; row < kGroupRows; ++row) {
        const int value = core_.image().word16(toneOffset(channel, ToneKind::Group, row));
        field(channel, ToneKind::Group, row).text = toneText(value);
        cache(channel)[static_cast<std::size_t>(toneCacheIndex(ToneKind::Group, row))] =
            static_cast<std::uint16_t>(value);
    }
}

// The whole family of the field is redrawn, so a refusal in one Tone 2 field also redisplays every
// call tone of that channel.
void ToneFieldEntries::refresh(Channel channel, ToneKind kind) {
    if (kind == ToneKind::Group)
        refreshGroupTones(channel);
    else
        refreshCallTones(channel);
}

// Returns true to swallow the key; decimalKeyPasses is true for a key that is allowed, so its
// result is inverted.
bool ToneFieldEntries::key(Channel channel, ToneKind kind, int row, QChar typed) {
    return !decimalKeyPasses(field(channel, kind, row).text, typed);
}

bool ToneFieldEntries::exitCheck(Channel channel, ToneKind kind, int row) {
    // The field is marked before any check so a picker can still find it later; the duplicate and
    // spacing refusals clear the mark again.
    context_.markToneField(kind, row);
    Control& tone = field(channel, kind, row);
    // An empty field stores nothing, and the refresh puts the stored tone back on screen.
    if (tone.text.isEmpty()) {
        refresh(channel, kind);
        return false;
    }
    const ToneSystem system = selectedToneSystem(core_.form());
    const ToneRange range = acceptedToneRange(system);
    const auto parsed = parseToneText(tone.text);
    if (!parsed) {
        // Only pasted text can be no number at all; it is refused like a tone out of range.
        refuseOutOfRange(channel, kind, row, range.message);
        return false;
    }
    // From here on the field shows the normalised parsed text, even if a later check refuses it.
    tone.text = parsed->text;
    int value = parsed->value;

    // Only call tones are checked here: Tone 1 and Tone 2 of one row must differ, so typing 1000
    // into Tone 2 while Tone 1 shows 1000 is refused.
    if (kind != ToneKind::Group) {
        // Compared as typed, before the tone is moved to a table tone.
        const auto partner = parseToneText(field(channel, partnerOf(kind), row).text);
        if (partner && partner->value == value) {
            warn(sameCallMessage(core_.state().decoderBandwidthValue));
            context_.clearToneMark(kind);
            refresh(channel, kind);
            return false;
        }
    }

    // The range check runs after the partner check, so an out-of-range value that matches its
    // partner gets the duplicate warning instead.
    if (!range.contains(value)) {
        refuseOutOfRange(channel, kind, row, range.message);
        return false;
    }
    // Under User the typed value is kept exactly and checked against the channel's cache and
    // enable boxes; other systems round it to the nearest table tone instead.
    if (system == ToneSystem::User) {
        const int bandwidth = core_.state().decoderBandwidthValue;
        const auto conflict = spacingConflict(cache(channel), enables(channel), bandwidth,
                                              toneCacheIndex(kind, row), value);
        if (conflict) {
            // Holds the entry reported by spacingConflict until the next commit resets it.
            spacingConflict_ = *conflict;
            warn(spacingMessage(bandwidth));
            context_.clearToneMark(kind);
            refresh(channel, kind);
            return false;
        }
    } else {
        value = nearestTone(system, value);
    }
    commit(channel, kind, row, value);
    return true;
}

// Nothing is refreshed here: the field keeps the refused text, and the focus goes back to it.
void ToneFieldEntries::refuseOutOfRange(Channel channel, ToneKind kind, int row,
                                        const QString& message) {
    warn(message);
    // Entering again empties the field for a new tone.
    core_.focus().backAndEnter(toneFieldName(channel, kind, row));
}

void ToneFieldEntries::commit(Channel channel, ToneKind kind, int row, int value) {
    field(channel, kind, row).text = toneText(value);
    // Writes the tone and its code as two 16-bit words, then the refresh below copies the new tone
    // into the cache.
    core_.image().setWord16(toneOffset(channel, kind, row), static_cast<std::uint16_t>(value));
    core_.image().setWord16(toneCodeOffset(channel, kind, row), toneCode(value));
    // A marker that stays lets F9 open the picker for this field after the focus has left it.
    // The F2 Tone 1 and the group fields give theirs up at a commit.
    if (kind == ToneKind::Group || (kind == ToneKind::Tone1 && channel == Channel::F2))
        context_.clearToneMark(kind);
    // A stored tone settles any earlier spacing refusal, whichever field it was in.
    spacingConflict_ = -1;
    refresh(channel, kind);
}

void ToneFieldEntries::finishPick(std::optional<Channel> channel,
                                  const std::optional<QString>& tone) {
    for (ToneKind kind : {ToneKind::Tone1, ToneKind::Tone2, ToneKind::Group}) {
        const int row = context_.markedToneRow(kind);
        if (row < 0)
            continue;
        // With a channel but no picked tone, the field's current text still goes through the exit
        // check.
        if (channel) {
            if (tone)
                field(*channel, kind, row).text = *tone;
            exitCheck(*channel, kind, row);
        }
        context_.clearToneMark(kind);
    }
}

// Each commit updates the cache before the next field is checked, so under User a later field that
// clashes with an earlier one is the one refused.
void ToneFieldEntries::recheckAllTones() {
    for (int row = 0; row < kCallRows; ++row) {
        exitCheck(Channel::F1, ToneKind::Tone1, row);
        exitCheck(Channel::F1, ToneKind::Tone2, row);
        exitCheck(Channel::F2, ToneKind::Tone1, row);
        exitCheck(Channel::F2, ToneKind::Tone2, row);
    }
    for (int row = 0; row < kGroupRows; ++row) {
        exitCheck(Channel::F1, ToneKind::Group, row);
        exitCheck(Channel::F2, ToneKind::Group, row);
    }
}

} // namespace kz::core
