#pragma once

#include <QComboBox>

namespace kz {

// A drop-down list whose closed box shows an item too long for it with "…" in the middle (a
// port's device path keeps its start and its end), with the whole item as the tooltip. Its open
// list is as wide as its longest item, up to the width of the screen. Its items keep their whole
// texts.
class MiddleElidingComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit MiddleElidingComboBox(QWidget* parent = nullptr);

    // The text the closed box shows for the current item at its present width.
    QString shownText() const;

    void showPopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textArea() const;
};

} // namespace kz
