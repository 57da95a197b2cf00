#pragma once

#include "station_tile_look.h"

#include <QFrame>

class QLabel;
class QProgressBar;
class QPushButton;

namespace kz {

// One socket of the production station as the operator sees it from a step away: its number in
// large type with the port's name small beneath, one colour over the whole tile for its state,
// the state's headline, the pager's serial number and the reason or the next step in words, the
// progress while it programs, and the operator's actions the state offers. Its type grows with
// the tile. Every look is drawn whole (TileLook), and the tile's parts keep their places whatever
// the state, so that no tile and no neighbour jumps.
class StationTile final : public QFrame {
    Q_OBJECT
public:
    StationTile(int number, const QString& portName, QWidget* parent = nullptr);

    void showLook(const TileLook& look);
    const TileLook& look() const { return look_; }
    // The socket's last results, in the tile's tooltip.
    void setRecentResults(const QString& text);

signals:
    void nextPagerClicked();
    void retryClicked();
    void programAgainClicked();
    void skipClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    double typeUnit() const;
    void scaleType();
    // The type of the texts that must fit on one line, for what they say now.
    void fitType();
    QPushButton* button(const QString& text, const char* name);

    QLabel* number_ = nullptr;
    QLabel* port_ = nullptr;
    QLabel* headline_ = nullptr;
    QLabel* serial_ = nullptr;
    QLabel* detail_ = nullptr;
    QProgressBar* gauge_ = nullptr;
    QPushButton* nextPager_ = nullptr;
    QPushButton* retry_ = nullptr;
    QPushButton* programAgain_ = nullptr;
    QPushButton* skip_ = nullptr;
    QString portName_;
    TileLook look_;
    bool drawn_ = false;
};

} // namespace kz
