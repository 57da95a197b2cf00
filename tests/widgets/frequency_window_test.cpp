// The "Frequency" groups in the main window: what the loading pass shows and where an accepted
// frequency takes the serial-prefix flag from.
#include "builtin_images.h"
#include "channel_pages_fixture.h"
#include "file_host.h"
#include "main_window_link.h"
#include "pager_fields.h"
#include "qstring_printer.h"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QStyle>

namespace {

using FrequencyWindow = ChannelPagesTest;

std::vector<int> bytesAt(const kz::TPagerImage& image, int offset, int count) {
    std::vector<int> bytes;
    for (int i = 0; i < count; ++i)
        bytes.push_back(image.byte(offset + i));
    return bytes;
}

TEST_F(FrequencyWindow, FreshStartShowsTheBuiltInFrequenciesAndWords) {
    // A fresh window, as the program starts: no message from the frequency check.
    MessageRecorder fresh;
    TForm1 window(testStartOptions(dir_.path()));
    EXPECT_TRUE(fresh.messages().empty());
    const kz::TPagerImage& image = window.image();
    struct Shown {
        const char* control;
        const char* text;
    };
    const Shown shown[] = {
        {"edtF1Freq", "1520000"},  {"edtF2Freq", "1620000"},  {"lblF1PLLR", "00010011"},
        {"lblF1PLLN", "00146800"}, {"lblF2PLLR", "00010011"}, {"lblF2PLLN", "0015F800"},
        {"lblF1MUTL", "1"},        {"lblF2MUTL", "1"},
    };
    for (const auto& s : shown) {
        QWidget* w = window.findChild<QWidget*>(QString::fromLatin1(s.control));
        ASSERT_NE(w, nullptr) << s.control;
        const QString text = qobject_cast<QLineEdit*>(w) ? qobject_cast<QLineEdit*>(w)->text()
                                                         : qobject_cast<QLabel*>(w)->text();
        EXPECT_EQ(text, QString::fromLatin1(s.text)) << s.control;
    }
    // Stored code 0x23 shows Auto; the Auto search settles on 12.5 kHz and stores its code.
    EXPECT_EQ(control<QComboBox>(window, "cboCSpaceF1")->currentText(), QStringLiteral("Auto"));
    EXPECT_EQ(image.byte(PagerField::f1StepCode), 0x22);
    EXPECT_EQ(image.byte(PagerField::f2StepCode), 0x22);
    EXPECT_EQ(image.word32(PagerField::f1PllR), 0x00010011u); // the built-in 0x0001A311 recomputed
    EXPECT_EQ(window.editor().state().f1StepHz, 12500);
    // The squelch presets of the 152 MHz band replaced the built-in tables.
    EXPECT_EQ(bytesAt(image, PagerField::wbSquelchLevels, 10),
              (std::vector{84, 96, 80, 94, 78, 93, 74, 92, 70, 91}));
    EXPECT_EQ(bytesAt(image, PagerField::nbSquelchLevels, 8),
              (std::vector{84, 96, 80, 94, 78, 93, 74, 92}));
    EXPECT_EQ(bytesAt(image, PagerField::nbSquelchLevel5, 2), (std::vector{70, 91}));
    // The presets bring Speaker ON 0.95 V (WB) and 0.81 V (NB), but later in the same pass the
    // selected squelch level 3 (0.78 V / 0.93 V in both tables) gives both groups its codes.
    EXPECT_EQ(image.byte(PagerField::wbSpeakerOn), 79);
    EXPECT_EQ(image.byte(PagerField::wbSpeakerOff), 66);
    EXPECT_EQ(image.byte(PagerField::nbSpeakerOn), 79);
    EXPECT_EQ(image.byte(PagerField::nbSpeakerOff), 66);
}

TEST_F(FrequencyWindow, ForcedNarrowStepStaysWhenAutoFindsNoStep) {
    // An R word for the 2.5 kHz reference forces that step; 152.001 MHz fits no Auto step, so
    // the frequency is refused and the channel keeps the forced step and its code.
    image().setWord32(PagerField::f1PllR, 0x00020B42);
    const std::uint8_t digits[] = {1, 5, 2, 0, 0, 1, 0};
    for (int i = 0; i < 7; ++i)
        image().setByte(PagerField::f1FreqDigits + i, digits[i]);
    messages_.clear();
    load();
    EXPECT_EQ(messages_.texts(), QStringList({"F1 Channel Spacing Error!"}));
    EXPECT_EQ(image().byte(PagerField::f1StepCode), 0x25);
    EXPECT_EQ(form_->editor().state().f1StepHz, 2500);
    EXPECT_EQ(image().word32(PagerField::f1PllR), 0x00050011u);
    EXPECT_EQ(control<QLabel>(*form_, "lblF1PLLR")->text(), QStringLiteral("00050011"));
}

TEST_F(FrequencyWindow, AcceptedFrequencyTakesTheLinksSerialPrefixFlag) {
    struct Case {
        bool prefix;
        std::vector<int> wbLevels;
        int wbSpeakerOn;
    };
    const Case cases[] = {
        {false, {130, 30, 160, 60, 160, 100, 190, 130, 190, 165}, 166},
        {true, {85, 38, 85, 58, 85, 72, 90, 80, 95, 90}, 81},
    };
    for (const auto& c : cases) {
        form_->pagerLink().operations().setSerialPrefixFlag(c.prefix);
        const auto nbBefore = bytesAt(image(), PagerField::nbSquelchLevels, 8);
        type("edtF1Freq", QStringLiteral("0400000"));
        EXPECT_EQ(bytesAt(image(), PagerField::wbSquelchLevels, 10), c.wbLevels) << c.prefix;
        EXPECT_EQ(image().byte(PagerField::wbSpeakerOn), c.wbSpeakerOn) << c.prefix;
        EXPECT_EQ(bytesAt(image(), PagerField::nbSquelchLevels, 8), nbBefore) << c.prefix;
        type("edtF1Freq", QStringLiteral("1520000"));
    }
    EXPECT_TRUE(messages_.messages().empty());
}

// Frequency digit bytes above 9 (an erased or corrupted memory) read as a number wider than the
// field's seven digits. Opened and saved again, such a file keeps its bytes: the damaged
// frequency is shown whole, told, and never stored back as the valid frequency its first seven
// characters would make.
TEST_F(FrequencyWindow, DamagedFrequencyIsShownWholeAndSavedUnchanged) {
    struct Case {
        const char* name;
        QByteArray file;
        const char* f1Text;
        const char* f2Text;
        QStringList told;
        int keptFrom, keptTo; // bytes that must come back unchanged
    };
    auto builtIn = [] {
        const kz::TPagerImage image = builtinWorkingImage();
        return QByteArray(reinterpret_cast<const char*>(image.data()), kz::TPagerImage::kSize);
    };
    QByteArray tenInFirstDigit = builtIn();
    tenInFirstDigit.replace(PagerField::f1FreqDigits, 7, QByteArray("\x0A\0\0\0\0\0\0", 7));
    // F2 in the low band: its band rule must not overwrite the damaged F1 with 40 MHz.
    QByteArray lowBandF2 = tenInFirstDigit;
    lowBandF2.replace(PagerField::f2FreqDigits, 7, QByteArray("\0\4\0\0\0\0\0", 7));
    const QString f1Damaged =
        QStringLiteral("The F1 frequency is damaged. Please input a new frequency.");
    const QString f2Damaged =
        QStringLiteral("The F2 frequency is damaged. Please input a new frequency.");
    const Case cases[] = {
        {"first digit byte 10", tenInFirstDigit, "10000000", "1620000", {f1Damaged}, 16, 32},
        {"other channel in another band", lowBandF2, "10000000", "0400000", {f1Damaged}, 16, 32},
        {"erased memory",
         QByteArray(kz::TPagerImage::kSize, char(0xFF)),
         "283333305",
         "283333305",
         {f1Damaged, f2Damaged},
         16,
         48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString opened = dir_.filePath(QStringLiteral("damaged.tbl"));
        const QString saved = dir_.filePath(QStringLiteral("saved.tbl"));
        {
            QFile file(opened);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.file);
        }
        QStringList answers{opened, saved};
        form_->fileHost().chooseFile = [&answers](const kz::FileDialogSetup&, bool) {
            return std::optional<QString>(answers.takeFirst());
        };
        messages_.clear();
        control<QAction>(*form_, "Open1")->trigger();
        EXPECT_EQ(messages_.texts(), c.told);
        // The refusal may give the focus back to the field; leaving it shows the stored text.
        QCoreApplication::processEvents();
        leave();
        for (const auto& [name, text] :
             {std::pair{"edtF1Freq", c.f1Text}, {"edtF2Freq", c.f2Text}}) {
            QLineEdit* shown = field(QString::fromLatin1(name));
            EXPECT_EQ(shown->text(), QString::fromLatin1(text)) << name;
            const int frame = 2 * shown->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
            EXPECT_LE(shown->fontMetrics().horizontalAdvance(shown->text()) + frame + 4,
                      shown->width())
                << name << " is too narrow to show its text whole";
        }

        control<QAction>(*form_, "SaveAs1")->trigger();
        QFile file(saved);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        ASSERT_EQ(bytes.size(), kz::TPagerImage::kSize);
        EXPECT_EQ(bytes.mid(c.keptFrom, c.keptTo - c.keptFrom).toHex(' '),
                  c.file.mid(c.keptFrom, c.keptTo - c.keptFrom).toHex(' '));
        EXPECT_EQ(bytes.mid(PagerField::f2FreqDigits, 7).toHex(),
                  c.file.mid(PagerField::f2FreqDigits, 7).toHex());
        ASSERT_TRUE(QFile::remove(saved));
    }
}

TEST_F(FrequencyWindow, DamagedFrequencyGivesWayToATypedOne) {
    for (int i = 0; i < 7; ++i)
        image().setByte(PagerField::f1FreqDigits + i, i == 0 ? 0x0A : 0);
    load();
    QCoreApplication::processEvents(); // the refusal's focus back into the field, if it comes
    messages_.clear();
    // Typing stops at seven digits again, and a valid frequency is stored as usual.
    type("edtF1Freq", QStringLiteral("15200000"));
    EXPECT_TRUE(messages_.messages().empty());
    EXPECT_EQ(field("edtF1Freq")->text(), QStringLiteral("1520000"));
    EXPECT_EQ(bytesAt(image(), PagerField::f1FreqDigits, 7), (std::vector{1, 5, 2, 0, 0, 0, 0}));
    EXPECT_EQ(image().word32(PagerField::f1PllN), 0x00146800u);
}

} // namespace

