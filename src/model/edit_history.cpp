#include "edit_history.h"

namespace kz {

namespace {

// Whether `other` is `image` but for the stamps: the image sum and the version of the tool that
// saved or wrote it.
bool sameBeyondStamps(const TPagerImage& image, const TPagerImage& other) {
    TPagerImage unstamped = other;
    unstamped.replace(image.block(PagerField::imageSum, PagerField::imageSumWidth),
                      PagerField::imageSum);
    unstamped.replace(image.block(PagerField::toolVersion, PagerField::toolVersionWidth),
                      PagerField::toolVersion);
    return unstamped == image;
}

} // namespace

void EditHistory::start(const EditorMoment& current) {
    settled_ = current;
    done_.clear();
    undone_.clear();
}

bool EditHistory::settle(const EditorMoment& current, const QString& name) {
    if (sameBeyondStamps(settled_.image, current.image)) {
        // No step: the image takes the stamps, if any, and the state moves on with it.
        takeStamps(current.image);
        settled_.state = current.state;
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
    if (!done_.empty() && done_.back().after.image == settled_.image)
        done_.back().after.image = stamped;
    if (!undone_.empty() && undone_.back().before.image == settled_.image)
        undone_.back().before.image = stamped;
    settled_.image = stamped;
}

EditorMoment EditHistory::undo() {
    Step step = done_.back();
    done_.pop_back();
    undone_.push_back(step);
    return step.before;
}

EditorMoment EditHistory::redo() {
    Step step = undone_.back();
    undone_.pop_back();
    done_.push_back(step);
    return step.after;
}

} // namespace kz
