// The System page on a bare page, without the main window: its widgets, a view of the
// configuration core's System page entries, whose calls to the rest of the editor are recorded.
#include "builtin_images.h"
#include "configuration_core.h"
#include "enter_keys.h"
#include "field_typing.h"
#include "form_view.h"
#include "message_recorder.h"
#include "pager_fields.h"
#include "pager_image.h"
#include "system_page.h"
#include "system_page_entries.h"
#include "timing_unit_captions.h"
#include "window_controls.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

// Plays the editor for the System page entries. It answers the tone system from system and records
// each notice.
class RecordingContext final : public kz::core::SystemEntriesContext {
public:
    kz::ToneSystem system = kz::ToneSystem::Standard;
    int periodUpdates = 0;
    // Each showSquelchLevel call as a group and level pair, in call order.
    std::vector<std::pair<kz::VoltageGroup, int>> levels;
    kz::ToneSystem selectedToneSystem() const override { return system; }
    void priorityScanValuesChanged() override { ++periodUpdates; }
    void showSquelchLevel(kz::VoltageGroup group, int level) override {
        levels.emplace_back(group, level);
    }
};

// Like the Setting page fixture, but the timing-unit captions are built on page_ before
// SystemPage, which takes them by reference. captions_ is declared before editor_, so it is
// destroyed after it.
class SystemPageAlone : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window_);
        sink_ = new QLineEdit(&window_);
        layout->addWidget(sink_);
        page_ = new QWidget(&window_);
        layout->addWidget(page_);
        captions_ = std::make_unique<kz::TimingUnitCaptions>(page_);
        core_.image() = builtinWorkingImage();
        editor_ = std::make_unique<kz::SystemPage>(sink_, page_, *captions_);
        view_ = std::make_unique<kz::FormView>(core_, sink_);
        view_->bind(&window_);
        kz::setEnterKeys(*view_, core_.form());
        showAll();
        window_.show();
        window_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
        sink_->setFocus();
    }
    void showAll() {
        view_->act([this] {
            entries_.showToneTiming();
            entries_.showSystemNumbers();
            entries_.showRemainingVoltages();
            entries_.showPlainNumbers();
            entries_.showAuxDb();
        });
    }

    QLineEdit* field(const char* name) { return control<QLineEdit>(window_, name); }
    QString text(const char* name) { return field(name)->text(); }
    void type(const char* name, const QString& keys) {
        startEntry(field(name));
        QTest::keyClicks(field(name), keys);
        leave();
    }
    void paste(const char* name, const QString& text) {
        focusAsClick(field(name));
        field(name)->setText(text);
        leave();
    }
    void leave() {
        sink_->setFocus();
        QCoreApplication::processEvents();
    }
    // Puts a value straight into the image and shows the page again.
    void set(int offset, std::uint8_t value) {
        image_.setByte(offset, value);
        showAll();
    }
    std::uint8_t byte(int offset) const { return image_.byte(offset); }

    MessageRecorder messages_;
    kz::core::ConfigurationCore core_;
    kz::TPagerImage& image_ = core_.image();
    QWidget window_;
    QLineEdit* sink_ = nullptr;
    QWidget* page_ = nullptr;
    RecordingContext context_;
    kz::core::SystemPageEntries entries_{core_, context_};
    std::unique_ptr<kz::TimingUnitCaptions> captions_;
    std::unique_ptr<kz::SystemPage> editor_;
    std::unique_ptr<kz::FormView> view_;
};

