// The System page's entries: the AUX DB list and the show steps. The fields' exit checks and key
// filters are in system_field_entries.cpp.
#include "system_page_entries.h"

#include "configuration_core.h"
#include "entry_handlers.h"
#include "list_items.h"
#include "list_position.h"
#include "pager_fields.h"
#include "pager_image.h"

namespace kz::core {

SystemPageEntries::SystemPageEntries(ConfigurationCore& core, SystemEntriesContext& context)
    : core_(core), context_(context) {
    addWholeNumberFields();
    addVoltageFields();
    // The list shows its first item until the loading pass shows the image.
    cboAUXDB = &core_.form().list(QStringLiteral("cboAUXDB"), items::auxDbData(), 0);
    core_.on(QStringLiteral("cboAUXDB"), choiceHandlers([this] { auxDbClick(); }));
    registerLoadingSteps();
}

void SystemPageEntries::registerLoadingSteps() {
    using Pass = LoadingPass;
    LoadingPass& pass = core_.loadingPass();
    pass.add(Pass::ToneTiming, [this] { showToneTiming(); });
    pass.add(Pass::SystemNumbers, [this] { showSystemNumbers(); });
    pass.add(Pass::RemainingVoltages, [this] { showRemainingVoltages(); });
    pass.add(Pass::PlainNumbers, [this] { showPlainNumbers(); });
    pass.add(Pass::AuxDb, [this] { showAuxDb(); });
}

// --- show steps ---------------------------------------------------------------------------------

void SystemPageEntries::showByte(Control& field, int offset) {
    field.text = QString::number(core_.image().byte(offset));
}

void SystemPageEntries::showToneTiming() {
    const TPagerImage& image = core_.image();
    for (int r = 0; r < 2; ++r) {
        const auto i = static_cast<std::size_t>(r);
        edtToneDur[i]->text = QString::number(image.word16(toneDurationOffset(r)));
        edtToneLimit[i]->text = QString::number(image.word16(toneLimitOffset(r)));
    }
}

void SystemPageEntries::showSystemNumbers() {
    edtDecorderReset->text = decoderResetText(core_.image().byte(PagerField::decoderReset));
    showByte(*edtRFDelay, PagerField::rfDelay);
    showSpeakerOn();
}

void SystemPageEntries::showSpeakerOn() {
    showSpeakerOn(VoltageGroup::Wb);
    showSpeakerOn(VoltageGroup::Nb);
}

void SystemPageEntries::showSpeakerOn(VoltageGroup group) {
    voltageField(group, VoltageRole::SpeakerOn).text =
        voltageText(core_.image().byte(voltageOffset(group, VoltageRole::SpeakerOn)));
}

void SystemPageEntries::showRemainingVoltages() {
    for (VoltageGroup group : {VoltageGroup::Wb, VoltageGroup::Nb})
        for (VoltageRole role : {VoltageRole::Rssi, VoltageRole::SpeakerOff})
            voltageField(group, role).text =
                voltageText(core_.image().byte(voltageOffset(group, role)));
}

void SystemPageEntries::showPlainNumbers() {
    showByte(*edtBS_Period[0], PagerField::batterySave1);
    showByte(*edtBS_Period[1], PagerField::batterySave2);
    showByte(*edtNoiseLimit, PagerField::noiseLimit);
    showPriorityScanF1();
}

void SystemPageEntries::showPriorityScanF1() {
    showByte(*edtPriorityScanF1, PagerField::priorityScanF1);
}

void SystemPageEntries::showAuxDb() {
    showPosition(*cboAUXDB, auxDbPositionOf(core_.image().byte(PagerField::auxFlags)));
}

void SystemPageEntries::showTone2DurationOf(ToneSystem system) {
    showByte(*edtToneDur[1], tone2DurationCopyOffset(system));
}

void SystemPageEntries::auxDbClick() {
    TPagerImage& image = core_.image();
    image.setByte(PagerField::auxFlags,
                  auxFlagsWithAuxDb(image.byte(PagerField::auxFlags), cboAUXDB->position));
}

// --- what the squelch levels show
// -----------------------------------------------------------------

QString SystemPageEntries::speakerOnText(VoltageGroup group) const {
    return voltageField(group, VoltageRole::SpeakerOn).text;
}

void SystemPageEntries::showSpeakerPair(VoltageGroup group, const QString& speakerOn,
                                        const QString& speakerOff) {
    voltageField(group, VoltageRole::SpeakerOn).text = speakerOn;
    voltageField(group, VoltageRole::SpeakerOff).text = speakerOff;
}

} // namespace kz::core
