/*
 * Gathers the words a Qt window shows and reports the ones it shows badly, for tests to assert on.
 * shownTexts walks the window and all its descendant widgets. It takes each widget's text through
 * a chain of qobject_casts where the first matching kind wins, strips mnemonic '&'s, adds any
 * tooltip and drops empty strings. textFaults walks only the descendants visible in this same
 * window, checks each label or button against the window's edge, then hands the control to one
 * per-kind check. Every check appends lines of the form "window/control: fault" to one shared
 * list. The helpers serve both functions, so a label's shown text is worked out the same way for
 * listing and for measuring.
 */
#include "window_texts.h"

#include "middle_eliding_combo_box.h"
#include "middle_eliding_label.h"
#include "window_title_fit.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTableWidget>
#include <QTextDocument>
#include <QToolButton>

namespace {

// A control's caption as shown: "&&" is one '&', a single '&' marks the next letter.
QString withoutMnemonic(const QString& caption) {
    // Each '&' with a character after it is dropped and that next character kept as it is, so "&&"
    // yields one '&' and "E&xit" yields "Exit"; a trailing '&' has no successor and stays. For
    // example "Save && E&xit" becomes "Save & Exit".
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return shown;
}

// A label's text as shown: rich text as its plain words.
QString labelText(const QLabel& label) {
    // Rich text is detected the same way as in checkLabel: an explicit RichText format, or
    // AutoText whose text Qt::mightBeRichText judges as markup.
    if (label.textFormat() == Qt::RichText ||
        (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()))) {
        // The HTML is parsed into a document so that tags are dropped and entities decoded before
        // the words are listed or measured.
        QTextDocument document;
        document.setHtml(label.text());
        return document.toPlainText();
    }
    // Mnemonics are stripped only when the label has a buddy; a label without one is returned
    // unchanged, '&'s included.
    return label.buddy() ? withoutMnemonic(label.text()) : label.text();
}

// Falls back to the class name when the widget has no object name, and prefixes the owning
// window's object name, e.g. "settings/QLabel", so one string identifies a control across windows.
QString nameOf(const QWidget& widget) {
    const QString name = widget.objectName().isEmpty()
                             ? QString::fromLatin1(widget.metaObject()->className())
                             : widget.objectName();
    return widget.window()->objectName() + QLatin1Char('/') + name;
}

// Walks submenus depth first, so a submenu's items follow its own title in the list; separators
// and actions with empty text add nothing.
void addMenuTexts(const QList<QAction*>& actions, QStringList& texts) {
    for (const QAction* action : actions) {
        if (action->isSeparator() || action->text().isEmpty())
            continue;
        texts << withoutMnemonic(action->text());
        if (action->menu())
            addMenuTexts(action->menu()->actions(), texts);
    }
}

// A caption with an '&' that shows as it is: one at its end, or before a blank.
bool hasLoneAmpersand(const QString& caption) {
    // Each '&' that has a non-blank character after it is taken as a mnemonic or as half of "&&",
    // and that character is skipped. So "A & B" and "Fish &" give true, while "A && B" and
    // "Fish&Chips" give false.
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (i + 1 == caption.size() || caption[i + 1].isSpace())
            return true;
        ++i; // "&&" or the mnemonic's letter
    }
    return false;
}

