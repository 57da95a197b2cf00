// The undo history of the working image and the editor state: what is a step, how the stamps of
// a Save or a Write stay out of the user's steps, and which state a step takes back.
#include "edit_history.h"
#include "pager_image.h"
#include "program_identity.h"
#include "synthesizer.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using kz::EditHistory;
using kz::EditorMoment;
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
        history_.start({start_, {}});
    }
    bool settle(const TPagerImage& image, const QString& name) {
        return history_.settle({image, {}}, name);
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
        history_.start({start_, {}});
        EXPECT_EQ(settle(changed(start_, c.apply), QStringLiteral("Save")), c.step);
        EXPECT_EQ(history_.canUndo(), c.step);
    }
}

TEST_F(EditHistoryTest, UndoAfterASaveTakesBackTheUserChangeAndRedoGivesTheSavedImage) {
    const TPagerImage typed = changed(start_, typeRfDelay);
    ASSERT_TRUE(settle(typed, QStringLiteral("RF Delay Time")));
    const TPagerImage saved = changed(typed, stamp);
    ASSERT_NE(saved, typed);
    EXPECT_FALSE(settle(saved, QStringLiteral("Save")));
    EXPECT_EQ(history_.undoName(), "RF Delay Time");

    EXPECT_EQ(history_.undo().image, start_) << "the image before the change, with its own stamps";
    history_.shown({start_, {}});
    EXPECT_FALSE(history_.canUndo());
    EXPECT_EQ(history_.redo().image, saved);
    history_.shown({saved, {}});

    // Stamped again after an undo: the redo goes back over the stamped image, and the undo after
    // it comes back to that image.
    EXPECT_EQ(history_.undo().image, start_);
    history_.shown({start_, {}});
    const TPagerImage savedBefore = changed(start_, stamp);
    EXPECT_FALSE(settle(savedBefore, QStringLiteral("Save")));
    EXPECT_TRUE(history_.canRedo()) << "stamping forgets no undone step";
    EXPECT_EQ(history_.redo().image, saved);
    history_.shown({saved, {}});
    EXPECT_EQ(history_.undo().image, savedBefore);
}

TEST_F(EditHistoryTest, AStepTakesBackTheStateTheEditorHadBeforeIt) {
    // The step list set to Auto changes no byte (the frequency is on the 12.5 kHz step already):
    // no step, but the next step starts from it.
    kz::EditorState autoStep;
    autoStep.stepPositions[0] = kz::kAutoStepPosition;
    EXPECT_FALSE(history_.settle({start_, autoStep}, QStringLiteral("Frequency Step")));
    kz::EditorState afterwards = autoStep;
    afterwards.f1StepHz = 2500;
    const TPagerImage typed = changed(start_, typeRfDelay);
    ASSERT_TRUE(history_.settle({typed, afterwards}, QStringLiteral("Frequency")));

    const EditorMoment before = history_.undo();
    EXPECT_EQ(before.image, start_);
    EXPECT_EQ(before.state.stepPositions[0], kz::kAutoStepPosition);
    EXPECT_EQ(before.state.f1StepHz, kz::kDefaultStepHz);
    history_.shown(before);
    EXPECT_EQ(history_.redo().state.f1StepHz, 2500);
}

} // namespace
