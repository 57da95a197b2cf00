#include "edit_history.h"

namespace kz {

void EditHistory::start(const TPagerImage& current) {
    settled_ = current;
    done_.clear();
    undone_.clear();
}

bool EditHistory::settle(const TPagerImage& current, const QString& name) {
    if (current == settled_)
        return false;
    done_.push_back({settled_, current, name});
    if (done_.size() > kLimit)
        done_.erase(done_.begin());
    undone_.clear();
    settled_ = current;
    return true;
}

TPagerImage EditHistory::undo() {
    Step step = done_.back();
    done_.pop_back();
    undone_.push_back(step);
    return step.before;
}

TPagerImage EditHistory::redo() {
    Step step = undone_.back();
    undone_.pop_back();
    done_.push_back(step);
    return step.after;
}

} // namespace kz
