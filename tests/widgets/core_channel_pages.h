/*
 * Gives the channel-page tests small handles onto the configuration core behind the window's
 * editor. CoreChannelPages hands out CoreTones and per-channel CoreRows by value, and each keeps
 * only a reference to the editor, so they are cheap to make per call but must not outlive the
 * editor. Reads go straight to the core's entries, while calls that change what is shown run
 * inside the view's act.
 */
#pragma once

#include "configuration_editor.h"
#include "form_view.h"

#include <array>

// What the channel-page tests ask of the window's editor beyond its widgets: the configuration
// core the window shows (its tone markers, tone caches and show steps), each call shown by the
// window's view as every call of the window is.
class CoreToneMarks {
public:
    explicit CoreToneMarks(const std::array<int, 3>& marks) : marks_(marks) {}
    int row(kz::ToneKind kind) const { return marks_[static_cast<std::size_t>(kind)]; }
    // A kind whose row is -1 has no mark, so this is true as soon as any one of the three kinds
    // holds a row.
    bool anySet() const { return marks_[0] != -1 || marks_[1] != -1 || marks_[2] != -1; }

private:
    // A reference to the array passed in, not a copy, so reads see later changes to it and this
    // object must not outlive that array.
    const std::array<int, 3>& marks_;
};

class CoreTones {
public:
    explicit CoreTones(kz::ConfigurationEditor& editor) : editor_(editor) {}
    CoreToneMarks markers() const { return CoreToneMarks(editor_.corePages().toneMarks()); }
    int spacingConflictMark() const { return entries().spacingConflictMark(); }
    const kz::ToneCache& toneCache(kz::Channel channel) const {
        return entries().toneCache(channel);
    }
    void refreshCallTones(kz::Channel channel) {
        editor_.view().act([&] { entries().refreshCallTones(channel); });
    }
    void f9Pressed() { editor_.f9Pressed(); }

private:
    // Looked up afresh on each call rather than stored, which is why each helper needs nothing but
    // the editor.
    kz::core::ToneFieldEntries& entries() const { return editor_.corePages().channels().tones(); }
    kz::ConfigurationEditor& editor_;
};

class CoreRows {
public:
    CoreRows(kz::ConfigurationEditor& editor, kz::Channel channel)
        : editor_(editor), channel_(channel) {}
    void showToneTypes(kz::CallFamily family) {
        editor_.view().act([&] { entries().showToneTypes(family); });
    }
    void showSwitches() {
        editor_.view().act([&] { entries().showSwitches(); });
    }

private:
    kz::core::ChannelRowEntries& entries() const {
        // The channel picks which row entries answer, so one CoreRows serves one channel only.
        return editor_.corePages().channels().rows(channel_);
    }
    kz::ConfigurationEditor& editor_;
    kz::Channel channel_;
};

class CoreChannelPages {
public:
    explicit CoreChannelPages(kz::ConfigurationEditor& editor) : editor_(editor) {}
    CoreTones tones() const { return CoreTones(editor_); }
    CoreRows rows(kz::Channel channel) const { return CoreRows(editor_, channel); }
    void applyFixedAlertTime(bool enabled) { editor_.applyFixedAlertTime(enabled); }

private:
    kz::ConfigurationEditor& editor_;
};
