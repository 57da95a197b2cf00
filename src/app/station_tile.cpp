#include "station_tile.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace kz {

namespace {

// A part that keeps its place when hidden and never asks the tile for more room than the grid
// gives it: long text is cut at the tile's edge instead of growing the tile.
template <typename Widget> Widget* fixedPart(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
    return widget;
}

constexpr int kSmallestPixels = 9;

void setPixelSize(QWidget* widget, double pixels, bool bold) {
    QFont font = widget->font();
    font.setPixelSize(std::max(kSmallestPixels, static_cast<int>(pixels)));
    font.setBold(bold);
    widget->setFont(font);
}

// At most `pixels` high, and no wider than the label: a long headline or serial number gets
// smaller type rather than losing its end.
void fitToWidth(QLabel* label, double pixels, bool bold) {
    QFont font = label->font();
    font.setBold(bold);
    int size = std::max(kSmallestPixels, static_cast<int>(pixels));
    font.setPixelSize(size);
    const int room = label->contentsRect().width();
    const int needed = QFontMetrics(font).horizontalAdvance(label->text());
    if (room > 0 && needed > room) {
        size = std::max(kSmallestPixels, size * room / needed);
        font.setPixelSize(size);
    }
    if (font != label->font())
        label->setFont(font);
}

} // namespace

StationTile::StationTile(int number, const QString& portName, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("socket%1").arg(number));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setMinimumSize(160, 120);

    number_ = fixedPart(new QLabel(QString::number(number), this), "lblNumber");
    number_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    port_ = fixedPart(new QLabel(portName, this), "lblPort");
    port_->setToolTip(portName);
    portName_ = portName;
    headline_ = fixedPart(new QLabel(this), "lblHeadline");
    headline_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    serial_ = fixedPart(new QLabel(this), "lblSerial");
    detail_ = fixedPart(new QLabel(this), "lblDetail");
    detail_->setWordWrap(true);
    detail_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    gauge_ = fixedPart(new QProgressBar(this), "gauge");
    gauge_->setRange(0, 100);
    nextPager_ = button(QStringLiteral("Next pager"), "btnNextPager");
    retry_ = button(QStringLiteral("Retry"), "btnRetry");
    programAgain_ = button(QStringLiteral("Program again"), "btnProgramAgain");
    skip_ = button(QStringLiteral("Skip"), "btnSkip");

    auto* layout = new QGridLayout(this);
    layout->addWidget(number_, 0, 0);
    layout->addWidget(headline_, 0, 1);
    layout->addWidget(port_, 1, 0, 1, 2);
    layout->addWidget(serial_, 2, 0, 1, 2);
    layout->addWidget(detail_, 3, 0, 1, 2);
    layout->addWidget(gauge_, 4, 0, 1, 2);
    auto* actions = new QHBoxLayout;
    for (QPushButton* b : {retry_, nextPager_, programAgain_, skip_})
        actions->addWidget(b);
    layout->addLayout(actions, 5, 0, 1, 2);
    // Shares of the tile's height, whatever the state shows.
    for (const auto& [row, share] : {std::pair{0, 5}, {1, 2}, {2, 4}, {3, 5}, {4, 2}, {5, 3}})
        layout->setRowStretch(row, share);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 3);

    connect(nextPager_, &QPushButton::clicked, this, &StationTile::nextPagerClicked);
    connect(retry_, &QPushButton::clicked, this, &StationTile::retryClicked);
    connect(programAgain_, &QPushButton::clicked, this, &StationTile::programAgainClicked);
    connect(skip_, &QPushButton::clicked, this, &StationTile::skipClicked);
    scaleType();
}

QPushButton* StationTile::button(const QString& text, const char* name) {
    // The buttons a state offers share the row between them.
    auto* b = new QPushButton(text, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    b->setFocusPolicy(Qt::TabFocus); // a click leaves the focus in the label field
    b->hide();
    return b;
}

void StationTile::showLook(const TileLook& look) {
    if (drawn_ && look == look_)
        return; // nothing changed: nothing is drawn again
    const bool first = !drawn_;
    const TileLook before = std::exchange(look_, look);
    drawn_ = true;
    if (first || look.state != before.state) {
        QPalette colours = palette();
        colours.setColor(QPalette::Window, tileBackground(look.state));
        colours.setColor(QPalette::WindowText, tileForeground(look.state));
        setPalette(colours);
    }
    // Only what changed is set: the progress of a pager changes a hundred times, its words
    // a few.
    const bool refit = first || look.headline != before.headline || look.serial != before.serial;
    headline_->setText(look.headline);
    serial_->setText(look.serial);
    if (first || look.detail != before.detail)
        detail_->setText(look.detail);
    if (refit)
        fitType();
    gauge_->setVisible(look.percent >= 0);
    if (look.percent >= 0)
        gauge_->setValue(look.percent);
    nextPager_->setVisible(look.nextPager);
    retry_->setVisible(look.retry);
    programAgain_->setVisible(look.programAgain);
    skip_->setVisible(look.skip);
}

void StationTile::setRecentResults(const QString& text) {
    setToolTip(text);
}

void StationTile::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    scaleType();
}

double StationTile::typeUnit() const {
    // One unit from the tile's size: the serial number (14 characters) fits the width, and the
    // six rows fit the height.
    return std::max(6.0, std::min(height() / 11.0, width() / 16.0));
}

void StationTile::scaleType() {
    const double unit = typeUnit();
    setPixelSize(number_, unit * 2.0, true);
    setPixelSize(port_, unit * 0.6, false);
    setPixelSize(detail_, unit * 0.85, false);
    for (QPushButton* b : {nextPager_, retry_, programAgain_, skip_})
        setPixelSize(b, unit * 0.8, false);
    fitType();
}

void StationTile::fitType() {
    const double unit = typeUnit();
    fitToWidth(headline_, unit * 1.7, true);
    fitToWidth(serial_, unit * 1.5, true);
    // A long device path loses its middle, not the end that tells the cradles apart.
    port_->setText(QFontMetrics(port_->font())
                       .elidedText(portName_, Qt::ElideMiddle, port_->contentsRect().width()));
}

} // namespace kz
