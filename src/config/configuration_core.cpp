/*
 * Holds the working image, the form of controls and a table of handlers keyed by control name, and
 * replays what the user does on them. Each action method first sets the control's value the way
 * the widget would, then runs the matching handler if one is registered. choose and click do
 * nothing when the value is unchanged, while chooseAgain always runs the handler. Loading keeps or
 * replaces the image contents and runs the loading pass. Looking up an unknown control name throws
 * std::logic_error.
 */
#include "configuration_core.h"

#include "entry_keys.h"

#include <stdexcept>

namespace kz::core {

// ownImage_ is declared before image_, so the reference binds to a member that is already
// constructed.
ConfigurationCore::ConfigurationCore() : ConfigurationCore(ownImage_) {}

ConfigurationCore::ConfigurationCore(TPagerImage& image) : image_(image) {
    // Every control of the editor registers its handlers once: room for all of them at once.
    handlers_.reserve(1024);
}

ConfigurationCore::~ConfigurationCore() = default;

void ConfigurationCore::load(const TPagerImage& image) {
    // This copies into the referenced image, so a window's image is overwritten, not rebound.
    image_ = image;
    load();
}

void ConfigurationCore::load() {
    loadingPass_.run();
}

Control& ConfigurationCore::control(const QString& name) {
    Control* found = form_.find(name);
    if (!found)
        throw std::logic_error("no control named " + name.toStdString());
    return *found;
}

void ConfigurationCore::on(const QString& control, Handlers handlers) {
    // QHash::insert replaces an earlier entry: the last registration for a name wins.
    handlers_.insert(control, std::move(handlers));
}

const Handlers* ConfigurationCore::handlersOf(const QString& control) const {
    const auto at = handlers_.constFind(control);
    return at == handlers_.cend() ? nullptr : &at.value();
}

void ConfigurationCore::enter(const QString& name) {
    // The field is emptied before the enter handler runs.
    control(name).text.clear();
    if (const Handlers* h = handlersOf(name); h && h->enter)
        h->enter();
}

void ConfigurationCore::leave(const QString& name) {
    if (const Handlers* h = handlersOf(name); h && h->exit)
        h->exit();
}

void ConfigurationCore::commitText(const QString& name, const QString& text) {
    control(name).text = text;
    leave(name);
}

void ConfigurationCore::choose(const QString& name, int position) {
    Control& list = control(name);
    // Choosing the same position runs no handler.
    if (position == list.position)
        return;
    list.position = position;
    if (const Handlers* h = handlersOf(name); h && h->choice)
        h->choice();
}

void ConfigurationCore::chooseAgain(const QString& name) {
    // The lookup is kept only for its throw on an unknown name.
    control(name);
    if (const Handlers* h = handlersOf(name); h && h->choice)
        h->choice();
}

void ConfigurationCore::click(const QString& name, bool checked) {
    Control& box = control(name);
    if (box.checked == checked)
        return;
    box.checked = checked;
    if (const Handlers* h = handlersOf(name); h && h->choice)
        h->choice();
}

bool ConfigurationCore::keySwallowed(const QString& name, const QString& text, QChar typed) {
    // The text is replaced and the filter decides; nothing is appended here.
    control(name).text = text;
    return filterSwallows(name, typed);
}

bool ConfigurationCore::filterSwallows(const QString& name, QChar typed) {
    const Handlers* h = handlersOf(name);
    return h && h->key && h->key(typed);
}

bool ConfigurationCore::key(const QString& name, QChar typed) {
    Control& field = control(name);
    // A swallowed key returns false even when the filter appended it itself, as a pattern letter
    // in upper case is.
    if (filterSwallows(name, typed))
        return false;
    // Backspace takes the last character back, as it does at the end of a field.
    if (typed == kBackspaceKey) {
        field.text.chop(1);
        return true;
    }
    // A full field refuses the key and reports false.
    if (field.text.size() >= field.maxLength)
        return false;
    field.text += typed;
    return true;
}

void ConfigurationCore::showStored(const QString& name) {
    if (const Handlers* h = handlersOf(name); h && h->showStored)
        h->showStored();
}

} // namespace kz::core
