/*
 * Builds six caption pairs, one per row, each in its own holder widget with a zero-margin
 * horizontal layout holding an "x 100 ms" and an "x 50 ms" label. Both labels of a pair carry the
 * row as their tag, and the holders are kept for the page to place.
 */
#include "timing_unit_captions.h"

#include "control_naming.h"

#include <QHBoxLayout>
#include <QLabel>

namespace kz {

TimingUnitCaptions::TimingUnitCaptions(QWidget* parent) {
    for (int row = 0; row < kRows; ++row) {
        const auto i = static_cast<std::size_t>(row);
        auto* holder = new QWidget(parent);
        holder->setObjectName(QStringLiteral("pnlTimingUnit%1").arg(row));
        auto* layout = new QHBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        lbl100MS[i] = new QLabel(QStringLiteral("x 100 ms"), holder);
        lbl100MS[i]->setObjectName(QStringLiteral("lbl100MS%1").arg(row));
        lbl50MS[i] = new QLabel(QStringLiteral("x 50 ms"), holder);
        lbl50MS[i]->setObjectName(QStringLiteral("lbl50MS%1").arg(row));
        setTag(lbl100MS[i], row);
        setTag(lbl50MS[i], row);
        layout->addWidget(lbl100MS[i]);
        layout->addWidget(lbl50MS[i]);
        holders_[i] = holder;
        // Only the 100 ms label is hidden, so each pair starts out showing "x 50 ms".
        lbl100MS[i]->setVisible(false);
    }
}

} // namespace kz
