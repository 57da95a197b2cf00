// The "Frequency" groups of the two channel pages on bare pages, without the main window: their
// widgets, a view of the configuration core's channel entries on them.
#include "builtin_images.h"
#include "channel_pages_entries.h"
#include "configuration_core.h"
#include "field_typing.h"
#include "form_view.h"
#include "frequency_editor.h"
#include "message_recorder.h"
#include "pager_fields.h"
#include "pager_image.h"
#include "window_controls.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

using kz::Channel;

// Counts the accepted frequencies, with the band the core computed last for each; the other
// calls of the channel pages to the rest of the editor do nothing here.
class CountingContext final : public kz::core::ChannelPagesContext {
public:
    int accepted = 0;
    std::vector<kz::BandClass> bands;
    kz::core::ConfigurationCore* core = nullptr;
    // Reads the band from the core at the moment of each acceptance, so core must be set before
    // any frequency is typed.
    void frequencyAccepted() override {
        ++accepted;
        bands.push_back(core->state().bandClass);
    }
    // Returns -1 for every tone kind; the other tone calls do nothing.
    int markedToneRow(kz::ToneKind) const override { return -1; }
    void markToneField(kz::ToneKind, int) override {}
    void clearToneMark(kz::ToneKind) override {}
    void tone2DurationFollows(kz::ToneSystem) override {}
    void groupCallDurationFollows(kz::ToneSystem) override {}
};

// Copies the seven digit bytes of one frequency; 152 MHz, for example, is stored as
// {1,5,2,0,0,0,0}.
std::array<std::uint8_t, 7> digitsAt(const kz::TPagerImage& image, int offset) {
    std::array<std::uint8_t, 7> d{};
    for (int i = 0; i < 7; ++i)
        d[i] = image.byte(offset + i);
    return d;
}

class FrequencyAlone : public ::testing::Test {
protected:
    void SetUp() override {
        // frequencyAccepted dereferences core, so it is set before anything can accept a
        // frequency.
        context_.core = &core_;
        // image_ is a reference to the core's image, so this assignment replaces the image the
        // entries and the view use.
        core_.image() = builtinWorkingImage();
        auto* layout = new QVBoxLayout(&window_);
        sink_ = new QLineEdit(&window_);
        layout->addWidget(sink_);
        // Each page gets a "Call Tone" label first; BuildsTheGroupAboveTheCallToneGroup then
        // expects layout item 0 to hold the editor's group.
        for (QWidget*& page : pages_) {
            page = new QWidget(&window_);
            auto* pageLayout = new QVBoxLayout(page);
            pageLayout->addWidget(new QLabel(QStringLiteral("Call Tone"), page));
            layout->addWidget(page);
        }
        // The editor fills both pages before the view is bound, so bind can find the frequency
        // widgets.
        editor_ = std::make_unique<kz::FrequencyEditor>(sink_, pages_[0], pages_[1]);
        view_ = std::make_unique<kz::FormView>(core_, sink_);
        view_->bind(&window_);
        // Shows the words first, applies the forced steps, then shows the frequencies and the
        // channel steps. This runs inside act, the same way setChannelEnabled calls the entries.
        view_->act([this] {
            kz::core::FrequencyEntries& frequency = entries_.frequency();
            frequency.showWords();
            frequency.applyForcedSteps();
            frequency.showFrequencies();
            frequency.showChannelSteps();
        });
        window_.show();
        window_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
        sink_->setFocus();
        // Clears whatever SetUp produced, so each test sees only its own messages and acceptances.
        messages_.clear();
        context_.accepted = 0;
        context_.bands.clear();
    }

    template <typename T> T* find(const char* name) { return control<T>(window_, name); }
    QLineEdit* field(const char* name) { return find<QLineEdit>(name); }
    QString label(const char* name) { return find<QLabel>(name)->text(); }
    // Enters the field, types, then moves the focus to the sink and processes events, so the exit
    // check has run when type returns.
    void type(const char* name, const QString& keys) {
        startEntry(field(name));
        QTest::keyClicks(field(name), keys);
        sink_->setFocus();
        QCoreApplication::processEvents();
    }
    // setCurrentIndex alone does not emit activated, so the signal is sent by hand, as a user's
    // choice would send it.
    void chooseStep(const char* list, int position) {
        auto* combo = find<QComboBox>(list);
        combo->setCurrentIndex(position);
        emit combo->activated(position);
        QCoreApplication::processEvents();
    }

