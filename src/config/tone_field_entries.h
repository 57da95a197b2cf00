#pragma once

#include "call_layout.h"
#include "call_tone_form.h"
#include "tone_spacing.h"

#include <QChar>
#include <QString>

#include <array>
#include <optional>

namespace kz::core {

class ConfigurationCore;

// The tone-field markers tell a tone-table picker which field to fill: one row per kind of tone
// field (Tone 1, Tone 2, group), the channel being the current channel page. The window keeps
// them (entering a field, a double click and the mouse over a group set and clear them); the
// exit check of a tone field changes them as well, and a pick reads them.
class ToneFieldEntriesContext {
public:
    // The marked row of `kind`, or -1.
    virtual int markedToneRow(ToneKind kind) const = 0;
    // Marks `row` for `kind` and clears the other two kinds.
    virtual void markToneField(ToneKind kind, int row) = 0;
    virtual void clearToneMark(ToneKind kind) = 0;

protected:
    ~ToneFieldEntriesContext() = default;
};

// The 40 tone fields of the two channel pages: Tone 1 and Tone 2 of eight calls and the tone of
// four group calls per channel. A tone typed into a field is checked against the selected tone
// system, moved to the system's nearest table tone (or, under User, checked against the spacing
// rule with the decoder bandwidth of the editor state) and stored with its tone code. Also keeps
// the spacing conflict mark and the two channels' tone caches.
class ToneFieldEntries {
public:
    // `f1` and `f2` are the channel pages' controls, which live as long as this object.
    ToneFieldEntries(ConfigurationCore& core, ToneFieldEntriesContext& context,
                     CallToneControls& f1, CallToneControls& f2);
    ToneFieldEntries(const ToneFieldEntries&) = delete;
    ToneFieldEntries& operator=(const ToneFieldEntries&) = delete;

    // Show steps: show the family's stored tones and put them into the channel's tone cache.
    void refreshCallTones(Channel channel);
    void refreshGroupTones(Channel channel);

    // The key filter of every tone field: a number with at most one decimal; a swallowed key
    // shows no message.
    bool key(Channel channel, ToneKind kind, int row, QChar typed);
    // The exit check, run when a field is left and directly by the enable boxes, the tone
    // system change, the decoder bandwidth list and the pickers. True when the tone was stored.
    bool exitCheck(Channel channel, ToneKind kind, int row);
    // What a tone-table picker does as it closes: for the Tone 1, Tone 2 and group markers in
    // turn, the marked field of `channel` takes `tone` (when the picker picked one) and runs its
    // exit check, then the marker is cleared. Without a channel (the current page is no channel
    // page) the markers are only cleared.
    void finishPick(std::optional<Channel> channel, const std::optional<QString>& tone);
    // Runs the exit check of every tone field: for rows 0..7 F1 Tone 1, F1 Tone 2, F2 Tone 1,
    // F2 Tone 2; then for rows 0..3 the F1 and the F2 group tone. The tone system change runs
    // it, and so does a change of the decoder bandwidth.
    void recheckAllTones();

    // Row of the entry that last refused a tone under the spacing rule, or -1. While it is set,
    // the mouse over a "Call Tone" group does not end the entry.
    int spacingConflictMark() const { return spacingConflict_; }
    const ToneCache& toneCache(Channel channel) const;

private:
    CallToneControls& controls(Channel channel);
    Control& field(Channel channel, ToneKind kind, int row) {
        return controls(channel).toneField(kind, row);
    }
    ToneCache& cache(Channel channel);
    ToneCacheEnables enables(Channel channel);
    void refresh(Channel channel, ToneKind kind);
    void refuseOutOfRange(Channel channel, ToneKind kind, int row, const QString& message);
    void commit(Channel channel, ToneKind kind, int row, int value);

    ConfigurationCore& core_;
    ToneFieldEntriesContext& context_;
    std::array<CallToneControls*, 2> controls_;
    std::array<ToneCache, 2> caches_{};
    int spacingConflict_ = -1;
};

} // namespace kz::core
