// The Advance Setting page's battery group: the gauge levels, the low-battery alert period and
// the shutdown level and mode.
#include "advance_page_entries.h"

#include "configuration_core.h"
#include "message_service.h"
#include "pager_fields.h"

namespace kz::core {

namespace {

int gaugeOffset(GaugeList list) {
    switch (list) {
    case GaugeList::High:
        return PagerField::batteryGaugeHigh;
    case GaugeList::Med:
        return PagerField::batteryGaugeMedium;
    case GaugeList::Low:
        return PagerField::batteryGaugeLow;
    }
    return PagerField::batteryGaugeLow;
}

QString gaugeListName(GaugeList list) {
    switch (list) {
    case GaugeList::High:
        return QStringLiteral("cboBatHigh");
    case GaugeList::Med:
        return QStringLiteral("cboBatMed");
    case GaugeList::Low:
        return QStringLiteral("cboBatLow");
    }
    return QStringLiteral("cboBatLow");
}

// Selects the item of a battery list that shows the voltage of `code` (the first item that
// starts with its text); a code outside the table or a voltage the list does not offer leaves the
// list as it is.
bool selectBatteryItem(Control& list, std::uint8_t code) {
    const auto volts = batteryVoltageOf(code);
    if (!volts)
        return false;
    const QString text = batteryText(*volts);
    for (int index = 0; index < list.items.size(); ++index) {
        if (list.items.at(index).startsWith(text, Qt::CaseInsensitive)) {
            list.position = index;
            return true;
        }
    }
    return false;
}

} // namespace

Control& AdvancePageEntries::gaugeList(GaugeList list) {
    switch (list) {
    case GaugeList::High:
        return *cboBatHigh;
    case GaugeList::Med:
        return *cboBatMed;
    case GaugeList::Low:
        return *cboBatLow;
    }
    return *cboBatLow;
}

void AdvancePageEntries::showBattery() {
    TPagerImage& image = core_.image();
    for (GaugeList list : {GaugeList::Low, GaugeList::Med, GaugeList::High})
        selectBatteryItem(gaugeList(list), image.byte(gaugeOffset(list)));

    if (image.byte(PagerField::shutdownBatteryLevel) == PagerValue::unset) {
        image.setByte(PagerField::shutdownBatteryLevel, kShutdownLevelFallback);
        selectBatteryItem(*cboMuteBat, kShutdownLevelFallback);
    } else if (selectBatteryItem(*cboMuteBat, image.byte(PagerField::shutdownBatteryLevel))) {
        muteBatChange();
    } else {
        // A level the list does not offer is kept as stored, and the list shows none: taking
        // the item the list showed before would store the previous image's level.
        cboMuteBat->position = -1;
    }

    auto period = alertPeriodPositionOf(image.byte(PagerField::batteryAlertPeriod));
    if (!period) {
        image.setByte(PagerField::batteryAlertPeriod, kAlertPeriodFallback);
        period = alertPeriodPositionOf(kAlertPeriodFallback);
    }
    cboPeriodBat->position = *period;
}

void AdvancePageEntries::batteryLevelChange(GaugeList list) {
    const auto high = batteryHundredthsOf(cboBatHigh->currentItem());
    const auto med = batteryHundredthsOf(cboBatMed->currentItem());
    const auto low = batteryHundredthsOf(cboBatLow->currentItem());
    const auto shown = batteryHundredthsOf(gaugeList(list).currentItem());
    if (!shown)
        return;
    if (!high || !med || !low || gaugeOrderRefused(list, *high, *med, *low)) {
        warn(kGaugeOrderMessage);
        showBattery();
        core_.focus().back(gaugeListName(list));
        return;
    }
    const auto code = batteryCodeOf(*shown);
    if (!code)
        return;
    core_.image().setByte(gaugeOffset(list), *code);
    // The low-battery alert comes at the gauge's Low level.
    if (list == GaugeList::Low)
        core_.image().setByte(PagerField::batteryLowAlert, *code);
}

void AdvancePageEntries::periodBatClick() {
    if (cboPeriodBat->position >= 0)
        core_.image().setByte(PagerField::batteryAlertPeriod,
                              alertPeriodByteOf(cboPeriodBat->position));
}

void AdvancePageEntries::muteBatChange() {
    if (const auto volts = batteryHundredthsOf(cboMuteBat->currentItem()))
        if (const auto code = batteryCodeOf(*volts))
            core_.image().setByte(PagerField::shutdownBatteryLevel, *code);
}

} // namespace kz::core
