/*
 * Builds the form's controls by name. Each factory fills a Control of one kind and stores it
 * through add, and find looks a name up, giving null when it is absent.
 */
#include "form.h"

#include <stdexcept>

namespace kz::core {

Control& Form::add(const QString& name, Control control) {
    // try_emplace leaves the map unchanged when the name is taken, so a second control with that
    // name throws instead of replacing the first, and references to the first stay valid.
    const auto [at, added] = controls_.try_emplace(name, std::move(control));
    if (!added)
        throw std::logic_error("two controls named " + name.toStdString());
    return at->second;
}

Control& Form::text(const QString& name, int maxLength) {
    Control c;
    c.kind = Control::Kind::Text;
    c.maxLength = maxLength;
    return add(name, std::move(c));
}

Control& Form::list(const QString& name, const QStringList& items, int position) {
    Control c;
    c.kind = Control::Kind::List;
    c.items = items;
    c.position = position;
    return add(name, std::move(c));
}

Control& Form::box(const QString& name) {
    Control c;
    c.kind = Control::Kind::Box;
    return add(name, std::move(c));
}

Control& Form::label(const QString& name) {
    Control c;
    c.kind = Control::Kind::Label;
    return add(name, std::move(c));
}

Control* Form::find(const QString& name) {
    const auto at = controls_.find(name);
    return at == controls_.end() ? nullptr : &at->second;
}

const Control* Form::find(const QString& name) const {
    const auto at = controls_.find(name);
    return at == controls_.end() ? nullptr : &at->second;
}

} // namespace kz::core
