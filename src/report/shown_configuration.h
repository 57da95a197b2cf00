#pragma once

#include "call_layout.h"
#include "pager_image.h"

#include <QString>

#include <memory>

namespace kz::core {
class CoreSession;
}

// A pager image as the editor shows it after Open: every control's text, item or box, with the
// unit the editor writes beside it. The report is made from this, so that a sheet and the screen
// never disagree: the loading pass has shown the image (a step list on Auto, a shutdown level the
// pager left unset), and what the sheet calls a value is what the technician saw.
namespace kz::report {

class ShownConfiguration {
public:
    explicit ShownConfiguration(const TPagerImage& file);
    ~ShownConfiguration();
    ShownConfiguration(const ShownConfiguration&) = delete;
    ShownConfiguration& operator=(const ShownConfiguration&) = delete;

    // The bytes as they came, before the loading pass: the serial number, the firmware and the
    // sums are the unit's and the file's, and are reported as they stand.
    const TPagerImage& file() const { return file_; }

    // What the control of the entry `key` ("f1.call1.tone1") shows: the field's text, the list's
    // item, "on" or "off" for a box. Empty when a list shows no item.
    QString value(const QString& key) const;
    // The same with the unit the editor shows beside the control ("0.93 V", "3 x 100 ms").
    QString valueWithUnit(const QString& key) const;
    bool isOn(const QString& key) const;
    // Whether the control of `key` is shown (the delay of a reset method that has none, the
    // seconds of an alert time on STD, the Mode list of the other kind of pager are not).
    bool isShown(const QString& key) const;
    // The text of a label of the editor ("lblF1PLLR").
    QString labelText(const QString& control) const;

    // The frequency of a channel in MHz as a technician writes it ("152.0000 MHz"); the digits
    // as they stand when the stored bytes are no frequency.
    QString frequencyMhz(Channel channel) const;
    // The channel step list's item, with the step the Auto search found ("Auto (6.25 K)").
    QString stepText(Channel channel) const;
    bool oneChannel() const;

private:
    TPagerImage file_;
    std::unique_ptr<core::CoreSession> session_;
};

} // namespace kz::report