// Both channels refused while an image loads: F1 below the lowest frequency, F2 damaged and in
// another band. Showing a refused channel's stored value brings the band rule, which refuses
// the other channel again; the editor once recursed until the stack ran out, then told the same
// refusal for ever. It loads, tells the refusal a few times (six here), then no more, and keeps the
// damaged F2.
TEST_F(FrequencyWindow, BothChannelsRefusedOnLoadingEndTheirRefusals) {
    const std::vector<std::uint8_t> belowLowest{0, 1, 5, 2, 0, 0, 0};
    const std::vector<std::uint8_t> damaged{0, 1, 0xAE, 2, 0, 0, 0x73};
    image().replace(belowLowest, PagerField::f1FreqDigits);
    image().replace(damaged, PagerField::f2FreqDigits);
    load();
    EXPECT_FALSE(messages_.texts().isEmpty());
    // The refusals end: the window handles what they asked for, then tells nothing more. Waits
    // until half a second passes without a message (ten seconds at most).
    qsizetype told = -1;
    QElapsedTimer quiet;
    QElapsedTimer total;
    total.start();
    while (total.elapsed() < 10000) {
        if (messages_.texts().size() != told) {
            told = messages_.texts().size();
            quiet.restart();
        } else if (quiet.elapsed() > 500) {
            break;
        }
        QTest::qWait(20);
    }
    EXPECT_LE(told, 8) << messages_.texts().size() << " messages";
    const auto f2 = image().block(PagerField::f2FreqDigits, 7);
    EXPECT_EQ(std::vector<std::uint8_t>(f2.begin(), f2.end()), damaged);
}
