#pragma once

#include <QLabel>

namespace kz {

// A one-line label that shows a text too long for it with "…" in the middle, so that both the
// start and the end stay readable (a folder's root and its last part, a time at the end). Its
// text stays whole: text() returns it, and its tooltip shows it while the label cuts it.
class MiddleElidingLabel : public QLabel {
    Q_OBJECT
public:
    explicit MiddleElidingLabel(QWidget* parent = nullptr);

    // Whether the label shows its text cut, at its present width.
    bool isCut() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
};

} // namespace kz