    // One Channel on the Setting page turns channel F2's group off and on again.
    void setChannelEnabled(Channel channel, bool enabled) {
        view_->act([&] { entries_.setChannelEnabled(channel, enabled); });
    }

    MessageRecorder messages_;
    kz::core::ConfigurationCore core_;
    // Declared after core_, so the reference binds to a core that is already constructed.
    kz::TPagerImage& image_ = core_.image();
    CountingContext context_;
    // Declared after core_ and context_, which the entries are constructed with.
    kz::core::ChannelPagesEntries entries_{core_, context_};
    QWidget window_;
    QLineEdit* sink_ = nullptr;
    std::array<QWidget*, 2> pages_{};
    std::unique_ptr<kz::FrequencyEditor> editor_;
    // Destroyed first, before the editor and the window whose widgets it drives.
    std::unique_ptr<kz::FormView> view_;
};

TEST_F(FrequencyAlone, BuildsTheGroupAboveTheCallToneGroup) {
    for (QWidget* page : pages_) {
        QWidget* top = page->layout()->itemAt(0)->widget();
        ASSERT_NE(top, nullptr);
        EXPECT_NE(top->findChild<QGroupBox*>(), nullptr);
    }
    EXPECT_NE(pages_[1]->findChild<QGroupBox*>("GroupBox15"), nullptr);
    EXPECT_EQ(field("edtF1Freq")->maxLength(), 7);
    // Positions 0, 2 and 3 serve in the tests below as 2.5 kHz, 12.5 kHz and Auto.
    EXPECT_EQ(find<QComboBox>("cboCSpaceF2")->count(), 4);
    EXPECT_EQ(find<QComboBox>("cboF2Bandwitdth")->itemText(1), QStringLiteral("WB"));
}

// F1 takes 40.0025 MHz on its 2.5 kHz step; the band rule hands the frequency to F2, whose 12.5
// kHz step refuses it. Leaving F2 empty then shows what it stores: its own digits and the words
// computed from them, never words of the refused frequency, and the refusal is told once.
TEST_F(FrequencyAlone, ARefusalOfTheOtherChannelStoresNothingOfTheRefusedFrequency) {
    // Sets F1 to 2.5 kHz and F2 to 12.5 kHz.
    chooseStep("cboCSpaceF1", 0);
    chooseStep("cboCSpaceF2", 2);
    messages_.clear();
    // F2's digits and words before the refusal; none of them may change afterwards.
    const auto f2Digits = digitsAt(image_, PagerField::f2FreqDigits);
    const std::uint32_t f2R = image_.word32(PagerField::f2PllR);
    const std::uint32_t f2N = image_.word32(PagerField::f2PllN);

    // "0400025" is stored one digit per byte: 040.0025 MHz.
    type("edtF1Freq", QStringLiteral("0400025"));
    EXPECT_EQ(digitsAt(image_, PagerField::f1FreqDigits),
              (std::array<std::uint8_t, 7>{0, 4, 0, 0, 0, 2, 5}));
    // The refusal gives the focus back to F2, emptied; the user leaves it without typing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return field("edtF2Freq")->hasFocus(); }, 5000));
    sink_->setFocus();
    QCoreApplication::processEvents();

    EXPECT_EQ(messages_.texts(), QStringList{"F2 Channel Spacing Error!"});
    EXPECT_EQ(digitsAt(image_, PagerField::f2FreqDigits), f2Digits);
    EXPECT_EQ(image_.word32(PagerField::f2PllR), f2R);
    EXPECT_EQ(image_.word32(PagerField::f2PllN), f2N) << "F2's words are those of its digits";
    EXPECT_EQ(field("edtF2Freq")->text(), QStringLiteral("1620000"));
    EXPECT_EQ(label("lblF2PLLN"), QString::asprintf("%08X", f2N));
}