// Measures each line separately and keeps the widest, so a two-line label needs the width of its
// longer line, not of both joined; an empty text gives 0.
int lineWidth(const QFontMetrics& metrics, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// Wrapping labels and pixmap labels are skipped because their text is not laid out on one line,
// and empty labels have nothing to show.
void checkLabel(const QLabel& label, QStringList& faults) {
    if (label.text().isEmpty() || label.wordWrap() || !label.pixmap().isNull())
        return;
    const bool rich = label.textFormat() == Qt::RichText ||
                      (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
    // Here any '&' counts, "&&" included, unlike the lone-'&' test used for buttons, titles and
    // tabs.
    if (!rich && !label.buddy() && label.text().contains(u'&'))
        faults << nameOf(label) + QStringLiteral(": a literal '&' in \"%1\"").arg(label.text());
    // The eliding label has already had its '&' check above; only the width test is left out for
    // it.
    if (qobject_cast<const kz::MiddleElidingLabel*>(&label))
        return; // cuts in the middle and shows the whole text as its tooltip
    // The room is the contents width less margin and indent on both sides.
    const int room = label.contentsRect().width() - 2 * label.margin() - 2 * label.indent();
    const int needed = lineWidth(label.fontMetrics(), labelText(label));
    // One pixel of slack: with room 100, a text needing 101 passes and one needing 102 is
    // reported. Rich labels skip this width test.
    if (!rich && needed > room + 1)
        faults << nameOf(label) + QStringLiteral(": \"%1\" is cut (%2 of %3 pixels)")
                                      .arg(labelText(label))
                                      .arg(room)
                                      .arg(needed);
}

// The room the style gives a button's caption at its present size.
int captionRoom(const QAbstractButton& button) {
    // initFrom copies the button's current geometry, font and state into the option, so the style
    // computes the content rectangle for the size the button has now. Check boxes and radio
    // buttons get their own contents sub-elements, which leave out the indicator, and every other
    // button is measured as a push button.
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    if (qobject_cast<const QCheckBox*>(&button))
        return button.style()
            ->subElementRect(QStyle::SE_CheckBoxContents, &option, &button)
            .width();
    if (qobject_cast<const QRadioButton*>(&button))
        return button.style()
            ->subElementRect(QStyle::SE_RadioButtonContents, &option, &button)
            .width();
    return button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button).width();
}

void checkButton(const QAbstractButton& button, QStringList& faults) {
    if (button.text().isEmpty())
        return;
    if (hasLoneAmpersand(button.text()))
        faults << nameOf(button) + QStringLiteral(": a literal '&' in \"%1\"").arg(button.text());
    // A tool button is drawn at its size hint; narrower, its caption is cut.
    if (qobject_cast<const QToolButton*>(&button)) {
        // No slack here: a tool button even one pixel under its size hint is reported.
        if (button.width() < button.sizeHint().width())
            faults << nameOf(button) + QStringLiteral(": \"%1\" is cut (%2 of %3 pixels)")
                                           .arg(withoutMnemonic(button.text()))
                                           .arg(button.width())
                                           .arg(button.sizeHint().width());
        return;
    }
    const int room = captionRoom(button);
    // An icon adds its width plus 4 pixels before the text; e.g. a 16-pixel icon and a 60-pixel
    // caption need 80 pixels.
    const int needed = button.fontMetrics().horizontalAdvance(withoutMnemonic(button.text())) +
                       (button.icon().isNull() ? 0 : button.iconSize().width() + 4);
    if (needed > room + 1)
        faults << nameOf(button) + QStringLiteral(": \"%1\" is cut (%2 of %3 pixels)")
                                       .arg(withoutMnemonic(button.text()))
                                       .arg(room)
                                       .arg(needed);
}

// A group box is judged by its whole width against its minimum size hint rather than by measuring
// the title itself.
void checkGroupBox(const QGroupBox& group, QStringList& faults) {
    if (group.title().isEmpty())
        return;
    if (hasLoneAmpersand(group.title()))
        faults << nameOf(group) + QStringLiteral(": a literal '&' in \"%1\"").arg(group.title());
    if (group.width() < group.minimumSizeHint().width())
        faults << nameOf(group) + QStringLiteral(": the title \"%1\" is cut").arg(group.title());
}

// Hidden tabs are skipped; each visible tab's rectangle must be at least as wide as its caption
// without mnemonic, with no slack and no allowance for padding.
void checkTabs(const QTabBar& tabs, QStringList& faults) {
    for (int i = 0; i < tabs.count(); ++i) {
        if (!tabs.isTabVisible(i))
            continue;
        if (hasLoneAmpersand(tabs.tabText(i)))
            faults << nameOf(tabs) +
                          QStringLiteral(": a literal '&' in \"%1\"").arg(tabs.tabText(i));
        const int needed = tabs.fontMetrics().horizontalAdvance(withoutMnemonic(tabs.tabText(i)));
        if (tabs.tabRect(i).width() < needed)
            faults << nameOf(tabs) + QStringLiteral(": the tab \"%1\" is cut").arg(tabs.tabText(i));
    }
}

void checkComboBox(const QComboBox& box, QStringList& faults) {
    // Editable boxes are skipped, as they show their text in a line edit, and so are boxes whose
    // current text is empty.
    if (box.currentText().isEmpty() || box.isEditable())
        return;
    // For the middle-eliding box the width is not measured; a fault arises only when the shown
    // text differs from the current text and the tooltip does not carry the whole text.
    if (const auto* eliding = qobject_cast<const kz::MiddleElidingComboBox*>(&box)) {
        // Cut in the middle, the whole item in the tooltip.
        if (eliding->shownText() != box.currentText() && box.toolTip() != box.currentText())
            faults << nameOf(box) + QStringLiteral(": \"%1\" is cut and not in the tooltip")
                                        .arg(box.currentText());
        return;
    }
    // editable is forced off so the style returns the field of a non-editable box, the area its
    // current text is drawn in.
    QStyleOptionComboBox option;
    option.initFrom(&box);
    option.editable = false;
    const QRect field = box.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                    QStyle::SC_ComboBoxEditField, &box);
    const int needed = box.fontMetrics().horizontalAdvance(box.currentText());
    // Same one-pixel slack as for labels and buttons.
    if (needed > field.width() + 1)
        faults << nameOf(box) + QStringLiteral(": \"%1\" is cut (%2 of %3 pixels)")
                                    .arg(box.currentText())
                                    .arg(field.width())
                                    .arg(needed);
}

