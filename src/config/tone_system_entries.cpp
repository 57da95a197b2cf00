#include "tone_system_entries.h"

#include "configuration_core.h"
#include "entry_handlers.h"
#include "pager_fields.h"
#include "tone_field_entries.h"

namespace kz::core {

namespace {

const QStringList kCaptions{QStringLiteral("Standard"), QStringLiteral("User"),
                            QStringLiteral("Plectron")};

} // namespace

ToneSystemEntries::ToneSystemEntries(ConfigurationCore& core, ToneSystemEntriesContext& context,
                                     ToneFieldEntries& tones)
    : core_(core), context_(context), tones_(tones) {
    // Standard is checked until the image is shown.
    core_.form().list(kControl, kCaptions, static_cast<int>(ToneSystem::Standard));
    core_.on(kControl, choiceHandlers([this] { click(); }));
    core_.loadingPass().add(LoadingPass::ToneSystem, [this] { show(); });
}

void ToneSystemEntries::show() {
    core_.control(kControl).position =
        static_cast<int>(toneSystemOfByte(core_.image().byte(PagerField::toneSystem)));
}

void ToneSystemEntries::click() {
    const ToneSystem system = selectedToneSystem(core_.form());
    // A click on the system stored already is no change of the system, and must not re-derive
    // the durations and tone codes of the one stored.
    if (core_.image().byte(PagerField::toneSystem) == byteOfToneSystem(system))
        return;
    core_.image().setByte(PagerField::toneSystem, byteOfToneSystem(system));
    // Tone2 Duration follows the system and is stored again before any tone is checked under
    // the new system; then Group Call Duration.
    context_.tone2DurationFollows(system);
    context_.groupCallDurationFollows(system);
    tones_.recheckAllTones();
}

ToneSystem selectedToneSystem(const Form& form) {
    const Control* buttons = form.find(ToneSystemEntries::kControl);
    if (!buttons || buttons->position < 0 || buttons->position >= kCaptions.size())
        return ToneSystem::Standard;
    return static_cast<ToneSystem>(buttons->position);
}

} // namespace kz::core
