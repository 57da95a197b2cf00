// The alert tonality fields of the Setting page.
#include "setting_page.h"

#include "alert_tonality.h"
#include "control_naming.h"
#include "field_width.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace kz {

QWidget* SettingPage::buildTonalities(QWidget* page) {
    GroupBox16 =
        named(new QGroupBox(QStringLiteral("Alert Tonality"), page), QStringLiteral("GroupBox16"));
    auto* grid = new QGridLayout(GroupBox16);
    for (int t = 0; t < kTonalityCount; ++t) {
        const auto i = static_cast<std::size_t>(t);
        edtTonality[i] =
            named(new QLineEdit(GroupBox16), QStringLiteral("edtTonality%1").arg(t), t);
        grid->addWidget(new QLabel(QStringLiteral("Tonality %1").arg(QChar(u'A' + t)), GroupBox16),
                        t, 0);
        grid->addWidget(edtTonality[i], t, 1);
        grid->addWidget(new QLabel(QStringLiteral("KHz"), GroupBox16), t, 2);
        // Wide enough for any stored value, not only for 150..6000 Hz.
        fitFieldTo(edtTonality[i], tonalityText(0xFFFF));
    }
    grid->setColumnStretch(3, 1); // spare room to the right of the units
    return GroupBox16;
}

} // namespace kz
