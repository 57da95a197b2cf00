#pragma once

#include <QObject>

#include <array>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QWidget;

namespace kz {

class TimingUnitCaptions;

// The System page: decoder reset, RF delay, priority-scan count, the two battery-save periods,
// tone durations and limits, noise limit, the WB and NB speaker and RSSI thresholds and the AUX DB
// bits. The widgets only: what they show and store is the configuration core's (its System page
// entries), shown by the window's view. Moving the mouse over the page's group ends an entry.
class SystemPage final : public QObject {
public:
    // Builds the controls into `page`; the timing-unit caption holders 0..4 go beside their
    // fields.
    SystemPage(QWidget* focusSink, QWidget* page, TimingUnitCaptions& captions);
    SystemPage(const SystemPage&) = delete;
    SystemPage& operator=(const SystemPage&) = delete;
    ~SystemPage() override;

private:
    void build(QWidget* page, TimingUnitCaptions& captions);
    // Every edit field of the page as wide as the longest text the page's fields show.
    void fitFieldWidths();

    QGroupBox* GroupBox11 = nullptr;
    QLineEdit* edtDecorderReset = nullptr;
    QLineEdit* edtRFDelay = nullptr;
    QLineEdit* edtPriorityScanF1 = nullptr;
    std::array<QLineEdit*, 2> edtBS_Period{};
    std::array<QLineEdit*, 2> edtToneDur{}; // Group Call Duration (row 2) is on the Advance page
    std::array<QLineEdit*, 2> edtToneLimit{};
    QLineEdit* edtNoiseLimit = nullptr;
    QLineEdit* edtRSSI = nullptr;
    QLineEdit* edtRSSI2 = nullptr;
    QLineEdit* edtSSI = nullptr;
    QLineEdit* edtNB_RSSI = nullptr;
    QLineEdit* edtNB_RSSI2 = nullptr;
    QLineEdit* edtNB_SSI = nullptr;
    QComboBox* cboAUXDB = nullptr;
};

} // namespace kz
