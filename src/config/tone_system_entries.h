#pragma once

#include "tone_system.h"

#include <QString>

namespace kz::core {

class ConfigurationCore;
class Form;
class ToneFieldEntries;

// What the tone-system change asks of the other pages.
class ToneSystemEntriesContext {
public:
    // Tone2 Duration of the System page follows the system: it shows the duration kept for
    // `system` (its low byte is kept per system) and stores it through its exit check.
    virtual void tone2DurationFollows(ToneSystem system) = 0;
    // Group Call Duration of the Advance page follows the system too, stored through its own
    // exit check.
    virtual void groupCallDurationFollows(ToneSystem system) = 0;

protected:
    ~ToneSystemEntriesContext() = default;
};

// The "Tone System" group: one list control, radToneSystem, whose items are the captions of its
// three radio buttons in button order, "Standard", "User", "Plectron" (positions 0, 1, 2: the
// buttons' Tags and the ToneSystem values). The loading pass shows the image's system; choosing
// another one stores it, brings the durations that follow it and checks every tone again.
class ToneSystemEntries {
public:
    static inline const QString kControl = QStringLiteral("radToneSystem");

    ToneSystemEntries(ConfigurationCore& core, ToneSystemEntriesContext& context,
                      ToneFieldEntries& tones);
    ToneSystemEntries(const ToneSystemEntries&) = delete;
    ToneSystemEntries& operator=(const ToneSystemEntries&) = delete;

    // Show step: the button of the image's toneSystem byte, without running its click.
    void show();
    // The click of a radio button (radToneSystem0Click): stores the system and checks every tone.
    void click();

private:
    ConfigurationCore& core_;
    ToneSystemEntriesContext& context_;
    ToneFieldEntries& tones_;
};

// The system whose button is checked (Standard when none is, or before the group exists).
ToneSystem selectedToneSystem(const Form& form);

} // namespace kz::core
