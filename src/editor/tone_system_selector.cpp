/*
 * Builds the "Tone System" group box with Standard, User and Plectron radio buttons, tagged 0 to 2
 * and named by tag, and checks Standard at start. The group goes into the holder's existing
 * layout, or into a new horizontal one, with zero margins.
 */
#include "tone_system_selector.h"

#include "control_naming.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

namespace kz {

ToneSystemSelector::ToneSystemSelector(QWidget* holder) {
    auto* group = named(new QGroupBox(QStringLiteral("Tone System"), holder),
                        QStringLiteral("grpToneSystem"));
    auto* buttons = new QHBoxLayout(group);
    const char* captions[] = {"Standard", "User", "Plectron"};
    for (int tag = 0; tag < 3; ++tag) {
        auto& button = radToneSystem[static_cast<std::size_t>(tag)];
        button = named(new QRadioButton(QString::fromLatin1(captions[tag]), group),
                       QStringLiteral("radToneSystem%1").arg(tag), tag);
        buttons->addWidget(button);
    }
    radToneSystem[0]->setChecked(true);
    QLayout* layout = holder->layout() ? holder->layout() : new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(group);
}

QRadioButton* ToneSystemSelector::button(ToneSystem system) const {
    // Indexes by ToneSystem's value, so the enum relies on following the tag order Standard, User,
    // Plectron.
    return radToneSystem[static_cast<std::size_t>(system)];
}

} // namespace kz
