/*
 * Keeps the show actions of each step and runs the steps in ascending order, each step's actions
 * in the order they were added.
 */
#include "loading_pass.h"

namespace kz {

void LoadingPass::add(Step step, std::function<void()> action) {
    steps_[static_cast<std::size_t>(step)].push_back(std::move(action));
}

bool LoadingPass::hasStep(Step step) const {
    return !steps_[static_cast<std::size_t>(step)].empty();
}

void LoadingPass::run() const {
    // Steps count from 1, so slot 0 is never run.
    for (int step = SynthesizerWords; step <= kStepCount; ++step)
        for (const auto& action : steps_[static_cast<std::size_t>(step)])
            action();
}

} // namespace kz
