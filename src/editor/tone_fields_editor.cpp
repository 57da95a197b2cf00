/*
 * Edits the tone fields of the F1 and F2 channel pages against the pager image. Each field's
 * events are routed to enter, keyPress, exitCheck, doubleClick and refresh. Entering empties the
 * field and marks it. Leaving it runs the checks in order: an empty field shows the stored tone
 * again, then the same-call, range and (for User) spacing checks, with other systems snapping to a
 * table tone. An accepted tone is committed as the tone and its code. A per-channel cache mirrors
 * the stored tones for the spacing check, and refresh keeps it current. spacingConflict_ holds a
 * refusal so hover won't move the focus until a tone is stored.
 */
#include "tone_fields_editor.h"

#include "entry_keys.h"
#include "field_events.h"
#include "message_service.h"
#include "pager_image.h"
#include "tone_code.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <cassert>

namespace kz {

namespace {

using kz::Channel;
using kz::ToneKind;
using kz::ToneSystem;

// controls_ is built as {F1, F2}, so this index relies on Channel's values following that order.
std::size_t at(Channel channel) {
    return static_cast<std::size_t>(channel);
}

// Only called for call rows; Group never reaches it.
ToneKind partnerOf(ToneKind kind) {
    return kind == ToneKind::Tone1 ? ToneKind::Tone2 : ToneKind::Tone1;
}

} // namespace

ToneFieldsEditor::ToneFieldsEditor(TPagerImage& image, kz::ToneFieldContext& context,
                                   QWidget* focusSink, CallToneControls& f1, CallToneControls& f2)
    : image_(image), context_(context), focusSink_(focusSink), controls_{&f1, &f2} {
    // focusSink_ receives the focus when Enter ends an entry and when hover ends one.
    assert(focusSink_);
    for (Channel channel : kz::kChannels) {
        for (int row = 0; row < kz::kCallRows; ++row) {
            connectField(channel, ToneKind::Tone1, row);
            connectField(channel, ToneKind::Tone2, row);
        }
        for (int row = 0; row < kz::kGroupRows; ++row)
            connectField(channel, ToneKind::Group, row);
    }
}

void ToneFieldsEditor::connectField(Channel channel, ToneKind kind, int row) {
    QLineEdit* field = controls(channel).toneField(kind, row);
    FieldEvents& events = FieldEvents::on(field, this);
    events.onEnter = [this, channel, kind, row] { enter(channel, kind, row); };
    events.onExit = [this, channel, kind, row] { exitCheck(channel, kind, row); };
    events.onKey = [this, channel, kind, row](QKeyEvent* e) {
        return keyPress(channel, kind, row, e);
    };
    events.onDoubleClick = [this, kind, row] { doubleClick(kind, row); };
    // A stored-value repaint covers the whole call or group set of the channel, not just this
    // field.
    events.onShowStored = [this, channel, kind] { refresh(channel, kind); };
}

CallToneControls& ToneFieldsEditor::controls(Channel channel) {
    return *controls_[at(channel)];
}

kz::ToneCache& ToneFieldsEditor::cache(Channel channel) {
    return caches_[at(channel)];
}

const kz::ToneCache& ToneFieldsEditor::toneCache(Channel channel) const {
    return caches_[at(channel)];
}

kz::ToneCacheEnables ToneFieldsEditor::enables(Channel channel) {
    kz::ToneCacheEnables result{};
    CallToneControls& c = controls(channel);
    for (int n = 0; n < kz::kToneCacheSize; ++n) {
        // Entries below 16 are call rows and the rest are group rows; rowOfToneCacheEntry gives
        // the row within that set, so each enable flag lines up with its cache entry.
        const int row = kz::rowOfToneCacheEntry(n);
        const CallRow& r = n < 16 ? c.calls[static_cast<std::size_t>(row)]
                                  : c.groups[static_cast<std::size_t>(row)];
        result[static_cast<std::size_t>(n)] = r.enable->isChecked();
    }
    return result;
}

void ToneFieldsEditor::refreshCallTones(Channel channel) {
    for (int row = 0; row < kz::kCallRows; ++row)
        for (ToneKind kind : {ToneKind::Tone1, ToneKind::Tone2}) {
            // The field text and the cache entry are set from the same word, keeping the spacing
            // check in step with what is shown.
            const int value = image_.word16(kz::toneOffset(channel, kind, row));
            controls(channel).toneField(kind, row)->setText(kz::toneText(value));
            cache(channel)[static_cast<std::size_t>(kz::toneCacheIndex(kind, row))] =
                static_cast<std::uint16_t>(value);
        }
}

void ToneFieldsEditor::refreshGroupTones(Channel channel) {
    for (int row = 0; row < kz::kGroupRows; ++row) {
        const int value = image_.word16(kz::toneOffset(channel, ToneKind::Group, row));
        controls(channel).toneField(ToneKind::Group, row)->setText(kz::toneText(value));
        cache(channel)[static_cast<std::size_t>(kz::toneCacheIndex(ToneKind::Group, row))] =
            static_cast<std::uint16_t>(value);
    }
}

void ToneFieldsEditor::refresh(Channel channel, ToneKind kind) {
    if (kind == ToneKind::Group)
        refreshGroupTones(channel);
    else
        refreshCallTones(channel);
}

void ToneFieldsEditor::showToneTableLabel(Channel channel) {
    controls(channel).toneTableLabel->setVisible(context_.selectedToneSystem() != ToneSystem::User);
}

void ToneFieldsEditor::enter(Channel channel, ToneKind kind, int row) {
    showToneTableLabel(channel);
    // An entry left empty is restored from the image by exitCheck, so clearing here loses nothing.
    controls(channel).toneField(kind, row)->clear();
    markers_.mark(kind, row);
}

bool ToneFieldsEditor::keyPress(Channel channel, ToneKind kind, int row, QKeyEvent* event) {
    // Enter is consumed and ends the entry by moving the focus away.
    if (isEnterKey(event)) {
        moveFocus(focusSink_);
        return true;
    }
    // Keys that type no character pass through unhandled; for a typed character, a true result
    // swallows it.
    const QChar key = typedCharacter(event);
    if (key.isNull())
        return false;
    // A swallowed key shows no message.
    return !kz::decimalKeyPasses(controls(channel).toneField(kind, row)->text(), key);
}

// Returns true only when the tone was committed. Refusals restore the stored tone or hand the
// field back for a new entry.
bool ToneFieldsEditor::exitCheck(Channel channel, ToneKind kind, int row) {
    // Marking comes before any check. The same-call and spacing refusals then clear the mark of
    // this kind, while a range refusal keeps it.
    markers_.mark(kind, row);
    QLineEdit* field = controls(channel).toneField(kind, row);
    if (field->text().isEmpty()) {
        refresh(channel, kind);
        return false;
    }
    const ToneSystem system = context_.selectedToneSystem();
    const kz::ToneRange range = kz::acceptedToneRange(system);
    const auto parsed = kz::parseToneText(field->text());
    if (!parsed) {
        // Only pasted text can be no number at all; it is refused like a tone out of range.
        refuseOutOfRange(field, range.message);
        return false;
    }
    // The parsed form replaces the typed text before the later checks run.
    field->setText(parsed->text);
    int tone = parsed->value;

    if (kind != ToneKind::Group) {
        // Compared as typed, before the tone is moved to a table tone.
        const auto partner =
            kz::parseToneText(controls(channel).toneField(partnerOf(kind), row)->text());
        // Example: typing 1000 into Tone1 while Tone2 of the same row reads 1000 warns, drops the
        // mark and shows the stored tone again.
        if (partner && partner->value == tone) {
            kz::warn(kz::sameCallMessage(context_.decoderBandwidthValue()));
            markers_.clear(kind);
            refresh(channel, kind);
            return false;
        }
    }

    // The range depends on the selected system, and its message is the warning shown.
    if (!range.contains(tone)) {
        refuseOutOfRange(field, range.message);
        return false;
    }
    if (system == ToneSystem::User) {
        const int bandwidth = context_.decoderBandwidthValue();
        // The candidate is tested at its own cache index against the stored tones of the enabled
        // entries, using the decoder bandwidth value.
        const auto conflict = kz::spacingConflict(cache(channel), enables(channel), bandwidth,
                                                  kz::toneCacheIndex(kind, row), tone);
        if (conflict) {
            spacingConflict_ = *conflict;
            kz::warn(kz::spacingMessage(bandwidth));
            markers_.clear(kind);
            refresh(channel, kind);
            return false;
        }
    } else {
        // The stored tone can differ from what was typed; commit shows the stored one.
        tone = kz::nearestTone(system, tone);
    }
    commit(channel, kind, row, tone);
    return true;
}

void ToneFieldsEditor::refuseOutOfRange(QLineEdit* field, const QString& message) {
    kz::warn(message);
    // Entering again empties the field for a new tone.
    giveFocusBackAndEnter(field);
}

void ToneFieldsEditor::commit(Channel channel, ToneKind kind, int row, int value) {
    controls(channel).toneField(kind, row)->setText(kz::toneText(value));
    // The tone and its code go to separate offsets and are always written together.
    image_.setWord16(kz::toneOffset(channel, kind, row), static_cast<std::uint16_t>(value));
    image_.setWord16(kz::toneCodeOffset(channel, kind, row), kz::toneCode(value));
    // A marker that stays lets F9 open the picker for this field after the focus has left it.
    // The F2 Tone 1 and the group fields give theirs up at a commit.
    if (kind == ToneKind::Group || (kind == ToneKind::Tone1 && channel == Channel::F2))
        markers_.clear(kind);
    // A stored tone settles any earlier spacing refusal, whichever field it was in.
    spacingConflict_ = -1;
    refresh(channel, kind);
}

void ToneFieldsEditor::doubleClick(ToneKind kind, int row) {
    const ToneSystem system = context_.selectedToneSystem();
    if (system == ToneSystem::User)
        return;
    markers_.mark(kind, row);
    context_.openToneTable(system);
}

void ToneFieldsEditor::f9Pressed() {
    const ToneSystem system = context_.selectedToneSystem();
    if (system == ToneSystem::User || !markers_.anySet())
        return;
    context_.openToneTable(system);
}

void ToneFieldsEditor::finishPick(std::optional<Channel> channel,
                                  const std::optional<QString>& tone) {
    // Each marked kind is handled in turn. With a channel and a tone, the tone is written in and
    // checked as if the user had left the field. With a channel and no tone, the current text is
    // rechecked. Without a channel, only the mark is dropped.
    for (ToneKind kind : {ToneKind::Tone1, ToneKind::Tone2, ToneKind::Group}) {
        const int row = markers_.row(kind);
        if (row == ToneFieldMarkers::kClear)
            continue;
        if (channel) {
            if (tone)
                toneField(*channel, kind, row)->setText(*tone);
            exitCheck(*channel, kind, row);
        }
        markers_.clear(kind);
    }
}

// Runs the exit check on every field of both channels; empty fields show their stored tone again,
// and each refusal warns on its own.
void ToneFieldsEditor::recheckAllTones() {
    for (int row = 0; row < kz::kCallRows; ++row) {
        exitCheck(Channel::F1, ToneKind::Tone1, row);
        exitCheck(Channel::F1, ToneKind::Tone2, row);
        exitCheck(Channel::F2, ToneKind::Tone1, row);
        exitCheck(Channel::F2, ToneKind::Tone2, row);
    }
    for (int row = 0; row < kz::kGroupRows; ++row) {
        exitCheck(Channel::F1, ToneKind::Group, row);
        exitCheck(Channel::F2, ToneKind::Group, row);
    }
}

void ToneFieldsEditor::hover(Channel channel) {
    // A pending spacing refusal keeps the marks, the label and the focus where they are.
    if (spacingConflict_ != -1)
        return;
    markers_.clearAll();
    controls(channel).toneTableLabel->hide();
    moveFocus(focusSink_);
}

} // namespace kz
