#pragma once

#include "editor_state.h"
#include "pager_image.h"

#include <QStringList>

// A configuration as the window's Open leaves it in an editor just started: the image after the
// loading pass (its normalisations: the step codes, the synthesizer words computed from the
// frequencies, the presets and the lists it fires) and the editor state it gives (the channel
// steps, the band whose squelch presets Write applies). The command line and the station
// program from this, so they store what the window stores.
namespace kz::core {

struct OpenedConfiguration {
    TPagerImage image;
    EditorState state;
    // What the rules said while the image was shown (a damaged frequency); the window shows it.
    QStringList messages;
};

OpenedConfiguration openConfiguration(const TPagerImage& file);

} // namespace kz::core
