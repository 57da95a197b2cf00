// The undo history of the working image: what is a step, and how the stamps of a Save or a Write
// stay out of the user's steps.
#include "edit_history.h"
#include "pager_image.h"
#include "program_identity.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using kz::EditHistory;
using kz::TPagerImage;

// Saving and writing stamp the image this way.
void stamp(TPagerImage& image) {
    image.storeImageSum();
    kz::stampToolVersion(image);
}

TPagerImage changed(TPagerImage image, const std::function<void(TPagerImage&)>& change) {
    change(image);
    return image;
}

void typeRfDelay(TPagerImage& image) {
    image.setByte(PagerField::rfDelay, 40);
}

class EditHistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        start_.setByte(PagerField::rfDelay, 35);
        start_.stampVersion(1, 0, 5);
        history_.start(start_);
    }
    TPagerImage start_;
    EditHistory history_;
};

TEST_F(EditHistoryTest, OnlyAChangeBeyondTheSumAndTheVersionStampIsAStep) {
    struct Case {
        const char* change;
        std::function<void(TPagerImage&)> apply;
        bool step;
    };
    const Case cases[] = {
        {"the image sum", [](TPagerImage& i) { i.storeImageSum(); }, false},
        {"the version stamp", [](TPagerImage& i) { kz::stampToolVersion(i); }, false},
        {"both, as a Save", stamp, false},
        {"a field", typeRfDelay, true},
        {"a field and the stamps",
         [](TPagerImage& i) {
             typeRfDelay(i);
             stamp(i);
         },
         true},
        {"a serial number taken in, with its sums",
         [](TPagerImage& i) {
             i.setText(PagerField::serialNumber, "A1234");
             i.storeSerialSum();
             i.storeImageSum();
         },
         true},
        {"the identity field", [](TPagerImage& i) { i.setText(PagerField::identity, "X"); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        history_.start(start_);
        EXPECT_EQ(history_.settle(changed(start_, c.apply), QStringLiteral("Save")), c.step);
        EXPECT_EQ(history_.canUndo(), c.step);
    }
}

TEST_F(EditHistoryTest, UndoAfterASaveTakesBackTheUserChangeAndRedoGivesTheSavedImage) {
    const TPagerImage typed = changed(start_, typeRfDelay);
    ASSERT_TRUE(history_.settle(typed, QStringLiteral("RF Delay Time")));
    const TPagerImage saved = changed(typed, stamp);
    ASSERT_NE(saved, typed);
    EXPECT_FALSE(history_.settle(saved, QStringLiteral("Save")));
    EXPECT_EQ(history_.undoName(), "RF Delay Time");

    EXPECT_EQ(history_.undo(), start_) << "the image before the change, with its own stamps";
    history_.shown(start_);
    EXPECT_FALSE(history_.canUndo());
    EXPECT_EQ(history_.redo(), saved);
    history_.shown(saved);

    // Stamped again after an undo: the redo goes back over the stamped image, and the undo after
    // it comes back to that image.
    EXPECT_EQ(history_.undo(), start_);
    history_.shown(start_);
    const TPagerImage savedBefore = changed(start_, stamp);
    EXPECT_FALSE(history_.settle(savedBefore, QStringLiteral("Save")));
    EXPECT_TRUE(history_.canRedo()) << "stamping forgets no undone step";
    EXPECT_EQ(history_.redo(), saved);
    history_.shown(saved);
    EXPECT_EQ(history_.undo(), savedBefore);
}

} // namespace
