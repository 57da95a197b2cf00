#pragma once

#include "station_tally.h"

#include <QWidget>

class QLabel;

namespace kz {

// The station's shift in large type across the top of its window: pass, fail, total and units
// per hour, and since when they count.
class StationCounts final : public QWidget {
    Q_OBJECT
public:
    explicit StationCounts(QWidget* parent = nullptr);

    void showTally(const Tally& tally, const QDateTime& since, const QDateTime& now);
    // The records could not be read: no counts, and why.
    void showUnavailable(const QString& reason);
    // The height of the type, in pixels, from the window's size.
    void scaleTo(int pixels);

private:
    QLabel* passed_ = nullptr;
    QLabel* failed_ = nullptr;
    QLabel* total_ = nullptr;
    QLabel* rate_ = nullptr;
    QLabel* since_ = nullptr;
};

} // namespace kz
