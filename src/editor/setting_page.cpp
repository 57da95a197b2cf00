/*
 * Builds the Setting page's widgets. `build` nests two columns in the page's layout: the left
 * column holds the option boxes and the reset group, and the right column holds the function
 * switches, the alert tonalities and the priority-scan period. The constructor must call `build`
 * before wiring the mouse-move handlers, because `GroupBox5` and `GroupBox16` only exist after it.
 * `addGroup` depends on the `leftColumn_` and trailing stretch that `build` leaves behind.
 * `ClickFilter` turns a left click on the "Help" label into a call to `openResetHelp_`.
 */
#include "setting_page.h"
#include "list_items.h"

#include "control_naming.h"
#include "field_events.h"
#include "field_width.h"
#include "function_switch.h"
#include "setting_rules.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>

#include <algorithm>

namespace kz {

namespace {

// Bits of functionOptions edited here: 0 announcement, 1 vibration / alert, 3 priority scan with
// monitor (one box each), 4 priority-scan power save (inverted).
constexpr int kSpeedUpBit = 4;

// A label that answers a click (the "Help" beside the reset control).
class ClickFilter final : public QObject {
public:
    ClickFilter(QObject* parent, std::function<void()> onClick)
        : QObject(parent), onClick_(std::move(onClick)) {}

protected:
    // Acts on the release of the left button, not the press, and only when a callback is set. The
    // event is passed on, so the label still receives it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && onClick_)
            onClick_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> onClick_;
};

} // namespace

SettingPage::SettingPage(QWidget* focusSink, QWidget* page, std::function<void()> openResetHelp)
    : QObject(page), openResetHelp_(std::move(openResetHelp)) {
    // Must come first: the loop below dereferences `GroupBox5` and `GroupBox16`, which are null
    // until `buildOptions` and `buildTonalities` create them.
    build(page);
    // Moving the mouse over the page or over the option and tonality panels ends any entry in
    // progress, so that its exit check runs.
    for (QWidget* area :
         {page, static_cast<QWidget*>(GroupBox5), static_cast<QWidget*>(GroupBox16)}) {
        // With tracking on, move events arrive without a pressed button; without it, `onMouseMove`
        // would fire only while dragging.
        area->setMouseTracking(true);
        FieldEvents::on(area, this).onMouseMove = [focusSink] { moveFocus(focusSink); };
    }
}

SettingPage::~SettingPage() = default;

void SettingPage::build(QWidget* page) {
    // A layout that is not a QBoxLayout casts to null and counts as none.
    auto* layout = qobject_cast<QBoxLayout*>(page->layout());
    if (!layout)
        layout = new QVBoxLayout(page);
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(buildOptions(page));
    left->addWidget(buildResetGroup(page));
    // The stretch keeps the left column's groups packed at the top, and `addGroup` inserts its
    // groups above it.
    left->addStretch();
    // Kept for `addGroup`, so that call is valid only after `build`.
    leftColumn_ = left;
    auto* right = new QVBoxLayout;
    right->addWidget(buildSwitches(page));
    right->addWidget(buildTonalities(page));
    auto* period =
        named(new QGroupBox(QStringLiteral("Priority Scan"), page), QStringLiteral("GroupBox6"));
    auto* periodRow = new QHBoxLayout(period);
    periodRow->addWidget(new QLabel(QStringLiteral("Period Time"), period));
    cboCircle = namedList(QStringLiteral("cboCircle"), items::priorityScanPeriods(), period);
    periodRow->addWidget(cboCircle);
    right->addWidget(period);
    right->addStretch();
    columns->addLayout(left);
    columns->addLayout(right);
    layout->addLayout(columns);
    // Keeps the two columns at the top when the page is taller than they are.
    layout->addStretch();
}

// Requires `build` to have run. After `build`, the column holds the options, the reset group and
// the stretch, so `count()` is 3. A first group goes in at index 2, under the reset group, and a
// second at index 3, under the first.
void SettingPage::addGroup(QWidget* group) {
    // Above the stretch that ends the column.
    leftColumn_->insertWidget(leftColumn_->count() - 1, group);
}

// Each model-option box is passed its modelOptions bit and also stored in `modelOptions_` at that
// bit. Bit 5 is skipped, so `modelOptions_[5]` stays null from its `{}` initialisation. The
// function boxes are passed their functionOptions bit (0, 1, 3, or 4 for `chkSpeedUp`). The
// squelch-record and One Channel boxes are passed 0.
QWidget* SettingPage::buildOptions(QWidget* page) {
    GroupBox5 =
        named(new QGroupBox(QStringLiteral("Model Options"), page), QStringLiteral("GroupBox5"));
    auto* rows = new QVBoxLayout(GroupBox5);
    auto option = [&](QCheckBox*& box, const char* name, const QString& caption, int bit) {
        box = named(new QCheckBox(caption, GroupBox5), QString::fromLatin1(name), bit);
        rows->addWidget(box);
        return box;
    };
    // The caption comes from the shared caption list at the same index as the bit.
    const auto modelOption = [&](QCheckBox*& box, const char* name, int bit) {
        modelOptions_[static_cast<std::size_t>(bit)] =
            option(box, name, items::modelOptionCaptions().at(bit), bit);
    };
    modelOption(chkSysStoredVoice, "chkSysStoredVoice", 0);
    modelOption(chkSysFIXAlert, "chkSysFIXAlert", 1);
    modelOption(chkSysPowerSave, "chkSysPowerSave", 2);
    modelOption(chkSysPrivacy, "chkSysPrivacy", 3);
    modelOption(chkSysVolumeLevel, "chkSysVolumeLevel", 4);
    // Bit 6 follows bit 4 directly; no box exists for bit 5.
    modelOption(chkSysVibratorInCharger, "chkSysVibratorInCharger", 6);
    // The pager keeps the flag, but no model offers the choice: the box is never shown.
    chkSysVibratorInCharger->setVisible(false);
    modelOption(chkSysBatLevelDisplay, "chkSysBatLevelDisplay", 7);
    option(chkFunAnnounce, "chkFunAnnounce", QStringLiteral("Enable Function Announcement"), 0);
    auto* vibration = new QHBoxLayout;
    chkFunVibrAlert =
        named(new QCheckBox(QStringLiteral("Enable Function With Vibration / Alert "), GroupBox5),
              QStringLiteral("chkFunVibrAlert"), 1);
    vibration->addWidget(chkFunVibrAlert);
    auto* notice =
        named(new QLabel(QStringLiteral("Notice : Only usable when Priority Alert is enable."),
                         GroupBox5),
              QStringLiteral("lblFunVibrAlertNotice"));
    notice->setWordWrap(true); // the notice may take two lines rather than widen the page
    // Stretch factor 1 gives the notice the row's spare width, and the box keeps its natural size.
    vibration->addWidget(notice, 1);
    rows->addLayout(vibration);
    option(chkFunPriorityScanMonitor, "chkFunPriorityScanMonitor",
           QStringLiteral("Enable Priority Scan With Monitor"), 3);
    option(chkSpeedUp, "chkSpeedUp", QStringLiteral("Disable Priority Scan Power Save"),
           kSpeedUpBit);
    option(chkSQLRec, "chkSQLRec", QStringLiteral("Enable Squelch Control Record Method"), 0);
    option(chkOneChannel, "chkOneChannel", QStringLiteral("One Channel"), 0);

    chkSQLRec->setToolTip(QStringLiteral("Enable squelch control during record."));
    chkSysPowerSave->setToolTip(QStringLiteral("Enable or disable Power Save with this option."));
    chkSysFIXAlert->setToolTip(QStringLiteral("If it is selected, the tone alert is at maximum "
                                              "volume regardless of the position of the control."));
    return GroupBox5;
}

// Builds a five-row grid with captions in column 0. Row 0 is record sections, row 1 is reset
// control with "Help" in column 2, row 2 is delay, row 3 is reminder and row 4 is carrier-off
// delay. Lists other than the reset list, and each field with its unit, span columns 1 and 2.
QWidget* SettingPage::buildResetGroup(QWidget* page) {
    auto* holder = named(new QWidget(page), QStringLiteral("panResetGroup"));
    auto* grid = new QGridLayout(holder);
    // Captions are converted from UTF-8 and object names from Latin-1.
    auto label = [&](const char* name, const char* caption) {
        return named(new QLabel(QString::fromUtf8(caption), holder), QString::fromLatin1(name));
    };

    QLabel* recordLabel = label("lblRecordMax", "Record Section");
    recordLabel->setToolTip(QStringLiteral("Select the maximum length (in seconds) of a message."));
    cboRecordMax = namedList(QStringLiteral("cboRecordMax"), items::recordSections(), holder);
    grid->addWidget(recordLabel, 0, 0);
    grid->addWidget(cboRecordMax, 0, 1, 1, 2);

    QLabel* resetLabel = label("lblResetCon", "Reset Control");
    resetLabel->setToolTip(QStringLiteral(
        "Determines how a select call pager squelches a message after receiving a page."));
    cboResetCon = namedList(QStringLiteral("cboResetCon"), items::resetControls(), holder);
    lblHelp = label("lblHelp", "Help");
    lblHelp->setToolTip(QStringLiteral("To displays \"RESET FUNCTION HELP\"."));
    lblHelp->setCursor(Qt::PointingHandCursor);
    // The filter is owned by this object rather than by the label. The lambda reads
    // `openResetHelp_` at click time, so an empty callback makes the click do nothing.
    lblHelp->installEventFilter(new ClickFilter(this, [this] {
        if (openResetHelp_)
            openResetHelp_();
    }));
    grid->addWidget(resetLabel, 1, 0);
    grid->addWidget(cboResetCon, 1, 1);
    grid->addWidget(lblHelp, 1, 2);

    // A number field with its unit right after it, across the list column and the next.
    auto fieldWithUnit = [&](QLineEdit* field, QLabel* unit, int row) {
        auto* line = new QHBoxLayout;
        // Sets the field-to-unit gap to the style's usual horizontal spacing.
        line->setSpacing(holder->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing));
        line->addWidget(field);
        line->addWidget(unit);
        // Keeps the field and its unit together at the left of the spanned cell.
        line->addStretch();
        grid->addLayout(line, row, 1, 1, 2);
    };

