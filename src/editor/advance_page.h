#pragma once

#include "battery_levels.h"
#include "squelch_levels.h"

#include <QObject>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace kz {

// The Advance Setting page: the decoder parameters and hardware thresholds that can stop a pager
// from receiving (decoder bandwidth, GAP MAX., Group Call Duration, the fixed alert time, the
// battery levels and the WB and NB squelch level tables), and the two squelch-level lists of the
// Setting page that choose a level from those tables. The widgets only: what they show and store
// is the configuration core's (its Advance page entries), shown by the window's view. Moving the
// mouse over the page ends an entry.
class AdvancePage final : public QObject {
public:
    // Builds the group of the two squelch-level lists as a child of `settingPage`, for the
    // Setting page to place; the page's own controls come with buildPage(), into `page` (into
    // its layout when it has one). `gapUnitCaption` is the timing-unit caption that goes beside
    // GAP MAX.
    AdvancePage(QWidget* focusSink, QWidget* page, QWidget* settingPage, QWidget* gapUnitCaption);
    AdvancePage(const AdvancePage&) = delete;
    AdvancePage& operator=(const AdvancePage&) = delete;
    ~AdvancePage() override;

    QWidget* squelchLevelGroup() const { return squelchLevelGroup_; }

    // Builds the page's own controls, once.
    void buildPage();
    bool pageBuilt() const { return Memo1 != nullptr; }

private:
    QWidget* buildDecoder(QWidget* page, QWidget* gapUnitCaption);
    QWidget* buildBattery(QWidget* page);
    QWidget* buildSquelchGroup(QWidget* page, SquelchGroup group);
    void buildSquelchLists(QWidget* settingPage);

    QWidget* page_;
    QWidget* gapUnitCaption_;
    QPlainTextEdit* Memo1 = nullptr;
    QComboBox* cboBandWidth = nullptr;
    QLabel* lblGapMax = nullptr;
    QLineEdit* edtGapMax = nullptr;
    QLineEdit* edtToneDur2 = nullptr;
    QCheckBox* chkEnableAlertTime = nullptr;
    QComboBox* cboBatHigh = nullptr;
    QComboBox* cboBatMed = nullptr;
    QComboBox* cboBatLow = nullptr;
    QComboBox* cboPeriodBat = nullptr;
    QLabel* lblMuteBat = nullptr;
    QComboBox* cboMuteBat = nullptr;
    QCheckBox* chkLowPowSleep = nullptr;
    std::array<QLineEdit*, kSquelchRows> edtSquLevel{};
    std::array<QLineEdit*, kSquelchRows> edtNBSquLevel{};
    // On the Setting page.
    QWidget* squelchLevelGroup_ = nullptr;
    QComboBox* cboWBSquelchlevel = nullptr;
    QComboBox* cboNBSquelchlevel = nullptr;
};

} // namespace kz
