#include "frequency_editor.h"
#include "list_items.h"

#include "control_naming.h"
#include "field_events.h"
#include "field_width.h"
#include "synthesizer.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace kz {

namespace {

// Seven digit bytes of 255 read as 255 x 1111111.
const QString kWidestFrequencyText = QStringLiteral("283333305");

QLabel* wordLabel(const QString& name, QWidget* parent) {
    auto* label = named(new QLabel(parent), name);
    label->setMinimumWidth(72);
    label->setFrameShape(QFrame::StyledPanel);
    // One line high, whatever room the page has: the page's height goes to the call rows.
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return label;
}

FrequencyControls buildGroups(Channel channel, QWidget* page) {
    const QString ch = channel == Channel::F1 ? QStringLiteral("F1") : QStringLiteral("F2");
    FrequencyControls c;
    c.row = new QWidget(page);
    auto* rowLayout = new QHBoxLayout(c.row);
    rowLayout->setContentsMargins(0, 0, 0, 0);

    // Channel F2's group is GroupBox15 in the pager tool's window; F1's follows its own name.
    const QString groupName =
        channel == Channel::F1 ? QStringLiteral("grpF1Frequency") : QStringLiteral("GroupBox15");
    c.group = named(new QGroupBox(QStringLiteral("Frequency"), c.row), groupName);
    c.group->setMouseTracking(true);
    auto* grid = new QGridLayout(c.group);

    c.freq = named(new QLineEdit(c.group), QStringLiteral("edt%1Freq").arg(ch));
    c.freq->setMaxLength(kFrequencyDigits);
    // Wide enough for the longest text damaged digit bytes can give (seven bytes of 255), so
    // such a frequency is seen whole and not mistaken for a valid one.
    fitFieldTo(c.freq, kWidestFrequencyText);
    grid->addWidget(new QLabel(QStringLiteral("Frequency"), c.group), 0, 0);
    grid->addWidget(c.freq, 0, 1);
    grid->addWidget(
        named(new QLabel(QStringLiteral("00Hz"), c.group), QStringLiteral("lbl%1FreqUnit").arg(ch)),
        0, 2);

    c.step = named(new QComboBox(c.group), QStringLiteral("cboCSpace%1").arg(ch));
    c.step->addItems(items::frequencySteps());
    c.step->setCurrentIndex(kDefaultStepPosition);
    grid->addWidget(new QLabel(QStringLiteral("Frequency Step"), c.group), 1, 0);
    grid->addWidget(c.step, 1, 1, 1, 2);

    c.pllR = wordLabel(QStringLiteral("lbl%1PLLR").arg(ch), c.group);
    c.pllN = wordLabel(QStringLiteral("lbl%1PLLN").arg(ch), c.group);
    c.mutl = wordLabel(QStringLiteral("lbl%1MUTL").arg(ch), c.group);
    grid->addWidget(new QLabel(QStringLiteral("PLLR"), c.group), 0, 3);
    grid->addWidget(c.pllR, 0, 4);
    grid->addWidget(new QLabel(QStringLiteral("PLLN"), c.group), 1, 3);
    grid->addWidget(c.pllN, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("MUTL"), c.group), 2, 3);
    grid->addWidget(c.mutl, 2, 4);

    c.bandwidthGroup = named(new QGroupBox(QStringLiteral("Bandwidth"), c.row),
                             QStringLiteral("grp%1Bandwidth").arg(ch));
    auto* bandwidthLayout = new QVBoxLayout(c.bandwidthGroup);
    c.bandwidth = named(new QComboBox(c.bandwidthGroup), QStringLiteral("cbo%1Bandwitdth").arg(ch));
    c.bandwidth->addItems({QStringLiteral("NB"), QStringLiteral("WB")});
    bandwidthLayout->addWidget(c.bandwidth);
    bandwidthLayout->addStretch();

    rowLayout->addWidget(c.group);
    rowLayout->addWidget(c.bandwidthGroup);
    rowLayout->addStretch();
    c.row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    // Above the "Call Tone" group.
    if (auto* layout = qobject_cast<QBoxLayout*>(page->layout()))
        layout->insertWidget(0, c.row);
    else if (page->layout())
        page->layout()->addWidget(c.row);
    return c;
}

} // namespace

FrequencyEditor::FrequencyEditor(QWidget* focusSink, QWidget* pageF1, QWidget* pageF2)
    : controls_{buildGroups(Channel::F1, pageF1), buildGroups(Channel::F2, pageF2)} {
    // Hovering over a group ends an entry in progress, nothing more.
    for (Channel channel : kChannels)
        FieldEvents::on(controls(channel).group, this).onMouseMove = [focusSink] {
            moveFocus(focusSink);
        };
}

} // namespace kz
