#pragma once

#include "configuration_editor.h"
#include "message_service.h"
#include "pager_image.h"
#include "serial_prefix_source.h"

#include <QHash>
#include <QStringList>
#include <QWidget>

#include <memory>

class QTabWidget;
class QLineEdit;

namespace kz::config {

// The configuration editor of the window, built on pages of its own that are never shown, with
// its working image: the entries of a configuration text are read from its controls and typed
// into them, so that a text passes exactly the checks the editor makes and gets exactly the bytes
// it derives. Messages the editor gives while an entry is applied are kept, not shown: the first
// one is the refusal of that entry.
class EditorSession final : private SerialPrefixSource, private MessageService {
public:
    EditorSession();
    ~EditorSession() override;
    EditorSession(const EditorSession&) = delete;
    EditorSession& operator=(const EditorSession&) = delete;

    // Makes `image` the working image and runs the loading pass, as Open does in an editor just
    // started.
    void load(const TPagerImage& image);
    const TPagerImage& image() const { return image_; }
    ConfigurationEditor& editor() { return *editor_; }
    // The window that holds every page: the controls are found under it by their names.
    QWidget& window() { return window_; }
    QLineEdit& focusSink() { return *sink_; }

    // The control named `name` (its object name), or null. Found once, then kept.
    QWidget* control(const QString& name);

    // The messages the editor gave since the last call, emptied.
    QStringList takeMessages();

private:
    // A new configuration has no serial number read from a pager: the presets of an accepted
    // frequency are those of a pager without the serial prefix.
    bool serialPrefixFlag() const override { return false; }
    MessageButton show(const Message& message) override;

    QWidget window_;
    QLineEdit* sink_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    TPagerImage image_;
    std::unique_ptr<ConfigurationEditor> editor_;
    MessageService* previousService_ = nullptr;
    QStringList messages_;
    QHash<QString, QWidget*> controls_;
};

} // namespace kz::config
