#include "report_pages.h"

#include "alert_tonality.h"
#include "call_layout.h"
#include "function_switch.h"
#include "pager_fields.h"
#include "squelch_levels.h"

namespace kz::report {

namespace {

namespace F = PagerField;

// A channel page: the Frequency group, then each call row as the page shows it (its tones with
// their codes, its alert pattern, its type, alert time and priority), then the enables and the
// switch duties.
ReportPage channelPage(Channel channel) {
    const bool f1 = channel == Channel::F1;
    // The F2 call block is the F1 block this many bytes further on.
    const int block = f1 ? 0 : F::channelCallBlockStep;
    ReportPage page{f1 ? QStringLiteral("Channel F1") : QStringLiteral("Channel F2"), {}};
    auto& rows = page.rows;
    rows.push_back({f1 ? F::f1FreqDigits : F::f2FreqDigits, QStringLiteral("Frequency")});
    rows.push_back({f1 ? F::f1StepCode : F::f2StepCode, QStringLiteral("Frequency Step")});
    rows.push_back({f1 ? F::f1PllR : F::f2PllR, QStringLiteral("Synthesizer word PLLR")});
    rows.push_back({f1 ? F::f1PllN : F::f2PllN, QStringLiteral("Synthesizer word PLLN")});
    // One byte holds the bandwidth of both channels: each channel page shows it, as each page's
    // Bandwidth list shows its channel's bit.
    rows.push_back({F::bandwidthFlags, QStringLiteral("Bandwidth")});
    for (CallFamily family : kCallFamilies) {
        const std::vector<ToneKind> kinds = family == CallFamily::Calls
                                                ? std::vector{ToneKind::Tone1, ToneKind::Tone2}
                                                : std::vector{ToneKind::Group};
        for (int row = 0; row < rowCount(family); ++row) {
            for (ToneKind kind : kinds) {
                rows.push_back({toneOffset(channel, kind, row), QStringLiteral("%1")});
                rows.push_back({toneCodeOffset(channel, kind, row), QStringLiteral("%1 code")});
            }
            rows.push_back(
                {patternOffset(channel, family, row), QStringLiteral("%1 Alert Pattern")});
            rows.push_back(
                {attributeOffset(channel, family, row), QStringLiteral("%1 type and alert")});
        }
    }
    rows.push_back({F::f1CallEnable + block, QStringLiteral("CALL enable")});
    rows.push_back({F::f1GroupEnable + block, QStringLiteral("Group Call enable")});
    for (int sw = 0; sw < kSwitchCount; ++sw)
        rows.push_back({F::f1CallSwitchA + block + sw, QStringLiteral("CALL switch duty")});
    rows.push_back({F::f1GroupSwitchAB + block, QStringLiteral("Group Call switch duty")});
    rows.push_back({F::f1GroupSwitchCD + block, QStringLiteral("Group Call switch duty")});
    // Both channels' "Enable Function Switches Duty" boxes share a byte, like the bandwidth.
    rows.push_back({F::dutyDisableFlags, QStringLiteral("Function Switches Duty")});
    return page;
}

ReportPage settingPage() {
    ReportPage page{QStringLiteral("Setting"),
                    {{F::modelOptions, QStringLiteral("Model Options")},
                     {F::functionOptions, QStringLiteral("Function options")},
                     {F::controlFlags, QStringLiteral("Control flags")},
                     {F::resetMode, QStringLiteral("Reset control")},
                     {F::resetDelay, QStringLiteral("Reset delay")},
                     {F::reminderInterval, QStringLiteral("Reminder")},
                     {F::recordSections, QStringLiteral("Record sections")},
                     {F::carrierOffDelay, QStringLiteral("Carrier off delay")}}};
    for (int sw = 0; sw < kFunctionSwitchCount; ++sw)
        page.rows.push_back({functionSwitchOffset(sw), QStringLiteral("Function switch %1")});
    for (int t = 0; t < kTonalityCount; ++t) {
        page.rows.push_back({tonalityOffset(t), QStringLiteral("Alert %1")});
        page.rows.push_back({tonalityTimerOffset(t), QStringLiteral("Alert %1 timer")});
    }
    // The squelch-level lists sit on the Setting page; the tables they choose from are the
    // Advance page's.
    page.rows.push_back({F::squelchLevelSelect, QStringLiteral("Squelch Level")});
    page.rows.push_back({F::oneChannelMark, QStringLiteral("One Channel (header mark)")});
    page.rows.push_back({F::oneChannelMark2, QStringLiteral("One Channel (second mark)")});
    return page;
}

ReportPage systemPage() {
    return {QStringLiteral("System"),
            {{F::decoderReset, QStringLiteral("Decoder Reset")},
             {F::rfDelay, QStringLiteral("RF Delay Time")},
             {F::priorityScanF1, QStringLiteral("Priority Scan F1")},
             {F::batterySave1, QStringLiteral("Battery Save1")},
             {F::batterySave2, QStringLiteral("Battery Save2")},
             {F::tone1Duration, QStringLiteral("%1")},
             {F::tone1Limit, QStringLiteral("%1")},
             {F::tone2Duration, QStringLiteral("%1")},
             {F::tone2Limit, QStringLiteral("%1")},
             // The pager keeps a copy of Tone2 Duration's low byte per tone system.
             {F::tone2DurationStd, QStringLiteral("Tone2 Duration kept for Standard")},
             {F::tone2DurationPlectron, QStringLiteral("Tone2 Duration kept for Plectron")},
             {F::noiseLimit, QStringLiteral("Noise Limit")},
             {F::wbSpeakerOn, QStringLiteral("WB Speaker ON")},
             {F::wbRssi, QStringLiteral("WB RSSI")},
             {F::wbSpeakerOff, QStringLiteral("WB Speaker OFF")},
             {F::nbSpeakerOn, QStringLiteral("NB Speaker ON")},
             {F::nbRssi, QStringLiteral("NB RSSI")},
             {F::nbSpeakerOff, QStringLiteral("NB Speaker OFF")},
             {F::auxFlags, QStringLiteral("AUX DB")}}};
}

ReportPage advancePage() {
    ReportPage page{QStringLiteral("Advance Setting"),
                    {{F::decoderBandwidth, QStringLiteral("Decoder Bandwidth")},
                     {F::gapMax, QStringLiteral("GAP MAX.")},
                     {F::groupCallDuration, QStringLiteral("%1")},
                     {F::fixedAlertTimeMark, QStringLiteral("Fixed Alert Time")},
                     {F::batteryLowAlert, QStringLiteral("%1")},
                     {F::batteryGaugeLow, QStringLiteral("%1")},
                     {F::batteryGaugeMedium, QStringLiteral("%1")},
                     {F::batteryGaugeHigh, QStringLiteral("%1")},
                     {F::batteryAlertPeriod, QStringLiteral("Battery alert period")},
                     {F::shutdownBatteryLevel, QStringLiteral("Shutdown battery level")}}};
    for (SquelchGroup group : {SquelchGroup::Wb, SquelchGroup::Nb})
        for (int level = 0; level < kSquelchLevels; ++level)
            page.rows.push_back({squelchPairOffset(group, level), QStringLiteral("Squelch %1")});
    return page;
}

// What the window shows above its pages (firmware version, serial number, tone system), the
// sums that guard the image and the serial number, and the stamp of the tool that wrote it.
ReportPage identityPage() {
    return {QStringLiteral("Identity and sums"),
            {{F::firmwareVersion, QStringLiteral("Firmware version")},
             {F::serialNumber, QStringLiteral("Serial number")},
             {F::toneSystem, QStringLiteral("Tone System")},
             {F::serialSum, QStringLiteral("Serial sum"), SumKind::Serial},
             {F::imageSum, QStringLiteral("Image sum"), SumKind::Image},
             {F::identity, QStringLiteral("Identity")},
             {F::toolVersion, QStringLiteral("Tool version")}}};
}

} // namespace

const std::vector<ReportPage>& reportPages() {
    static const std::vector<ReportPage> pages{channelPage(Channel::F1),
                                               channelPage(Channel::F2),
                                               settingPage(),
                                               systemPage(),
                                               advancePage(),
                                               identityPage()};
    return pages;
}

} // namespace kz::report
