#include "control_caption.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>

#include <vector>

namespace kz {

namespace {

// The layouts from `layout` down to the one that holds `widget` as an item of its own, outermost
// first; empty when `widget` is not in `layout`. A field often sits on a line of its own (with
// its unit) inside a cell of a grid.
std::vector<const QLayout*> layoutsHolding(const QLayout* layout, const QWidget* widget) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget)
            return {layout};
        if (const QLayout* inner = item->layout()) {
            std::vector<const QLayout*> path = layoutsHolding(inner, widget);
            if (!path.empty()) {
                path.insert(path.begin(), layout);
                return path;
            }
        }
    }
    return {};
}

// The text a row caption shows: a label's, or a check box's that heads a row.
QString captionText(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return cleanedCaption(label->text());
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return cleanedCaption(button->text());
    return {};
}

// The label right before `widget` on `line`. Only right before: a label further back is the unit
// of another field.
QString captionBefore(const QBoxLayout& line, const QWidget* widget) {
    const int index = line.indexOf(widget);
    if (index <= 0)
        return {};
    const auto* label = qobject_cast<const QLabel*>(line.itemAt(index - 1)->widget());
    return label ? cleanedCaption(label->text()) : QString();
}

// The caption at the start of the row of item `index` of `grid`: the first one left of it (a
// unit label may stand between the caption and a field further right).
QString captionOfRow(const QGridLayout& grid, int index) {
    if (index < 0)
        return {};
    int row = 0, column = 0, rows = 0, columns = 0;
    grid.getItemPosition(index, &row, &column, &rows, &columns);
    for (int c = 0; c < column; ++c)
        if (const QLayoutItem* item = grid.itemAtPosition(row, c))
            if (const QString text = captionText(item->widget()); !text.isEmpty())
                return text;
    return {};
}

// The caption of `widget` in the layouts of its parent: the label before it on its own line
// (when `ownLine`), else the caption of its row in the innermost grid around it.
QString captionInLayouts(const QWidget* widget, bool ownLine) {
    const QWidget* parent = widget->parentWidget();
    if (!parent || !parent->layout())
        return {};
    const std::vector<const QLayout*> path = layoutsHolding(parent->layout(), widget);
    if (path.empty())
        return {};
    if (const auto* line = qobject_cast<const QBoxLayout*>(path.back()); line && ownLine)
        if (const QString caption = captionBefore(*line, widget); !caption.isEmpty())
            return caption;
    for (std::size_t i = path.size(); i-- > 0;) {
        if (const auto* grid = qobject_cast<const QGridLayout*>(path[i])) {
            const int index =
                i + 1 < path.size() ? grid->indexOf(path[i + 1]) : grid->indexOf(widget);
            return captionOfRow(*grid, index);
        }
    }
    return {};
}

// The title of the tab whose page `widget` is.
QString tabTitleOf(const QWidget* widget) {
    const auto* stack = qobject_cast<const QStackedWidget*>(widget->parentWidget());
    const auto* tabs = stack ? qobject_cast<const QTabWidget*>(stack->parentWidget()) : nullptr;
    if (!tabs)
        return {};
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->widget(i) == widget)
            return cleanedCaption(tabs->tabText(i));
    return {};
}

} // namespace

QString cleanedCaption(QString text) {
    text.remove(u'&');
    text = text.simplified();
    while (text.endsWith(u':') || text.endsWith(u'.'))
        text.chop(1);
    return text.trimmed();
}

QString captionOf(const QWidget* control) {
    // A control inside a panel without captions of its own (a call row's cells) is named as the
    // panel is. Only the control itself takes the label right before it: the label before a
    // panel on its line is the unit of the field before the panel.
    bool ownLine = true;
    for (const QWidget* w = control; w && !w->isWindow(); w = w->parentWidget()) {
        if (const QString caption = captionInLayouts(w, ownLine); !caption.isEmpty())
            return caption;
        ownLine = false;
        if (const auto* group = qobject_cast<const QGroupBox*>(w->parentWidget()))
            if (const QString title = cleanedCaption(group->title()); !title.isEmpty())
                return title;
        if (const QString title = tabTitleOf(w); !title.isEmpty())
            return title;
    }
    return {};
}

} // namespace kz
