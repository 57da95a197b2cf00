// Undo and Redo in the configuration core: an earlier moment shown again.
#include "builtin_images.h"
#include "core_session.h"

#include <gtest/gtest.h>

namespace {

using kz::core::CoreSession;

// Positions in the F1 step list: 3 is Auto and 0 is the first step.
constexpr int kAuto = 3;
constexpr int kStep2k5 = 0;

TEST(CoreMoment, AnEarlierMomentShowsItsImageAndTheStepListsItsStateHeld) {
    CoreSession session;
    session.load(builtinWorkingImage());
    auto& core = session.core();
    core.choose(QStringLiteral("cboCSpaceF1"), kAuto);
    // The image and state are captured after Auto is chosen, so the state holds position 3 for F1.
    const kz::TPagerImage image = core.image();
    const kz::EditorState state = core.state();
    ASSERT_EQ(state.stepPositions[0], kAuto);

    core.choose(QStringLiteral("cboCSpaceF1"), kStep2k5);
    ASSERT_NE(core.image(), image);
    // Showing the saved moment restores the image and puts the list back at Auto rather than at
    // the step whose code Auto stored.
    session.pages().showMoment(image, state);

    EXPECT_EQ(core.image(), image);
    EXPECT_EQ(core.control(QStringLiteral("cboCSpaceF1")).position, kAuto)
        << "Auto stored the code of the step it found; the list shows Auto again";
    EXPECT_EQ(core.state().stepPositions[0], kAuto);
}

TEST(CoreMoment, ThePageInFrontAndTheSerialPrefixFlagStay) {
    CoreSession session;
    session.load(builtinWorkingImage());
    auto& core = session.core();
    const kz::TPagerImage image = core.image();
    const kz::EditorState state = core.state();
    // The page in front and the serial-prefix flag change after the moment is taken, and showing
    // the moment leaves both as changed.
    core.state().currentChannelPage = 2;
    core.state().serialPrefix = !state.serialPrefix;

    session.pages().showMoment(image, state);
    EXPECT_EQ(core.state().currentChannelPage, 2);
    EXPECT_EQ(core.state().serialPrefix, !state.serialPrefix);
}

} // namespace
