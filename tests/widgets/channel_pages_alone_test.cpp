// The channel pages on two bare pages, without the main window: their widgets, a view of the
// configuration core's channel entries, with answers of the test's own to what the entries ask
// of the rest of the editor.
#include "builtin_images.h"
#include "call_layout.h"
#include "channel_pages_editor.h"
#include "channel_pages_entries.h"
#include "configuration_core.h"
#include "field_typing.h"
#include "form_view.h"
#include "message_recorder.h"
#include "pager_image.h"
#include "tone_code.h"
#include "window_controls.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using kz::Channel;
using kz::ToneKind;
using kz::ToneSystem;

// Keeps the tone marks; the other calls to the rest of the editor do nothing here.
class ScriptedContext final : public kz::core::ChannelPagesContext {
public:
    std::array<int, 3> marks{-1, -1, -1};

    void frequencyAccepted() override {}
    int markedToneRow(ToneKind kind) const override {
        return marks[static_cast<std::size_t>(kind)];
    }
    void markToneField(ToneKind kind, int row) override {
        marks.fill(-1);
        marks[static_cast<std::size_t>(kind)] = row;
    }
    void clearToneMark(ToneKind kind) override { marks[static_cast<std::size_t>(kind)] = -1; }
    void tone2DurationFollows(ToneSystem) override {}
    void groupCallDurationFollows(ToneSystem) override {}
};

class ChannelPagesAlone : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window_);
        sink_ = new QLineEdit(&window_);
        layout->addWidget(sink_);
        for (QWidget*& page : pages_) {
            page = new QWidget(&window_);
            new QVBoxLayout(page);
            layout->addWidget(page);
        }
        core_.image() = builtinWorkingImage();
        editor_ = std::make_unique<kz::ChannelPagesEditor>(pages_[0], pages_[1]);
        view_ = std::make_unique<kz::FormView>(core_, sink_);
        view_->bind(&window_);
        view_->act([this] {
            for (Channel channel : kz::kChannels)
                entries_.showChannelRows(channel);
            entries_.showDutySwitches();
        });
        window_.show();
        window_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
        sink_->setFocus();
    }

    QLineEdit* field(const char* name) { return control<QLineEdit>(window_, name); }
    void type(const char* name, const QString& keys) {
        startEntry(field(name));
        QTest::keyClicks(field(name), keys);
        sink_->setFocus();
        QCoreApplication::processEvents();
    }

    // The system the tone fields check under: the position of the "Tone System" list, set
    // without its click.
    void setSystem(ToneSystem system) {
        core_.control(kz::core::ToneSystemEntries::kControl).position = static_cast<int>(system);
    }

    MessageRecorder messages_;
    kz::core::ConfigurationCore core_;
    kz::TPagerImage& image_ = core_.image();
    ScriptedContext context_;
    kz::core::ChannelPagesEntries entries_{core_, context_};
    QWidget window_;
    QLineEdit* sink_ = nullptr;
    std::array<QWidget*, 2> pages_{};
    std::unique_ptr<kz::ChannelPagesEditor> editor_;
    std::unique_ptr<kz::FormView> view_;
};

TEST_F(ChannelPagesAlone, ShowsTheImageAndStoresWhatTheUserTypesUnderTheSelectedSystem) {
    const int f2Tone = kz::toneOffset(Channel::F2, ToneKind::Tone2, 3);
    EXPECT_EQ(field("edtF2T23")->text(), kz::toneText(image_.word16(f2Tone)));

    // Standard moves a typed tone to its nearest table tone; User keeps it as typed.
    const int f1Tone = kz::toneOffset(Channel::F1, ToneKind::Tone1, 0);
    type("edtF1T10", "1001");
    EXPECT_EQ(image_.word16(f1Tone), kz::nearestTone(ToneSystem::Standard, 10010));
    setSystem(ToneSystem::User);
    type("edtF1T10", "1001");
    EXPECT_EQ(image_.word16(f1Tone), 10010);
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('|').toStdString();
}

} // namespace
