#include "frequency_entries.h"

#include "configuration_core.h"
#include "entry_handlers.h"
#include "list_items.h"
#include "message_service.h"
#include "pager_fields.h"
#include "panel_control.h"
#include "synthesizer.h"

#include <algorithm>

namespace kz::core {

namespace {

// Where one channel's frequency lives in the image.
struct FrequencyFields {
    int digits;
    int stepCode;
    int pllR;
    int pllN;
};

FrequencyFields fieldsOf(Channel channel) {
    if (channel == Channel::F1)
        return {PagerField::f1FreqDigits, PagerField::f1StepCode, PagerField::f1PllR,
                PagerField::f1PllN};
    return {PagerField::f2FreqDigits, PagerField::f2StepCode, PagerField::f2PllR,
            PagerField::f2PllN};
}

Channel otherOf(Channel channel) {
    return channel == Channel::F1 ? Channel::F2 : Channel::F1;
}

// The bandwidth list: "NB", "WB".
const QStringList kBandwidthItems{QStringLiteral("NB"), QStringLiteral("WB")};
constexpr int kWideBand = 1;
// The step list starts on "12.5 K".
constexpr int kStartStepPosition = 2;

const QString kBelowLowestMessage = QStringLiteral("Please input a number greater than 33MHz");
const QString kNumericKeyMessage = QStringLiteral("Please insert a numeric  !");
const QString kNumericKeyTitle = QStringLiteral("Warning!");

QString channelName(Channel channel) {
    return channel == Channel::F1 ? QStringLiteral("F1") : QStringLiteral("F2");
}

QString damagedMessage(Channel channel) {
    return QStringLiteral("The %1 frequency is damaged. Please input a new frequency.")
        .arg(channelName(channel));
}

} // namespace

FrequencyEntries::FrequencyEntries(ConfigurationCore& core, FrequencyEntriesContext& context)
    : core_(core),
      context_(context), controls_{addControls(core, Channel::F1), addControls(core, Channel::F2)} {
    for (Channel channel : kChannels) {
        const Controls& c = controls(channel);
        Handlers field =
            fieldHandlers([this, channel] { exitCheck(channel); }, [this] { showFrequencies(); },
                          [this](QChar typed) { return key(typed); });
        // Entering gives the field its seven digits back after a damaged frequency shown longer.
        field.enter = [this, channel] { enter(channel); };
        core_.on(c.freqName, std::move(field));
        core_.on(QStringLiteral("cboCSpace%1").arg(channelName(channel)),
                 choiceHandlers([this, channel] { stepClick(channel); }));
        core_.on(QStringLiteral("cbo%1Bandwitdth").arg(channelName(channel)),
                 choiceHandlers([this, channel] { bandwidthClick(channel); }));
    }
    using Pass = LoadingPass;
    core_.loadingPass().add(Pass::SynthesizerWords, [this] { showWords(); });
    core_.loadingPass().add(Pass::ForcedStep, [this] { applyForcedSteps(); });
    core_.loadingPass().add(Pass::Frequencies, [this] { showFrequencies(); });
    core_.loadingPass().add(Pass::ChannelSteps, [this] { showChannelSteps(); });
    // The bandwidth lists store the same kind of receiver data as the Advance page, and show
    // late in the pass with it.
    core_.loadingPass().add(Pass::ReceiverBandwidth, [this] { showBandwidth(); });
}

FrequencyEntries::Controls FrequencyEntries::addControls(ConfigurationCore& core, Channel channel) {
    Form& form = core.form();
    const QString ch = channelName(channel);
    Controls c;
    c.freqName = QStringLiteral("edt%1Freq").arg(ch);
    // Channel F2's group is GroupBox15 in the pager tool's window; F1's follows its own name.
    c.group = &panelControl(form, channel == Channel::F1 ? QStringLiteral("grpF1Frequency")
                                                         : QStringLiteral("GroupBox15"));
    c.freq = &form.text(c.freqName, kFrequencyDigits);
    c.step = &form.list(QStringLiteral("cboCSpace%1").arg(ch), items::frequencySteps(),
                        kStartStepPosition);
    c.pllR = &form.label(QStringLiteral("lbl%1PLLR").arg(ch));
    c.pllN = &form.label(QStringLiteral("lbl%1PLLN").arg(ch));
    c.mutl = &form.label(QStringLiteral("lbl%1MUTL").arg(ch));
    c.bandwidth = &form.list(QStringLiteral("cbo%1Bandwitdth").arg(ch), kBandwidthItems, 0);
    return c;
}

int& FrequencyEntries::stepHz(Channel channel) {
    return channel == Channel::F1 ? core_.state().f1StepHz : core_.state().f2StepHz;
}

void FrequencyEntries::showWords() {
    for (Channel channel : kChannels) {
        const FrequencyFields f = fieldsOf(channel);
        controls(channel).pllR->text = synthesizerWordText(core_.image().word32(f.pllR));
        controls(channel).pllN->text = synthesizerWordText(core_.image().word32(f.pllN));
    }
}

void FrequencyEntries::applyForcedSteps() {
    for (Channel channel : kChannels) {
        // Judged by what the label shows, which is the stored R word.
        const auto rWord = controls(channel).pllR->text.toUInt(nullptr, 16);
        if (!rWordForcesNarrowStep(rWord))
            continue;
        stepHz(channel) = kNarrowStepHz;
        core_.image().setByte(fieldsOf(channel).stepCode, kForcedNarrowStepCode);
    }
}

void FrequencyEntries::showFrequencies() {
    showStoredFrequencies();
    computeSynthesizer(Channel::F1);
    computeSynthesizer(Channel::F2);
}

void FrequencyEntries::showStoredFrequencies() {
    for (Channel channel : kChannels) {
        Control& field = *controls(channel).freq;
        const QString text =
            frequencyTextOfDigits(core_.image()
                                      .block(fieldsOf(channel).digits, kFrequencyDigits)
                                      .first<kFrequencyDigits>());
        // Typing stops at seven digits, but the stored digits are shown whole: cut to seven, a
        // damaged frequency would read as a valid one and be stored back as that.
        field.maxLength = std::max(kFrequencyDigits, static_cast<int>(text.size()));
        field.text = text;
    }
}

void FrequencyEntries::showChannelSteps() {
    for (Channel channel : kChannels) {
        controls(channel).step->position =
            positionOfStepCode(core_.image().byte(fieldsOf(channel).stepCode));
        stepClick(channel);
    }
}

void FrequencyEntries::showStepPositions() {
    // Only the lists: nothing is computed or stored again.
    for (Channel channel : kChannels)
        controls(channel).step->position =
            core_.state().stepPositions[static_cast<std::size_t>(channel)];
}

void FrequencyEntries::enter(Channel channel) {
    Control& field = *controls(channel).freq;
    field.text.clear();
    field.maxLength = kFrequencyDigits;
}

bool FrequencyEntries::key(QChar typed) {
    if (frequencyKeyPasses(typed))
        return false;
    Message message;
    message.title = kNumericKeyTitle;
    message.text = kNumericKeyMessage;
    message.icon = MessageIcon::Error; // the stop sign
    messages().show(message);
    return true;
}

bool FrequencyEntries::exitCheck(Channel channel) {
    Control& field = *controls(channel).freq;
    if (field.text.trimmed().isEmpty()) {
        // Nothing typed: the stored frequencies are shown and their words computed again, each
        // from its own stored digits. Not the band rule: it would hand this channel's frequency
        // to the other one again, which may just have refused it, and compute the other
        // channel's words from that refused text while its digits stay.
        showStoredFrequencies();
        for (Channel each : kChannels)
            computeSynthesizer(each, BandRule::Skip);
        return false;
    }
    // A damaged stored frequency is kept as it is until the user enters a new one: it does not
    // fit the seven digits, and no other frequency may take its place unasked.
    if (isDamagedFrequencyText(field.text)) {
        refuse(channel, damagedMessage(channel));
        return false;
    }
    const auto hz = frequencyHzOfText(field.text);
    const FrequencyDecision decision =
        decideFrequency(hz, controls(channel).step->position, stepHz(channel));
    if (decision.verdict == FrequencyVerdict::BelowLowest) {
        refuse(channel, kBelowLowestMessage);
        return false;
    }
    stepHz(channel) = decision.stepHz;
    const FrequencyFields f = fieldsOf(channel);
    TPagerImage& image = core_.image();
    if (decision.stepCode)
        image.setByte(f.stepCode, *decision.stepCode);
    if (decision.verdict == FrequencyVerdict::OffStep) {
        refuse(channel, QStringLiteral("%1 Channel Spacing Error!").arg(channelName(channel)));
        return false;
    }
    // Seven digits: within the field's length whatever it is.
    const QString text = frequencyTextOf(*hz);
    field.text = text;
    for (int i = 0; i < kFrequencyDigits; ++i)
        image.setByte(f.digits + i, static_cast<std::uint8_t>(text[i].unicode() - u'0'));
    computeSynthesizer(channel);
    showWords();
    context_.frequencyAccepted();
    return true;
}

void FrequencyEntries::refuse(Channel channel, const QString& message) {
    warn(message);
    // The field is empty while it has the focus: entering again empties it for a new number.
    core_.focus().backAndEnter(controls(channel).freqName);
}

void FrequencyEntries::stepClick(Channel channel) {
    const int position = controls(channel).step->position;
    // Undo shows the list at this position again: Auto stores the code of the step it found.
    core_.state().stepPositions[static_cast<std::size_t>(channel)] = position;
    if (const auto step = stepHzOfPosition(position)) {
        stepHz(channel) = *step;
        core_.image().setByte(fieldsOf(channel).stepCode, stepCodeOfPosition(position));
    }
    exitCheck(channel);
}

void FrequencyEntries::computeSynthesizer(Channel channel, BandRule bandRule) {
    const Controls& c = controls(channel);
    const QString text = c.freq->text;
    // No words come from a damaged frequency: the stored ones stay, and so do the band and the
    // other channel.
    if (isDamagedFrequencyText(text))
        return;
    const SynthesizerWords words = synthesizerWords(text, stepHz(channel));
    core_.state().bandClass = words.band;

    lowBand_[static_cast<std::size_t>(channel)] = words.band == BandClass::Low;
    if (words.band == BandClass::Low)
        c.bandwidth->position = kWideBand; // only the list: the stored bit stays
    showBandwidthList(channel);

    // One multiplier for the pager: the one of the channel computed last.
    for (Channel each : kChannels)
        controls(each).mutl->text = QString::number(words.multiplier);

    const FrequencyFields f = fieldsOf(channel);
    c.pllR->text = synthesizerWordText(words.r);
    core_.image().setWord32(f.pllR, words.r);
    c.pllN->text = synthesizerWordText(words.n);
    core_.image().setWord32(f.pllN, words.n);

    if (bandRule == BandRule::Skip)
        return;
    // Both channels stay in one band: a channel in another band takes this frequency (at most
    // seven digits, so no field cuts it).
    const Channel other = otherOf(channel);
    const QString otherText = controls(other).freq->text;
    if (text.left(kFrequencyDigits) != otherText.left(kFrequencyDigits) &&
        otherChannelMismatches(words.band, otherText)) {
        controls(other).freq->text = text;
        exitCheck(other);
    }
}

void FrequencyEntries::showBandwidthList(Channel channel) {
    const auto i = static_cast<std::size_t>(channel);
    controls(channel).bandwidth->enabled = enabled_[i] && !lowBand_[i];
}

// --- receiver bandwidth (bit 0 of bandwidthFlags for F1, bit 1 for F2; 1 = WB) -----------------

void FrequencyEntries::showBandwidth() {
    for (Channel channel : kChannels) {
        const int bit = static_cast<int>(channel);
        controls(channel).bandwidth->position =
            core_.image().getBits(PagerField::bandwidthFlags, bit, 1);
        bandwidthClick(channel);
    }
}

void FrequencyEntries::bandwidthClick(Channel channel) {
    const int position = controls(channel).bandwidth->position;
    if (position < 0)
        return;
    core_.image().setBits(PagerField::bandwidthFlags, static_cast<int>(channel),
                          position == kWideBand ? 1U : 0U, 1);
}

void FrequencyEntries::setChannelEnabled(Channel channel, bool enabled) {
    const Controls& c = controls(channel);
    enabled_[static_cast<std::size_t>(channel)] = enabled;
    c.group->enabled = enabled;
    c.freq->enabled = enabled;
    c.step->enabled = enabled;
    showBandwidthList(channel);
}

} // namespace kz::core
