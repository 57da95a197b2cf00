#pragma once

#include "message_service.h"

#include <functional>

class QWidget;

namespace kz {

// Message boxes of the running program, shown with QMessageBox over the main window, or over
// the window the chooser names (the production station's, when the station asks): a box over
// the main window would bring the main window up over the station.
class QtMessageService final : public MessageService {
public:
    explicit QtMessageService(QWidget* parent = nullptr) : parent_(parent) {}
    MessageButton show(const Message& message) override;
    void setParent(QWidget* parent) { parent_ = parent; }
    void setParentChooser(std::function<QWidget*()> chooser) { chooser_ = std::move(chooser); }

private:
    QWidget* parent_;
    std::function<QWidget*()> chooser_;
};

} // namespace kz