    lblDelayTime = label("lblDelayTime", "Delay Time");
    edtDelay = named(new QLineEdit(holder), QStringLiteral("edtDelay"));
    lblDelaySec = label("lblDelaySec", "sec");
    grid->addWidget(lblDelayTime, 2, 0);
    fieldWithUnit(edtDelay, lblDelaySec, 2);

    QLabel* reminderLabel = label("lblReminder", "Reminder");
    reminderLabel->setToolTip(QStringLiteral(
        "When “Save voice” is present, this option establishes the time witch the pager"));
    cboReminder = namedList(QStringLiteral("cboReminder"), items::reminders(), holder);
    grid->addWidget(reminderLabel, 3, 0);
    grid->addWidget(cboReminder, 3, 1, 1, 2);

    edtSquelch = named(new QLineEdit(holder), QStringLiteral("edtSquelch"));
    grid->addWidget(label("lblSquelch", "Carrier OFF Delay"), 4, 0);
    // The unit label is parented to the holder but not kept in a member.
    fieldWithUnit(edtSquelch, label("lblSquelchUnit", "x 100 ms"), 4);

    // Both fields as wide as the longer of their longest texts: half-seconds and a plain byte.
    const int width = std::max(fieldWidthFor(edtDelay, delayText(0xFF)),
                               fieldWidthFor(edtSquelch, QString::number(0xFF)));
    edtDelay->setFixedWidth(width);
    edtSquelch->setFixedWidth(width);
    return holder;
}

} // namespace kz
