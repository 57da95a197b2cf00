#include "edit_history.h"

namespace kz {

namespace {

// Whether `stamped` is `image` with only the stamps written over it: the image sum and the
// version of the tool that saved or wrote it.
bool stampedOnly(const TPagerImage& image, const TPagerImage& stamped) {
    TPagerImage unstamped = stamped;
    unstamped.replace(image.block(PagerField::imageSum, PagerField::imageSumWidth),
                      PagerField::imageSum);
    unstamped.replace(image.block(PagerField::toolVersion, PagerField::toolVersionWidth),
                      PagerField::toolVersion);
    return unstamped == image;
}

} // namespace

void EditHistory::start(const TPagerImage& current) {
    settled_ = current;
    done_.clear();
    undone_.clear();
}

bool EditHistory::settle(const TPagerImage& current, const QString& name) {
    if (current == settled_)
        return false;
    if (stampedOnly(settled_, current)) {
        takeStamps(current);
        return false;
    }
    done_.push_back({settled_, current, name});
    if (done_.size() > kLimit)
        done_.erase(done_.begin());
    undone_.clear();
    settled_ = current;
    return true;
}

void EditHistory::takeStamps(const TPagerImage& stamped) {
    if (!done_.empty() && done_.back().after == settled_)
        done_.back().after = stamped;
    if (!undone_.empty() && undone_.back().before == settled_)
        undone_.back().before = stamped;
    settled_ = stamped;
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
