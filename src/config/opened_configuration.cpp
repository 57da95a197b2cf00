/*
 * Runs a fresh session's load on the file and returns the resulting image, state and messages.
 */
#include "opened_configuration.h"

#include "core_session.h"

namespace kz::core {

OpenedConfiguration openConfiguration(const TPagerImage& file) {
    CoreSession session;
    session.load(file);
    return {session.image(), session.core().state(), session.takeMessages()};
}

} // namespace kz::core
