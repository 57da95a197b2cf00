#include "editor_session.h"

#include "core_session.h"

#include "builtin_images.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kz::config {

namespace {

QWidget* addPage(QTabWidget* tabs, const char* title) {
    auto* page = new QWidget(tabs);
    new QVBoxLayout(page);
    tabs->addTab(page, QString::fromLatin1(title));
    return page;
}

} // namespace

EditorSession::EditorSession() : image_(builtinWorkingImage()) {
    // The same pages as in the main window: the tone system above the tabs, then F1, F2,
    // Setting, System and Advance.
    auto* layout = new QVBoxLayout(&window_);
    sink_ = new QLineEdit(&window_);
    sink_->setObjectName(QStringLiteral("edtNull"));
    layout->addWidget(sink_);
    auto* toneSystem = new QWidget(&window_);
    new QHBoxLayout(toneSystem);
    layout->addWidget(toneSystem);
    tabs_ = new QTabWidget(&window_);
    layout->addWidget(tabs_);

    EditorPages pages;
    pages.window = &window_;
    pages.focusSink = sink_;
    pages.toneSystem = toneSystem;
    pages.channelF1 = addPage(tabs_, "Channel F1");
    pages.channelF2 = addPage(tabs_, "Channel F2");
    pages.setting = addPage(tabs_, "Setting");
    pages.system = addPage(tabs_, "System");
    pages.advance = addPage(tabs_, "Advance");
    previousService_ = installThreadMessageService(this);
    editor_ = std::make_unique<ConfigurationEditor>(image_, pages,
                                                    static_cast<const SerialPrefixSource&>(*this));
}

EditorSession::~EditorSession() {
    editor_.reset();
    installThreadMessageService(previousService_);
}

void EditorSession::load(const TPagerImage& image) {
    // As Open in an editor just started: what an earlier image left in the editor's own state
    // (channel steps, the band, the remembered switch modes) must not change what this one shows,
    // so that the same image always gives the same text.
    editor_->state() = EditorState{};
    image_ = image;
    editor_->loadImage();
    messages_.clear();
}

QWidget* EditorSession::control(const QString& name) {
    if (controls_.isEmpty())
        for (QWidget* widget : window_.findChildren<QWidget*>())
            if (!widget->objectName().isEmpty())
                controls_.insert(widget->objectName(), widget);
    return controls_.value(name, nullptr);
}

QStringList EditorSession::takeMessages() {
    QStringList taken;
    taken.swap(messages_);
    return taken;
}

MessageButton EditorSession::show(const Message& message) {
    return kz::core::answerForAnEntry(message, messages_);
}

} // namespace kz::config