TEST_F(SystemPageAlone, ShowsTheImage) {
    // decoderReset counts half seconds: 61 shows as "30.5". The auxFlags value with only bit 4 set
    // selects the list item "10".
    image_.setByte(PagerField::decoderReset, 61);
    image_.setByte(PagerField::wbSpeakerOn, 32);
    image_.setByte(PagerField::nbRssi, 224);
    image_.setWord16(PagerField::tone2Duration, 300);
    image_.setByte(PagerField::auxFlags, 0b0001'0000);
    showAll();
    EXPECT_EQ(text("edtDecorderReset"), QStringLiteral("30.5"));
    EXPECT_EQ(text("edtRSSI"), QStringLiteral("0.38"));
    EXPECT_EQ(text("edtNB_SSI"), QStringLiteral("2.63"));
    EXPECT_EQ(text("edtToneDur1"), QStringLiteral("300"));
    EXPECT_EQ(control<QComboBox>(window_, "cboAUXDB")->currentText(), QStringLiteral("10"));
    // the timing-unit captions sit on the page, beside their fields
    EXPECT_TRUE(page_->isAncestorOf(captions_->holder(4)));
    EXPECT_FALSE(captions_->label50(0)->isHidden());
}

TEST_F(SystemPageAlone, DecoderResetOnTheHalfSecondGrid) {
    type("edtDecorderReset", "30");
    // "30" stores 60 half seconds and is shown again as "30.0".
    EXPECT_EQ(byte(PagerField::decoderReset), 60);
    EXPECT_EQ(text("edtDecorderReset"), QStringLiteral("30.0"));

    type("edtDecorderReset", "128");
    // The limits here are 0 to 127.5, unlike the delay time's 1 to 127.5.
    EXPECT_EQ(messages_.texts(), QStringList{"Please insert a number between 0 to 127.5"});
    EXPECT_EQ(byte(PagerField::decoderReset), 60);

    messages_.clear();
    paste("edtDecorderReset", QStringLiteral("30.3"));
    // A pasted 30.3 is off the half-second grid. It is refused, and the stored 30.0 shows again.
    EXPECT_EQ(messages_.texts(), QStringList{"The interval is 0.5 second."});
    EXPECT_EQ(text("edtDecorderReset"), QStringLiteral("30.0"));

    messages_.clear();
    type("edtDecorderReset", "x");
    EXPECT_EQ(messages_.texts(), QStringList{"Please insert a numeric!"});
}

TEST_F(SystemPageAlone, WholeNumberFieldsRefuseWhatIsOutOfRangeOrNoNumber) {
    struct Case {
        const char* field;
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {"edtRFDelay", "256", "Please insert a number between 0 to 255"},
        {"edtNoiseLimit", "256", "Please insert a number between 0 to 255"},
        {"edtPriorityScanF1", "0", "Please insert a number between 1 to 255"},
        {"edtPriorityScanF1", "256", "Please insert a number between 1 to 255"},
        {"edtToneLimit0", "65536", "Please insert a number between 0 to 65535"},
        {"edtToneDur0", "99999999999999999999999", "Please insert a number between 0 to 65535"},
        {"edtBS_Period0", "1.5", "Please insert a number between 0 to 255"},
    };
    // The whole image is compared, so a refused entry may not change any byte.
    const kz::TPagerImage before = image_;
    for (const auto& c : cases) {
        messages_.clear();
        paste(c.field, QString::fromLatin1(c.typed));
        EXPECT_EQ(messages_.texts(), QStringList{QString::fromLatin1(c.message)}) << c.field;
        EXPECT_TRUE(field(c.field)->hasFocus()) << c.field << ": the focus is back";
        EXPECT_TRUE(image_ == before) << c.field << " " << c.typed;
        // The entry is given up so the next case starts from the stored value with the focus on
        // the sink.
        giveUpEntry(field(c.field), sink_);
    }
    messages_.clear();
    type("edtNoiseLimit", "255");
    EXPECT_EQ(byte(PagerField::noiseLimit), 255);
    EXPECT_TRUE(messages_.texts().isEmpty());
}

TEST_F(SystemPageAlone, PriorityScanStaysBelowThirtySeconds) {
    set(PagerField::batterySave2, 25);
    // With batterySave2 at 25: 119 × 25 × 10 ms = 29750 ms, which is under 30000, so it is stored
    // and the context is told. 120 gives exactly 30000 and is refused.
    type("edtPriorityScanF1", "119");
    EXPECT_EQ(byte(PagerField::priorityScanF1), 119);
    EXPECT_EQ(context_.periodUpdates, 1);

    type("edtPriorityScanF1", "120");
    EXPECT_EQ(messages_.texts(),
              QStringList{"Priority ScanF1 x (Battery Save2 x 10ms) must less than 30000 ms !"});
    EXPECT_EQ(byte(PagerField::priorityScanF1), 119);
    giveUpEntry(field("edtPriorityScanF1"), sink_);

    set(PagerField::priorityScanF1, 12);
    messages_.clear();
    // With priorityScanF1 at 12, a batterySave2 of 255 gives 12 × 255 × 10 = 30600 ms, so it is
    // refused and 25 stays.
    type("edtBS_Period1", "255");
    EXPECT_EQ(messages_.texts(),
              QStringList{"Priority ScanF1 x (Battery Save2 x 10ms) must less than 30000 ms !"});
    EXPECT_EQ(byte(PagerField::batterySave2), 25);
    giveUpEntry(field("edtBS_Period1"), sink_);

    messages_.clear();
    // Battery save 1 is not in the rule. It is stored, and the context hears a second time.
    type("edtBS_Period0", "255");
    EXPECT_TRUE(messages_.texts().isEmpty());
    EXPECT_EQ(byte(PagerField::batterySave1), 255);
    EXPECT_EQ(context_.periodUpdates, 2);
}

TEST_F(SystemPageAlone, Tone2DurationKeepsItsLowBytePerToneSystem) {
    set(PagerField::tone2DurationStd, 3);
    set(PagerField::tone2DurationPlectron, 2);
    // The duration is stored high byte first: 300 = 0x012C. The low byte 0x2C (44) is also copied
    // to the slot of the selected tone system, and the Plectron slot keeps 2.
    type("edtToneDur1", "300");
    EXPECT_EQ(byte(PagerField::tone2Duration), 0x01);
    EXPECT_EQ(byte(PagerField::tone2Duration + 1), 0x2C);
    EXPECT_EQ(byte(PagerField::tone2DurationStd), 44);
    EXPECT_EQ(byte(PagerField::tone2DurationPlectron), 2);

    context_.system = kz::ToneSystem::Plectron;
    // With Plectron selected, 301's low byte 0x2D (45) goes to the Plectron slot, and the Standard
    // slot keeps 44.
    type("edtToneDur1", "301");
    EXPECT_EQ(byte(PagerField::tone2DurationPlectron), 45);
    EXPECT_EQ(byte(PagerField::tone2DurationStd), 44);

    // leaving a duration or limit empty shows all of them again
    field("edtToneLimit1")->setText(QStringLiteral("7"));
    // Leaving a duration empty shows every duration and limit field again, which replaces the "7"
    // typed above.
    type("edtToneDur0", "");
    EXPECT_EQ(text("edtToneLimit1"), QString::number(image_.word16(PagerField::tone2Limit)));
}

TEST_F(SystemPageAlone, VoltagesKeepTheirGroupsOrder) {
    set(PagerField::wbSpeakerOff, 51); // 0.60 V
    set(PagerField::wbRssi, 17);       // 0.20 V
    // 0.95 V is above Speaker OFF's 0.60 V, so it is stored as code 81.
    type("edtRSSI", "0.95");
    EXPECT_EQ(byte(PagerField::wbSpeakerOn), 81);
    EXPECT_TRUE(messages_.texts().isEmpty());

    const QString wbOrder =
        QStringLiteral("You must let WB_NRSSI > WB_Speaker OFF > WB_Speaker ON !");
    struct Case {
        const char* field;
        const char* typed;
        QString message;
    };
    // Each case breaks either the order or a field's range and leaves the image unchanged.
    const Case cases[] = {
        {"edtRSSI", "0.5", wbOrder},
        {"edtRSSI", "2.6", QStringLiteral("Please insert a number between 0 to 2.55")},
        {"edtRSSI2", "3", wbOrder},
        {"edtNB_RSSI2", "3", QStringLiteral("Please insert a number between 0 to 2.55")},
        {"edtSSI", "1.01", QStringLiteral("Please insert a number between 0 to 1")},
    };
    const kz::TPagerImage before = image_;
    for (const auto& c : cases) {
        messages_.clear();
        type(c.field, QString::fromLatin1(c.typed));
        EXPECT_EQ(messages_.texts(), QStringList{c.message}) << c.field << " " << c.typed;
        EXPECT_TRUE(image_ == before) << c.field << " " << c.typed;
        EXPECT_TRUE(field(c.field)->hasFocus()) << c.field << ": the focus is back";
        giveUpEntry(field(c.field), sink_); // the stored value shows again
    }

    messages_.clear();
    // Equal to Speaker OFF is accepted, and edtSSI stores the same code, 51.
    type("edtSSI", "0.60"); // equal to Speaker OFF
    EXPECT_TRUE(messages_.texts().isEmpty());
    EXPECT_EQ(byte(PagerField::wbRssi), 51);

    // pasted text that is no number is refused and stores nothing
    paste("edtNB_SSI", QStringLiteral("abc"));
    EXPECT_EQ(messages_.texts(), QStringList{"Please insert a number between 0 to 1"});
}

TEST_F(SystemPageAlone, SpeakerOnFollowsWithTheSquelchLevelOfTheRssiShown) {
    set(PagerField::wbSpeakerOff, 80); // 0.94 V
    set(PagerField::wbRssi, 79);       // shows 0.93 V, Speaker ON of level 3
    const std::uint8_t selection = byte(PagerField::squelchLevelSelect);
    // The RSSI shown before the change is level 3's Speaker ON, so the new Speaker ON is reported
    // to the context as WB level 2. The page does not write squelchLevelSelect itself.
    type("edtRSSI", "2");
    EXPECT_EQ(byte(PagerField::wbSpeakerOn), kz::voltageCodeOf(200));
    ASSERT_EQ(context_.levels.size(), 1u);
    EXPECT_EQ(context_.levels[0].first, kz::VoltageGroup::Wb);
    EXPECT_EQ(context_.levels[0].second, 2);
    EXPECT_EQ(byte(PagerField::squelchLevelSelect), selection);

    // an RSSI that is no level's Speaker ON leaves the list alone
    set(PagerField::wbRssi, 17);
    // An RSSI of 17 matches no level, so no second call comes.
    type("edtRSSI", "1");
    EXPECT_EQ(context_.levels.size(), 1u);

    // empty Speaker ON: stored value again, and the focus goes to the hidden field
    focusAsClick(field("edtNB_RSSI"));
    field("edtNB_RSSI")->clear();
    // Tab away from an empty field shows the stored value again and sends the focus to the sink.
    QTest::keyClick(field("edtNB_RSSI"), Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(text("edtNB_RSSI"), kz::voltageText(byte(PagerField::nbSpeakerOn)));
    EXPECT_TRUE(sink_->hasFocus());
}

TEST_F(SystemPageAlone, VoltageKeysAndEnter) {
    focusAsClick(field("edtRSSI"));
    QTest::keyClicks(field("edtRSSI"), "2.505");
    // The key filter drops the third decimal.
    EXPECT_EQ(text("edtRSSI"), QStringLiteral("2.50")) << "no third decimal";
    QTest::keyClick(field("edtRSSI"), Qt::Key_Return);
    EXPECT_EQ(byte(PagerField::wbSpeakerOn), kz::voltageCodeOf(250));
    // Return stores 2.50 V but keeps the focus in the field, unlike the Setting page's delay
    // field, where Return moves the focus to the sink.
    EXPECT_TRUE(field("edtRSSI")->hasFocus()) << "Enter checks and keeps the focus";
}

TEST_F(SystemPageAlone, AuxDbKeepsTheOtherBits) {
    set(PagerField::auxFlags, 0xE7);
    auto* list = control<QComboBox>(window_, "cboAUXDB");
    list->setCurrentIndex(3);
    emit list->activated(3);
    // Item 3 sets the two bits 0x18, the rest of 0xE7 is kept, and the result is 0xE7 | 0x18 =
    // 0xFF.
    EXPECT_EQ(byte(PagerField::auxFlags), 0xFF);
}

} // namespace