// Menus get only the '&' check, recursively, and every nested item is reported under the name
// passed as `where`.
void checkMenus(const QList<QAction*>& actions, const QString& where, QStringList& faults) {
    for (const QAction* action : actions) {
        if (hasLoneAmpersand(action->text()))
            faults << where + QStringLiteral(": a literal '&' in the menu item \"%1\"")
                                  .arg(action->text());
        if (action->menu())
            checkMenus(action->menu()->actions(), where, faults);
    }
}

} // namespace

// The window itself heads the widget list so that its own text and tooltip are gathered like any
// child's. findChildren is recursive and ignores visibility, so hidden controls and controls of
// child windows are listed too.
QStringList shownTexts(const QWidget& window) {
    QStringList texts{window.windowTitle()};
    QList<const QWidget*> widgets{&window};
    for (const QWidget* child : window.findChildren<QWidget*>())
        widgets << child;
    for (const QWidget* widget : widgets) {
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            texts << labelText(*label);
        else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            texts << withoutMnemonic(button->text());
        else if (const auto* group = qobject_cast<const QGroupBox*>(widget))
            texts << withoutMnemonic(group->title());
        else if (const auto* tabs = qobject_cast<const QTabBar*>(widget))
            for (int i = 0; i < tabs->count(); ++i)
                texts << withoutMnemonic(tabs->tabText(i));
        else if (const auto* box = qobject_cast<const QComboBox*>(widget))
            for (int i = 0; i < box->count(); ++i)
                texts << box->itemText(i);
        else if (const auto* list = qobject_cast<const QListWidget*>(widget))
            for (int i = 0; i < list->count(); ++i)
                texts << list->item(i)->text();
        else if (const auto* table = qobject_cast<const QTableWidget*>(widget)) {
            // Cells with no item are skipped; horizontal header items follow the cells, and
            // vertical headers are not read.
            for (int row = 0; row < table->rowCount(); ++row)
                for (int column = 0; column < table->columnCount(); ++column)
                    if (const QTableWidgetItem* item = table->item(row, column))
                        texts << item->text();
            for (int column = 0; column < table->columnCount(); ++column)
                if (const QTableWidgetItem* item = table->horizontalHeaderItem(column))
                    texts << item->text();
        } else if (const auto* memo = qobject_cast<const QPlainTextEdit*>(widget))
            texts << memo->toPlainText();
        else if (const auto* bar = qobject_cast<const QMenuBar*>(widget))
            addMenuTexts(bar->actions(), texts);
        // A tooltip is added for every widget, whether or not its kind matched above.
        if (!widget->toolTip().isEmpty())
            texts << widget->toolTip();
    }
    // QString() compares equal to any empty string, so this drops an empty title and every empty
    // caption, item or tooltip.
    texts.removeAll(QString());
    return texts;
}

QStringList textFaults(const QWidget& window) {
    QStringList faults;
    // Any '&' in the title counts, since the check treats no title character as a mnemonic; the
    // width test below is skipped for frameless windows, which have no title bar.
    if (window.windowTitle().contains(u'&'))
        faults << window.objectName() + QStringLiteral(": a literal '&' in the title \"%1\"")
                                            .arg(window.windowTitle());
    if (!window.windowTitle().isEmpty() && !(window.windowFlags() & Qt::FramelessWindowHint) &&
        window.width() < kz::widthForTitle(window))
        faults << window.objectName() +
                      QStringLiteral(": the title \"%1\" is cut (%2 of %3 pixels)")
                          .arg(window.windowTitle())
                          .arg(window.width())
                          .arg(kz::widthForTitle(window));
    // The window() test drops controls that belong to a child dialog or popup parented to this
    // window.
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        // Only what is on the screen now: a hidden control has no size of its own yet.
        if (!widget->isVisibleTo(&window) || widget->window() != &window)
            continue;
        // A control that reaches past its window's edge is cut by it, whatever its own size.
        if (qobject_cast<const QLabel*>(widget) || qobject_cast<const QAbstractButton*>(widget)) {
            // mapTo gives the control's top-left in window coordinates. The rectangle there with
            // the control's size must lie wholly inside the window's rect, so a label placed 10
            // pixels past the right edge is reported even when its own width fits its text.
            const QRect placed(widget->mapTo(&window, QPoint(0, 0)), widget->size());
            if (!window.rect().contains(placed))
                faults << nameOf(*widget) + QStringLiteral(": reaches past the window's edge");
        }
        // A widget gets at most one per-kind check, from the first cast that matches.
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            checkLabel(*label, faults);
        else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            checkButton(*button, faults);
        else if (const auto* group = qobject_cast<const QGroupBox*>(widget))
            checkGroupBox(*group, faults);
        else if (const auto* tabs = qobject_cast<const QTabBar*>(widget))
            checkTabs(*tabs, faults);
        else if (const auto* box = qobject_cast<const QComboBox*>(widget))
            checkComboBox(*box, faults);
        else if (const auto* bar = qobject_cast<const QMenuBar*>(widget))
            checkMenus(bar->actions(), nameOf(*bar), faults);
    }
    return faults;
}
