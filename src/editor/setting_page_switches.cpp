// The function switches SW-A..SW-D of the Setting page.
#include "list_items.h"
#include "setting_page.h"

#include "control_naming.h"
#include "function_switch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace kz {

// Builds one group box per function switch and places it at row sw / 2, column sw % 2: SW-A at
// (0,0), SW-B at (0,1), SW-C at (1,0), SW-D at (1,1). The caption letter is 'A' + sw. Every
// control is named with sw as its suffix and also gets sw as `named`'s third argument.
QWidget* SettingPage::buildSwitches(QWidget* page) {
    auto* group = named(new QGroupBox(QStringLiteral("Function Switches"), page),
                        QStringLiteral("GroupBox14"));
    // Two rows of two switches, so that the page fits the window's width.
    auto* switches = new QGridLayout(group);
    const QStringList& twoChannel = items::twoChannelModes();
    const QStringList& oneChannel = items::oneChannelModes();
    const QStringList& alertTypes = items::alertTypes();
    for (int sw = 0; sw < kFunctionSwitchCount; ++sw) {
        const auto s = static_cast<std::size_t>(sw);
        auto* box = named(new QGroupBox(QStringLiteral("SW-%1").arg(QChar(u'A' + sw)), group),
                          QStringLiteral("grpFunSwitch%1").arg(sw));
        auto* grid = new QGridLayout(box);
        grid->addWidget(new QLabel(QStringLiteral("Mode"), box), 0, 0);
        cboFunMode[s] = named(new QComboBox(box), QStringLiteral("cboFunMode%1").arg(sw), sw);
        cboFunMode[s]->addItems(twoChannel);
        // The single-channel list lies in the same place; only one of the two is in front.
        cboC1FunMode[s] = named(new QComboBox(box), QStringLiteral("cboC1FunMode%1").arg(sw), sw);
        cboC1FunMode[s]->addItems(oneChannel);
        // Starts hidden, so the two-channel list is the one shown until something swaps them.
        cboC1FunMode[s]->setVisible(false);
        grid->addWidget(cboFunMode[s], 1, 0);
        grid->addWidget(cboC1FunMode[s], 1, 0);
        grid->addWidget(new QLabel(QStringLiteral("Alert Type"), box), 2, 0);
        cboFunAType[s] = named(new QComboBox(box), QStringLiteral("cboFunAType%1").arg(sw), sw);
        cboFunAType[s]->addItems(alertTypes);
        grid->addWidget(cboFunAType[s], 3, 0);
        chkFunPTListen[s] = named(new QCheckBox(QStringLiteral("Push To Listen"), box),
                                  QStringLiteral("chkFunPTListen%1").arg(sw), sw);
        grid->addWidget(chkFunPTListen[s], 4, 0);
        // The inner grid stacks Mode at rows 0–1, Alert Type at rows 2–3 and Push To Listen at row
        // 4.
        switches->addWidget(box, sw / 2, sw % 2);
    }
    return group;
}

} // namespace kz