TEST_F(FrequencyAlone, AcceptedFrequencyStoresDigitsAndWords) {
    struct Case {
        const char* typed;
        std::array<std::uint8_t, 7> digits;
        const char* r;
        const char* n;
    };
    const Case cases[] = {
        {"1620000", {1, 6, 2, 0, 0, 0, 0}, "00010011", "0015F800"},
        {"1520000", {1, 5, 2, 0, 0, 0, 0}, "00010011", "00146800"},
    };
    // 12.5 kHz: 152 MHz is 12160 steps and 162 MHz is 12960 steps, both whole.
    chooseStep("cboCSpaceF1", 2);
    context_.accepted = 0;
    for (const auto& c : cases) {
        type("edtF1Freq", QString::fromLatin1(c.typed));
        EXPECT_EQ(field("edtF1Freq")->text(), QString::fromLatin1(c.typed));
        EXPECT_EQ(digitsAt(image_, PagerField::f1FreqDigits), c.digits) << c.typed;
        EXPECT_EQ(label("lblF1PLLR"), QString::fromLatin1(c.r));
        EXPECT_EQ(label("lblF1PLLN"), QString::fromLatin1(c.n));
        EXPECT_EQ(QString::asprintf("%08X", image_.word32(PagerField::f1PllR)),
                  QString::fromLatin1(c.r));
        EXPECT_EQ(QString::asprintf("%08X", image_.word32(PagerField::f1PllN)),
                  QString::fromLatin1(c.n));
    }
    // One acceptance for each case.
    EXPECT_EQ(context_.accepted, 2);
    EXPECT_TRUE(messages_.messages().empty());
}

