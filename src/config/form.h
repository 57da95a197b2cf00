#pragma once

#include <QString>
#include <QStringList>

#include <QHashFunctions>

#include <unordered_map>

// What the editor's controls show, without any widget: the configuration core works on these,
// and the window's pages copy them onto their widgets.
namespace kz::core {

// One control as the user sees it. Which members matter depends on its kind: the text of an
// edit field or a label, the items and the chosen position of a list, the state of a check box
// or of one radio button.
struct Control {
    enum class Kind { Text, List, Box, Label };

    Kind kind = Kind::Text;
    QString text;
    // Typing stops at this many characters (an edit field); the shown text may be longer.
    int maxLength = 32767;
    QStringList items;
    int position = -1; // no item
    bool checked = false;
    bool enabled = true;
    bool visible = true;

    // The item shown by a list, empty when it shows none.
    QString currentItem() const {
        return position >= 0 && position < items.size() ? items.at(position) : QString();
    }
    // What the control shows, compared by the views: two controls that compare equal look the
    // same.
    bool operator==(const Control&) const = default;
};

// Every control of the editor by its name (the object name its widget has). The controls live
// as long as the form: references to them stay valid. Hashed by name: the rules look controls up
// by name all the time, and five hundred names sorted cost a dozen string comparisons each.
// std::hash for QString through Qt's own hash.
struct QHashHasher {
    std::size_t operator()(const QString& name) const noexcept { return qHash(name); }
};

class Form {
public:
    Control& text(const QString& name, int maxLength = 32767);
    Control& list(const QString& name, const QStringList& items, int position = -1);
    Control& box(const QString& name);
    Control& label(const QString& name);

    // The control called `name`, or null.
    Control* find(const QString& name);
    const Control* find(const QString& name) const;
    using Controls = std::unordered_map<QString, Control, QHashHasher>;
    const Controls& controls() const { return controls_; }

private:
    Control& add(const QString& name, Control control);

    Controls controls_;
};

} // namespace kz::core
