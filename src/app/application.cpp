/*
 * Overrides event dispatch for the whole program. Every event passes through notify(), which hands
 * tool-tip events to showHint() and everything else to QApplication. notify() also catches any
 * exception a handler throws and shows it in an error box.
 */
#include "application.h"

#include "message_service.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

#include <exception>

namespace kz {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        if (event->type() == QEvent::ToolTip && showHint(receiver, event))
            return true;
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        kz::messages().show({applicationName(),
                             QString::fromLocal8Bit(e.what()),
                             kz::MessageIcon::Error,
                             kz::MessageButtons::Ok,
                             {}});
    } catch (...) {
        kz::messages().show({applicationName(),
                             QStringLiteral("Unexpected error."),
                             kz::MessageIcon::Error,
                             kz::MessageButtons::Ok,
                             {}});
    }
    // After an exception the event counts as not handled, and the event loop keeps running.
    return false;
}

bool Application::showHint(QObject* receiver, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(receiver);
    // A negative duration is Qt's default of no duration set; a widget that chose its own duration
    // keeps Qt's handling.
    if (!widget || widget->toolTip().isEmpty() || widget->toolTipDuration() >= 0)
        return false;
    const auto* help = static_cast<QHelpEvent*>(event);
    QToolTip::showText(help->globalPos(), widget->toolTip(), widget, {}, kHintHidePauseMs);
    return true;
}

} // namespace kz