TEST_F(FrequencyAlone, RefusalsKeepTheImageAndGiveTheFocusBack) {
    struct Case {
        const char* typed;
        const char* message;
    };
    // 32.9999 MHz is below 33 MHz. 152.005 MHz divided by 12.5 kHz gives 12160.4 steps, so the
    // spacing check refuses it.
    const Case cases[] = {
        {"0329999", "Please input a number greater than 33MHz"},
        {"1520050", "F1 Channel Spacing Error!"},
    };
    chooseStep("cboCSpaceF1", 2);
    // The image is copied so that each refusal can be shown to change no byte.
    const kz::TPagerImage before = image_;
    context_.accepted = 0;
    for (const auto& c : cases) {
        messages_.clear();
        type("edtF1Freq", QString::fromLatin1(c.typed));
        ASSERT_EQ(messages_.messages().size(), 1u) << c.typed;
        EXPECT_EQ(messages_.messages().at(0).text, QString::fromLatin1(c.message));
        EXPECT_EQ(messages_.messages().at(0).title, QStringLiteral("KZ904"));
        EXPECT_TRUE(before.bytes() == image_.bytes()) << c.typed;
        QCoreApplication::processEvents();
        EXPECT_TRUE(field("edtF1Freq")->hasFocus()) << c.typed;
        sink_->setFocus(); // empty again: shows the stored frequency
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(context_.accepted, 0);
    // 33 MHz itself is accepted
    messages_.clear();
    // Exactly 33 MHz passes, and its second digit byte is 3.
    type("edtF1Freq", QStringLiteral("0330000"));
    EXPECT_TRUE(messages_.messages().empty());
    EXPECT_EQ(image_.byte(PagerField::f1FreqDigits + 1), 3);
}

TEST_F(FrequencyAlone, KeyFilterRefusesNonDigitsWithTheStopBox) {
    focusAsClick(field("edtF1Freq"));
    QTest::keyClicks(field("edtF1Freq"), QStringLiteral("15a2"));
    // The letter is refused with a warning box, and the other digits stay in the field.
    EXPECT_EQ(field("edtF1Freq")->text(), QStringLiteral("152"));
    ASSERT_EQ(messages_.messages().size(), 1u);
    EXPECT_EQ(messages_.messages().at(0).text, QStringLiteral("Please insert a numeric  !"));
    EXPECT_EQ(messages_.messages().at(0).title, QStringLiteral("Warning!"));
    EXPECT_EQ(messages_.messages().at(0).icon, kz::MessageIcon::Error);
    // Enter ends the entry: the focus goes to the sink and the exit check runs.
    QTest::keyClicks(field("edtF1Freq"), QStringLiteral("0000"));
    QTest::keyClick(field("edtF1Freq"), Qt::Key_Return);
    EXPECT_TRUE(sink_->hasFocus());
    EXPECT_EQ(digitsAt(image_, PagerField::f1FreqDigits),
              (std::array<std::uint8_t, 7>{1, 5, 2, 0, 0, 0, 0}));
}

TEST_F(FrequencyAlone, PastedTextThatIsNoNumberIsRefusedAsTooLow) {
    const kz::TPagerImage before = image_;
    focusAsClick(field("edtF1Freq"));
    // insert goes around the key events, so the key filter never sees the dot; only the exit check
    // refuses the text.
    field("edtF1Freq")->insert(QStringLiteral("15.2"));
    sink_->setFocus();
    ASSERT_EQ(messages_.messages().size(), 1u);
    EXPECT_EQ(messages_.messages().at(0).text,
              QStringLiteral("Please input a number greater than 33MHz"));
    EXPECT_TRUE(before.bytes() == image_.bytes());
}

TEST_F(FrequencyAlone, AutoFindsTheWidestStepThatDivides) {
    // 152.0025 MHz is 60801 steps of 2.5 kHz but 12160.2 steps of 12.5 kHz, so Auto settles on
    // 2500 Hz with code 0x24.
    chooseStep("cboCSpaceF1", 3);
    type("edtF1Freq", QStringLiteral("1520025"));
    EXPECT_TRUE(messages_.messages().empty());
    EXPECT_EQ(core_.state().f1StepHz, 2500);
    EXPECT_EQ(image_.byte(PagerField::f1StepCode), 0x24);
    EXPECT_EQ(label("lblF1PLLR"), QStringLiteral("00050011"));
    EXPECT_EQ(label("lblF1PLLN"), QStringLiteral("00660880"));

    // No step divides: refused, and the channel keeps the step it had.
    type("edtF1Freq", QStringLiteral("1520010"));
    ASSERT_EQ(messages_.messages().size(), 1u);
    EXPECT_EQ(messages_.messages().at(0).text, QStringLiteral("F1 Channel Spacing Error!"));
    EXPECT_EQ(core_.state().f1StepHz, 2500);
    EXPECT_EQ(image_.byte(PagerField::f1StepCode), 0x24);

    // A fixed step chosen from the list stores its code and checks the frequency again.
    messages_.clear();
    sink_->setFocus();
    QCoreApplication::processEvents();
    // The stored 152.0025 MHz does not fit 12.5 kHz, so choosing that step is refused, although
    // its code and step are still stored.
    chooseStep("cboCSpaceF1", 2);
    ASSERT_EQ(messages_.messages().size(), 1u);
    EXPECT_EQ(messages_.messages().at(0).text, QStringLiteral("F1 Channel Spacing Error!"));
    EXPECT_EQ(image_.byte(PagerField::f1StepCode), 0x22);
    EXPECT_EQ(core_.state().f1StepHz, 12500);
}

TEST_F(FrequencyAlone, TheOtherChannelFollowsIntoTheBand) {
    auto* f1Bandwidth = find<QComboBox>("cboF1Bandwitdth");
    auto* f2Bandwidth = find<QComboBox>("cboF2Bandwitdth");
    f1Bandwidth->setCurrentIndex(0);
    const std::uint8_t bandwidthFlags = image_.byte(PagerField::bandwidthFlags);
    ASSERT_EQ(field("edtF2Freq")->text(), QStringLiteral("1620000"));

    // 40 MHz is in another band than F2's 162 MHz, so F2 takes the same frequency and the same N
    // word.
    type("edtF1Freq", QStringLiteral("0400000"));
    EXPECT_EQ(field("edtF2Freq")->text(), QStringLiteral("0400000"));
    EXPECT_EQ(digitsAt(image_, PagerField::f2FreqDigits),
              (std::array<std::uint8_t, 7>{0, 4, 0, 0, 0, 0, 0}));
    EXPECT_EQ(image_.word32(PagerField::f1PllN), 0x00099800u);
    EXPECT_EQ(image_.word32(PagerField::f2PllN), 0x00099800u);
    EXPECT_EQ(label("lblF2PLLN"), QStringLiteral("00099800"));
    for (QComboBox* list : {f1Bandwidth, f2Bandwidth}) {
        EXPECT_EQ(list->currentText(), QStringLiteral("WB"));
        EXPECT_FALSE(list->isEnabled());
    }
    // Only the lists are set to WB and disabled; the bandwidth flags byte stays as it was.
    EXPECT_EQ(image_.byte(PagerField::bandwidthFlags), bandwidthFlags); // only the lists change
    // both channels' exit checks brought the presets of the low band
    EXPECT_EQ(context_.bands, (std::vector{kz::BandClass::Low, kz::BandClass::Low}));

    // 450 MHz: the other band, multiplier 2 on both labels, the lists enabled again
    type("edtF1Freq", QStringLiteral("4500000"));
    EXPECT_EQ(field("edtF2Freq")->text(), QStringLiteral("4500000"));
    EXPECT_EQ(image_.word32(PagerField::f1PllN), 0x00217C00u);
    EXPECT_EQ(label("lblF1MUTL"), QStringLiteral("2"));
    EXPECT_EQ(label("lblF2MUTL"), QStringLiteral("2"));
    EXPECT_TRUE(f1Bandwidth->isEnabled());
    EXPECT_TRUE(f2Bandwidth->isEnabled());

    // Within one band the other channel keeps its frequency.
    type("edtF2Freq", QStringLiteral("4600000"));
    EXPECT_EQ(field("edtF1Freq")->text(), QStringLiteral("4500000"));
}

TEST_F(FrequencyAlone, EmptyExitShowsTheStoredFrequenciesAndRecomputesTheWords) {
    // Zeroing one word of each channel shows that leaving an empty field recomputes the words of
    // both.
    image_.setWord32(PagerField::f1PllN, 0);
    image_.setWord32(PagerField::f2PllR, 0);
    focusAsClick(field("edtF1Freq"));
    EXPECT_TRUE(field("edtF1Freq")->text().isEmpty());
    sink_->setFocus();
    EXPECT_EQ(field("edtF1Freq")->text(), QStringLiteral("1520000"));
    EXPECT_EQ(image_.word32(PagerField::f1PllN), 0x00146800u);
    EXPECT_EQ(image_.word32(PagerField::f2PllR), 0x00010011u);
    // Showing the stored frequency is not an acceptance.
    EXPECT_EQ(context_.accepted, 0);
}

TEST_F(FrequencyAlone, HoverOverTheGroupEndsTheEntry) {
    focusAsClick(field("edtF2Freq"));
    QTest::keyClicks(field("edtF2Freq"), QStringLiteral("1640000"));
    auto* group = find<QGroupBox>("GroupBox15");
    // Moves the mouse to a point just inside the group's lower-left corner.
    QTest::mouseMove(group, QPoint(2, group->height() - 2));
    QCoreApplication::processEvents();
    EXPECT_TRUE(sink_->hasFocus());
    // The third digit byte of "1640000" is 4, so the typed frequency was stored.
    EXPECT_EQ(image_.byte(PagerField::f2FreqDigits + 2), 4);
}

TEST_F(FrequencyAlone, ChannelOffAndOnKeepsTheLowBandListDisabled) {
    type("edtF1Freq", QStringLiteral("0400000"));
    setChannelEnabled(Channel::F2, false);
    EXPECT_FALSE(field("edtF2Freq")->isEnabled());
    EXPECT_FALSE(find<QComboBox>("cboCSpaceF2")->isEnabled());
    EXPECT_FALSE(find<QComboBox>("cboF2Bandwitdth")->isEnabled());
    // Turning F2 back on enables its field, but the low band keeps its bandwidth list disabled.
    setChannelEnabled(Channel::F2, true);
    EXPECT_TRUE(field("edtF2Freq")->isEnabled());
    EXPECT_FALSE(find<QComboBox>("cboF2Bandwitdth")->isEnabled());
    // Off, a channel that leaves the low band keeps its list off.
    setChannelEnabled(Channel::F2, false);
    // With F2 off, F1 leaves the low band and F2 follows it, yet F2's list stays disabled while
    // F1's list is enabled.
    type("edtF1Freq", QStringLiteral("1520000"));
    EXPECT_EQ(field("edtF2Freq")->text(), QStringLiteral("1520000"));
    EXPECT_FALSE(find<QComboBox>("cboF2Bandwitdth")->isEnabled());
    EXPECT_TRUE(find<QComboBox>("cboF1Bandwitdth")->isEnabled());
}

} // namespace
