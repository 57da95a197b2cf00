// The "Frequency" groups of the two channel pages in the configuration core.
#include "channel_pages_core_fixture.h"

#include "list_items.h"
#include "synthesizer.h"

#include <algorithm>

namespace {

using kz::Channel;
using Digits = std::array<std::uint8_t, 7>;

Digits digitsAt(const kz::TPagerImage& image, int offset) {
    Digits d{};
    for (int i = 0; i < 7; ++i)
        d.at(static_cast<std::size_t>(i)) = image.byte(offset + i);
    return d;
}

QString hex(std::uint32_t word) {
    return QString::asprintf("%08X", word);
}

const QString kF1Spacing = QStringLiteral("F1 Channel Spacing Error!");
const QString kBelowLowest = QStringLiteral("Please input a number greater than 33MHz");

class FrequencyCore : public ChannelPagesCore {
protected:
    // Enters the channel's field, types `keys` through its key filter and leaves it.
    void typeFrequency(Channel channel, const QString& keys) {
        const QString name = channel == Channel::F1 ? "edtF1Freq" : "edtF2Freq";
        entries_.frequency().enter(channel);
        for (QChar key : keys)
            core_.key(name, key);
        core_.commitText(name, text(name));
    }
    // Leaves the field emptied on entry without typing.
    void leaveEmpty(const QString& name) { core_.commitText(name, QString()); }
};

TEST_F(FrequencyCore, LoadingShowsTheBuiltInFrequenciesAndWords) {
    core_.load(builtinWorkingImage());
    EXPECT_TRUE(messages_.texts().isEmpty());
    const std::pair<const char*, const char*> shown[] = {
        {"edtF1Freq", "1520000"},  {"edtF2Freq", "1620000"},  {"lblF1PLLR", "00010011"},
        {"lblF1PLLN", "00146800"}, {"lblF2PLLR", "00010011"}, {"lblF2PLLN", "0015F800"},
        {"lblF1MUTL", "1"},        {"lblF2MUTL", "1"},
    };
    for (const auto& [name, expected] : shown)
        EXPECT_EQ(text(name), expected) << name;
    // Stored code 0x23 shows Auto; the Auto search settles on 12.5 kHz and stores its code.
    EXPECT_EQ(control("cboCSpaceF1").currentItem(), "Auto");
    EXPECT_EQ(control("cboCSpaceF1").items, kz::items::frequencySteps());
    EXPECT_EQ(image().byte(PagerField::f1StepCode), 0x22);
    EXPECT_EQ(image().byte(PagerField::f2StepCode), 0x22);
    EXPECT_EQ(image().word32(PagerField::f1PllR), 0x00010011u) << "built-in 0x0001A311 recomputed";
    EXPECT_EQ(core_.state().f1StepHz, 12500);
    EXPECT_EQ(core_.state().bandClass, kz::BandClass::Vhf);
    // Both channels' step lists ran the check, and each accepted frequency brought the presets.
    EXPECT_EQ(context_.calls, QStringList({"frequencyAccepted 1", "frequencyAccepted 1"}));
    EXPECT_EQ(control("edtF1Freq").maxLength, 7);
    EXPECT_EQ(control("cboF2Bandwitdth").items, QStringList({"NB", "WB"}));
    EXPECT_TRUE(core_.focus().take().empty());
}

// F1 takes 40.0025 MHz on its 2.5 kHz step; the band rule hands the frequency to F2, whose 12.5
// kHz step refuses it. Leaving F2 empty then shows what it stores: its own digits and the words
// computed from them, never words of the refused frequency, and the refusal is told once.
TEST_F(FrequencyCore, ARefusalOfTheOtherChannelStoresNothingOfTheRefusedFrequency) {
    core_.choose("cboCSpaceF1", 0);
    core_.choose("cboCSpaceF2", 2);
    forget();
    const Digits f2Digits = digitsAt(image(), PagerField::f2FreqDigits);
    const std::uint32_t f2R = image().word32(PagerField::f2PllR);
    const std::uint32_t f2N = image().word32(PagerField::f2PllN);

    typeFrequency(Channel::F1, "0400025");
    EXPECT_EQ(digitsAt(image(), PagerField::f1FreqDigits), (Digits{0, 4, 0, 0, 0, 2, 5}));
    EXPECT_EQ(focus(), (std::vector<Focus>{{Move::BackAndEnter, "edtF2Freq"}}));
    // F2 is entered again, emptied; the user leaves it without typing.
    leaveEmpty("edtF2Freq");

    EXPECT_EQ(messages_.texts(), QStringList{"F2 Channel Spacing Error!"});
    EXPECT_EQ(digitsAt(image(), PagerField::f2FreqDigits), f2Digits);
    EXPECT_EQ(image().word32(PagerField::f2PllR), f2R);
    EXPECT_EQ(image().word32(PagerField::f2PllN), f2N) << "F2's words are those of its digits";
    EXPECT_EQ(text("edtF2Freq"), "1620000");
    EXPECT_EQ(text("edtF1Freq"), "0400025");
    EXPECT_EQ(text("lblF2PLLN"), hex(f2N));
    EXPECT_EQ(image().word32(PagerField::f1PllN), kz::synthesizerWords("0400025", 2500).n)
        << "F1 keeps its new words";
}

TEST_F(FrequencyCore, AcceptedFrequencyStoresDigitsAndWords) {
    struct Case {
        const char* typed;
        Digits digits;
        const char* r;
        const char* n;
    };
    const Case cases[] = {
        {"1620000", {1, 6, 2, 0, 0, 0, 0}, "00010011", "0015F800"},
        {"1520000", {1, 5, 2, 0, 0, 0, 0}, "00010011", "00146800"},
    };
    core_.choose("cboCSpaceF1", 2);
    forget();
    for (const auto& c : cases) {
        typeFrequency(Channel::F1, c.typed);
        EXPECT_EQ(text("edtF1Freq"), c.typed);
        EXPECT_EQ(digitsAt(image(), PagerField::f1FreqDigits), c.digits) << c.typed;
        EXPECT_EQ(text("lblF1PLLR"), c.r) << c.typed;
        EXPECT_EQ(text("lblF1PLLN"), c.n) << c.typed;
        EXPECT_EQ(hex(image().word32(PagerField::f1PllR)), c.r) << c.typed;
        EXPECT_EQ(hex(image().word32(PagerField::f1PllN)), c.n) << c.typed;
    }
    EXPECT_EQ(context_.calls, QStringList({"frequencyAccepted 1", "frequencyAccepted 1"}));
    EXPECT_TRUE(messages_.texts().isEmpty());
    EXPECT_TRUE(focus().empty());
}

TEST_F(FrequencyCore, RefusalsKeepTheImageAndEnterTheFieldAgain) {
    struct Case {
        const char* typed;
        const QString& message;
    };
    const Case cases[] = {
        {"0329999", kBelowLowest},
        {"1520050", kF1Spacing},
    };
    core_.choose("cboCSpaceF1", 2);
    forget();
    const kz::TPagerImage before = image();
    for (const auto& c : cases) {
        messages_.clear();
        typeFrequency(Channel::F1, c.typed);
        ASSERT_EQ(messages_.messages().size(), 1u) << c.typed;
        EXPECT_EQ(messages_.messages().at(0).text, c.message);
        EXPECT_EQ(messages_.messages().at(0).title, "KZ904");
        EXPECT_EQ(image(), before) << c.typed;
        EXPECT_EQ(focus(), (std::vector<Focus>{{Move::BackAndEnter, "edtF1Freq"}})) << c.typed;
        leaveEmpty("edtF1Freq");
        EXPECT_EQ(text("edtF1Freq"), "1520000") << "the stored frequency shows again";
    }
    EXPECT_TRUE(context_.calls.isEmpty());
    // 33 MHz itself is accepted
    messages_.clear();
    typeFrequency(Channel::F1, "0330000");
    EXPECT_TRUE(messages_.texts().isEmpty());
    EXPECT_EQ(image().byte(PagerField::f1FreqDigits + 1), 3);
}

TEST_F(FrequencyCore, KeyFilterRefusesNonDigitsWithTheStopBoxAndStopsAtSevenDigits) {
    entries_.frequency().enter(Channel::F1);
    for (QChar key : QStringLiteral("15a2"))
        core_.key("edtF1Freq", key);
    EXPECT_EQ(text("edtF1Freq"), "152");
    ASSERT_EQ(messages_.messages().size(), 1u);
    EXPECT_EQ(messages_.messages().at(0).text, "Please insert a numeric  !");
    EXPECT_EQ(messages_.messages().at(0).title, "Warning!");
    EXPECT_EQ(messages_.messages().at(0).icon, kz::MessageIcon::Error);
    for (QChar key : QStringLiteral("0000"))
        EXPECT_TRUE(core_.key("edtF1Freq", key));
    EXPECT_FALSE(core_.key("edtF1Freq", u'5')) << "an eighth digit";
    EXPECT_EQ(text("edtF1Freq"), "1520000");
    core_.commitText("edtF1Freq", text("edtF1Freq"));
    EXPECT_EQ(digitsAt(image(), PagerField::f1FreqDigits), (Digits{1, 5, 2, 0, 0, 0, 0}));
    EXPECT_EQ(messages_.messages().size(), 1u);
}

TEST_F(FrequencyCore, PastedTextThatIsNoNumberIsRefusedAsTooLow) {
    const kz::TPagerImage before = image();
    core_.commitText("edtF1Freq", "15.2");
    EXPECT_EQ(messages_.texts(), QStringList{kBelowLowest});
    EXPECT_EQ(image(), before);
    EXPECT_EQ(core_.state().f1StepHz, 12500) << "the step stays";
}

TEST_F(FrequencyCore, AutoFindsTheWidestStepThatDivides) {
    ASSERT_EQ(control("cboCSpaceF1").currentItem(), "Auto");
    typeFrequency(Channel::F1, "1520025");
    EXPECT_TRUE(messages_.texts().isEmpty());
    EXPECT_EQ(core_.state().f1StepHz, 2500);
    EXPECT_EQ(image().byte(PagerField::f1StepCode), 0x24);
    EXPECT_EQ(text("lblF1PLLR"), "00050011");
    EXPECT_EQ(text("lblF1PLLN"), "00660880");

    // No step divides: refused, and the channel keeps the step it had.
    typeFrequency(Channel::F1, "1520010");
    EXPECT_EQ(messages_.texts(), QStringList{kF1Spacing});
    EXPECT_EQ(core_.state().f1StepHz, 2500);
    EXPECT_EQ(image().byte(PagerField::f1StepCode), 0x24);
    leaveEmpty("edtF1Freq");

    // A fixed step chosen from the list stores its code and checks the frequency again.
    forget();
    core_.choose("cboCSpaceF1", 2);
    EXPECT_EQ(messages_.texts(), QStringList{kF1Spacing});
    EXPECT_EQ(image().byte(PagerField::f1StepCode), 0x22);
    EXPECT_EQ(core_.state().f1StepHz, 12500);
    // Choosing the item shown already is no choice.
    forget();
    core_.choose("cboCSpaceF1", 2);
    EXPECT_TRUE(messages_.texts().isEmpty());
}

TEST_F(FrequencyCore, TheOtherChannelFollowsIntoTheBand) {
    control("cboF1Bandwitdth").position = 0;
    const std::uint8_t bandwidthFlags = image().byte(PagerField::bandwidthFlags);
    ASSERT_EQ(text("edtF2Freq"), "1620000");

    typeFrequency(Channel::F1, "0400000");
    EXPECT_EQ(text("edtF2Freq"), "0400000");
    EXPECT_EQ(digitsAt(image(), PagerField::f2FreqDigits), (Digits{0, 4, 0, 0, 0, 0, 0}));
    EXPECT_EQ(image().word32(PagerField::f1PllN), 0x00099800u);
    EXPECT_EQ(image().word32(PagerField::f2PllN), 0x00099800u);
    EXPECT_EQ(text("lblF2PLLN"), "00099800");
    for (const char* list : {"cboF1Bandwitdth", "cboF2Bandwitdth"}) {
        EXPECT_EQ(control(list).currentItem(), "WB") << list;
        EXPECT_FALSE(control(list).enabled) << list;
    }
    EXPECT_EQ(image().byte(PagerField::bandwidthFlags), bandwidthFlags) << "only the lists change";
    // both channels' exit checks brought the presets of the low band
    EXPECT_EQ(context_.calls, QStringList({"frequencyAccepted 3", "frequencyAccepted 3"}));

    // 450 MHz: the other band, multiplier 2 on both labels, the lists enabled again
    typeFrequency(Channel::F1, "4500000");
    EXPECT_EQ(text("edtF2Freq"), "4500000");
    EXPECT_EQ(image().word32(PagerField::f1PllN), 0x00217C00u);
    EXPECT_EQ(text("lblF1MUTL"), "2");
    EXPECT_EQ(text("lblF2MUTL"), "2");
    EXPECT_TRUE(control("cboF1Bandwitdth").enabled);
    EXPECT_TRUE(control("cboF2Bandwitdth").enabled);

    // Within one band the other channel keeps its frequency.
    typeFrequency(Channel::F2, "4600000");
    EXPECT_EQ(text("edtF1Freq"), "4500000");
    EXPECT_TRUE(messages_.texts().isEmpty());
}

TEST_F(FrequencyCore, EmptyExitShowsTheStoredFrequenciesAndRecomputesTheWords) {
    image().setWord32(PagerField::f1PllN, 0);
    image().setWord32(PagerField::f2PllR, 0);
    leaveEmpty("edtF1Freq");
    EXPECT_EQ(text("edtF1Freq"), "1520000");
    EXPECT_EQ(image().word32(PagerField::f1PllN), 0x00146800u);
    EXPECT_EQ(image().word32(PagerField::f2PllR), 0x00010011u);
    EXPECT_TRUE(context_.calls.isEmpty()) << "nothing was accepted";
}

TEST_F(FrequencyCore, ChannelOffAndOnKeepsTheLowBandListDisabled) {
    typeFrequency(Channel::F1, "0400000");
    entries_.setChannelEnabled(Channel::F2, false);
    for (const char* name : {"GroupBox15", "edtF2Freq", "cboCSpaceF2", "cboF2Bandwitdth"})
        EXPECT_FALSE(control(name).enabled) << name;
    entries_.setChannelEnabled(Channel::F2, true);
    EXPECT_TRUE(control("edtF2Freq").enabled);
    EXPECT_TRUE(control("GroupBox15").enabled);
    EXPECT_FALSE(control("cboF2Bandwitdth").enabled);
    // Off, a channel that leaves the low band keeps its list off.
    entries_.setChannelEnabled(Channel::F2, false);
    typeFrequency(Channel::F1, "1520000");
    EXPECT_EQ(text("edtF2Freq"), "1520000");
    EXPECT_FALSE(control("cboF2Bandwitdth").enabled);
    EXPECT_TRUE(control("cboF1Bandwitdth").enabled);
    EXPECT_TRUE(control("grpF1Frequency").enabled);
}

TEST_F(FrequencyCore, ForcedNarrowStepStaysWhenAutoFindsNoStep) {
    // An R word for the 2.5 kHz reference forces that step; 152.001 MHz fits no Auto step, so
    // the frequency is refused and the channel keeps the forced step and its code.
    kz::TPagerImage forced = builtinWorkingImage();
    forced.setWord32(PagerField::f1PllR, 0x00020B42);
    forced.replace(std::vector<std::uint8_t>{1, 5, 2, 0, 0, 1, 0}, PagerField::f1FreqDigits);
    core_.load(forced);
    EXPECT_EQ(messages_.texts(), QStringList{kF1Spacing});
    EXPECT_EQ(image().byte(PagerField::f1StepCode), 0x25);
    EXPECT_EQ(core_.state().f1StepHz, 2500);
    EXPECT_EQ(image().word32(PagerField::f1PllR), 0x00050011u);
    EXPECT_EQ(text("lblF1PLLR"), "00050011");
    EXPECT_EQ(focus(), (std::vector<Focus>{{Move::BackAndEnter, "edtF1Freq"}}));
}

// Frequency digit bytes above 9 (an erased or corrupted memory) read as a number wider than the
// field's seven digits: such a frequency is shown whole, told, and its bytes are kept.
TEST_F(FrequencyCore, DamagedFrequencyIsShownWholeAndKept) {
    const QString f1Damaged = "The F1 frequency is damaged. Please input a new frequency.";
    const QString f2Damaged = "The F2 frequency is damaged. Please input a new frequency.";
    kz::TPagerImage tenInFirstDigit = builtinWorkingImage();
    tenInFirstDigit.replace(std::vector<std::uint8_t>{10, 0, 0, 0, 0, 0, 0},
                            PagerField::f1FreqDigits);
    // F2 in the low band: its band rule must not overwrite the damaged F1 with 40 MHz.
    kz::TPagerImage lowBandF2 = tenInFirstDigit;
    lowBandF2.replace(std::vector<std::uint8_t>{0, 4, 0, 0, 0, 0, 0}, PagerField::f2FreqDigits);
    kz::TPagerImage::Bytes erasedBytes{};
    erasedBytes.fill(0xFF);
    const kz::TPagerImage erased(erasedBytes);
    struct Case {
        const char* name;
        kz::TPagerImage image;
        const char* f1Text;
        const char* f2Text;
        QStringList told;
        int keptFrom, keptTo; // bytes that must stay as loaded
    };
    const Case cases[] = {
        {"first digit byte 10", tenInFirstDigit, "10000000", "1620000", {f1Damaged}, 16, 32},
        {"other channel in another band", lowBandF2, "10000000", "0400000", {f1Damaged}, 16, 32},
        {"erased memory", erased, "283333305", "283333305", {f1Damaged, f2Damaged}, 16, 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages_.clear();
        core_.load(c.image);
        EXPECT_EQ(messages_.texts(), c.told);
        EXPECT_EQ(text("edtF1Freq"), c.f1Text);
        EXPECT_EQ(text("edtF2Freq"), c.f2Text);
        EXPECT_EQ(control("edtF1Freq").maxLength, QString(c.f1Text).size()) << "shown whole";
        const auto kept = image().block(c.keptFrom, c.keptTo - c.keptFrom);
        const auto loaded = c.image.block(c.keptFrom, c.keptTo - c.keptFrom);
        EXPECT_TRUE(std::equal(kept.begin(), kept.end(), loaded.begin(), loaded.end()));
        // Leaving the refused field empty shows the damaged text again and keeps the bytes.
        leaveEmpty("edtF1Freq");
        EXPECT_EQ(text("edtF1Freq"), c.f1Text);
        EXPECT_EQ(digitsAt(image(), PagerField::f1FreqDigits),
                  digitsAt(c.image, PagerField::f1FreqDigits));
    }
    EXPECT_EQ(image(), erased) << "nothing of an erased memory is rewritten";
}

TEST_F(FrequencyCore, DamagedFrequencyGivesWayToATypedOne) {
    kz::TPagerImage damaged = builtinWorkingImage();
    damaged.replace(std::vector<std::uint8_t>{10, 0, 0, 0, 0, 0, 0}, PagerField::f1FreqDigits);
    load(damaged);
    // Typing stops at seven digits again, and a valid frequency is stored as usual.
    typeFrequency(Channel::F1, "15200000");
    EXPECT_TRUE(messages_.texts().isEmpty());
    EXPECT_EQ(text("edtF1Freq"), "1520000");
    EXPECT_EQ(digitsAt(image(), PagerField::f1FreqDigits), (Digits{1, 5, 2, 0, 0, 0, 0}));
    EXPECT_EQ(image().word32(PagerField::f1PllN), 0x00146800u);
}

// F1 below the lowest frequency and F2 in another band: the band rule hands F1's frequency to
// F2, which refuses it too. The loading ends, tells each refusal once, and the digits stay.
TEST_F(FrequencyCore, BothChannelsRefusedOnLoadingKeepTheirDigits) {
    kz::TPagerImage refused = builtinWorkingImage();
    const std::vector<std::uint8_t> belowLowest{0, 1, 5, 2, 0, 0, 0};
    const std::vector<std::uint8_t> f2{0, 1, 0xAE, 2, 0, 0, 0x73};
    refused.replace(belowLowest, PagerField::f1FreqDigits);
    refused.replace(f2, PagerField::f2FreqDigits);
    core_.load(refused);
    // F2 refuses F1's frequency handed over while both show, then each step list checks its
    // channel again.
    EXPECT_EQ(messages_.texts(), QStringList({kBelowLowest, kBelowLowest, kBelowLowest}));
    EXPECT_EQ(text("edtF2Freq"), "0152000");
    EXPECT_EQ(digitsAt(image(), PagerField::f1FreqDigits),
              digitsAt(refused, PagerField::f1FreqDigits));
    EXPECT_EQ(digitsAt(image(), PagerField::f2FreqDigits),
              digitsAt(refused, PagerField::f2FreqDigits));
}

TEST_F(FrequencyCore, BandwidthListsShowAndStoreTheirBits) {
    for (int flags = 0; flags < 4; ++flags) {
        kz::TPagerImage flagged = builtinWorkingImage();
        flagged.setByte(PagerField::bandwidthFlags, static_cast<std::uint8_t>(0xF0 | flags));
        load(flagged);
        EXPECT_EQ(control("cboF1Bandwitdth").position, flags & 1) << flags;
        EXPECT_EQ(control("cboF2Bandwitdth").position, flags >> 1) << flags;
        core_.choose("cboF2Bandwitdth", 1 - (flags >> 1));
        EXPECT_EQ(image().byte(PagerField::bandwidthFlags), 0xF0 | (flags ^ 2)) << flags;
    }
}

} // namespace
