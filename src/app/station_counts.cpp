/*
 * Shows the shift's counts in one row of labels: pass, fail, total and rate on the left, and the
 * "since" label pushed to the right by a stretch. The constructor builds the labels once and calls
 * scaleTo(28), so they have a size before the window first scales them. Callers then fill the
 * labels with showTally() or showUnavailable() and resize them with scaleTo().
 */
#include "station_counts.h"

#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>
#include <cmath>

namespace kz {

namespace {

// Each label gets an object name to be found by. An invalid colour (the default) leaves the
// palette's text colour as it is.
QLabel* count(const char* name, QWidget* parent, QColor colour = {}) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    if (colour.isValid()) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, colour);
        label->setPalette(palette);
    }
    return label;
}

} // namespace

StationCounts::StationCounts(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("StationCounts"));
    passed_ = count("lblPassed", this, QColor(0x2e, 0x7d, 0x32));
    failed_ = count("lblFailed", this, QColor(0xc6, 0x28, 0x28));
    total_ = count("lblTotal", this);
    rate_ = count("lblRate", this);
    since_ = count("lblSince", this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QLabel* label : {passed_, failed_, total_, rate_})
        layout->addWidget(label);
    layout->addStretch(1);
    layout->addWidget(since_, 0, Qt::AlignBottom);
    scaleTo(28);
}

void StationCounts::showTally(const Tally& tally, const QDateTime& since, const QDateTime& now) {
    passed_->setText(QStringLiteral("Pass %1").arg(tally.passed()));
    failed_->setText(QStringLiteral("Fail %1").arg(tally.failed()));
    total_->setText(QStringLiteral("Total %1").arg(tally.total()));
    const std::optional<double> rate = tally.unitsPerHour(now);
    // With no rate from the tally the label shows a dash; otherwise the rate is rounded to whole
    // units, so 37.6 shows as 38.
    rate_->setText(rate ? QStringLiteral("%1 per hour").arg(std::lround(*rate))
                        : QStringLiteral("– per hour"));
    since_->setText(QStringLiteral("since %1")
                        .arg(since.toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm"))));
}

void StationCounts::showUnavailable(const QString& reason) {
    // The other counts are cleared so that no old figure stays beside the notice. The notice goes
    // in the pass label and the reason in the since label.
    for (QLabel* label : {passed_, failed_, total_, rate_})
        label->clear();
    passed_->setText(QStringLiteral("Counts unavailable"));
    since_->setText(reason);
}

void StationCounts::scaleTo(int pixels) {
    for (QLabel* label : {passed_, failed_, total_, rate_}) {
        QFont font = label->font();
        // The counts never go below 12 pixels. The since label takes half the size, with a floor
        // of 10: scaleTo(28) gives 28 and 14, and scaleTo(16) gives 16 and 10.
        font.setPixelSize(std::max(12, pixels));
        font.setBold(true);
        label->setFont(font);
    }
    QFont small = since_->font();
    small.setPixelSize(std::max(10, pixels / 2));
    since_->setFont(small);
    layout()->setSpacing(std::max(12, pixels));
}

} // namespace kz
