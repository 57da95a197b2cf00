// Random user actions on the real window that type nothing: focus moves by click and by Tab,
// Enter and Esc, page changes (a click on a tab, or the page put in front as Ctrl+Tab does), the
// focus sink, the mouse over the groups, a list's or the tone system's selected item chosen again,
// reloads of the image, the Advance page opened (its controls built then). None of them may change
// a byte. Each seed prints itself and the actions so far when a byte moves, so that a failure can
// be played again. After such actions one value typed into a field stores exactly what the
// configuration core commits for it on the same image.
#include "channel_pages_fixture.h"
#include "core_session.h"
#include "entry_catalogue.h"

#include <QComboBox>
#include <QGroupBox>
#include <QRandomGenerator>
#include <QTabBar>

#include <vector>

namespace {

class UntypedActions : public ChannelPagesTest, public ::testing::WithParamInterface<quint32> {
protected:
    template <typename T> std::vector<T*> usable() {
        std::vector<T*> found;
        for (T* widget : form_->findChildren<T*>())
            if (widget->isEnabled() && widget->isVisible())
                found.push_back(widget);
        return found;
    }
    template <typename T> T* any(std::vector<T*> widgets) {
        return widgets.empty() ? nullptr
                               : widgets[random_.bounded(static_cast<quint32>(widgets.size()))];
    }
    QWidget* focused() {
        QWidget* widget = QApplication::focusWidget();
        return widget ? widget : edtNull_;
    }

    // One action; returns what it did, for the log.
    QString act() {
        switch (random_.bounded(12)) {
        case 0:
            if (QLineEdit* f = any(usable<QLineEdit>())) {
                f->setFocus(Qt::MouseFocusReason);
                return "click into " + f->objectName();
            }
            break;
        case 1:
            QTest::keyClick(focused(), Qt::Key_Tab);
            return "Tab";
        case 2:
            QTest::keyClick(focused(), Qt::Key_Return);
            return "Enter";
        case 3:
            QTest::keyClick(focused(), Qt::Key_Escape);
            return "Esc";
        case 4: {
            auto* tabs = find<QTabWidget>("PageControl1");
            const int page = static_cast<int>(random_.bounded(static_cast<quint32>(tabs->count())));
            if (tabs->isTabEnabled(page) && tabs->isTabVisible(page)) {
                tabs->setCurrentIndex(page);
                return QStringLiteral("tab %1").arg(page);
            }
            break;
        }
        case 5:
            edtNull_->setFocus(Qt::MouseFocusReason);
            return "focus sink";
        case 6:
            if (QGroupBox* group = any(usable<QGroupBox>())) {
                QTest::mouseMove(group, QPoint(2, group->height() - 2));
                return "mouse over " + group->objectName();
            }
            break;
        case 7:
            if (QComboBox* list = any(usable<QComboBox>()); list && list->currentIndex() >= 0) {
                QTest::keyClick(list, Qt::Key_Shift);
                emit list->activated(list->currentIndex());
                return "choose again " + list->objectName();
            }
            break;
        case 8:
            for (QRadioButton* radio : usable<QRadioButton>())
                if (radio->isChecked()) {
                    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(8, radio->height() / 2));
                    return "click again " + radio->objectName();
                }
            break;
        case 9:
            load(); // as Open, Read and Undo reload the window
            return "reload";
        case 10: {
            // Qt gives the page that comes to the front the focus of its last focused field.
            auto* tabs = find<QTabWidget>("PageControl1");
            QTabBar* bar = tabs->tabBar();
            const int page = static_cast<int>(random_.bounded(static_cast<quint32>(bar->count())));
            if (tabs->isTabEnabled(page) && tabs->isTabVisible(page)) {
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
                return QStringLiteral("click on tab %1").arg(page);
            }
            break;
        }
        case 11: {
            // The access code shows the Advance page: the window builds its controls then.
            auto* advance = find<QWidget>("tabAdvance");
            if (!form_->isPageShown(advance)) {
                form_->setPageShown(advance, true);
                return QStringLiteral("open the Advance page");
            }
            break;
        }
        }
        return {};
    }

    QRandomGenerator random_;
};

TEST_P(UntypedActions, ChangeNoByte) {
    random_.seed(GetParam());
    const kz::TPagerImage before = image();
    QStringList done;
    for (int step = 0; step < 300; ++step) {
        const QString action = act();
        if (action.isEmpty())
            continue;
        done << action;
        QCoreApplication::processEvents();
        if (image() != before) {
            int offset = 0;
            while (image().byte(offset) == before.byte(offset))
                ++offset;
            FAIL() << "seed " << GetParam() << ": byte " << offset << " went "
                   << int(before.byte(offset)) << " -> " << int(image().byte(offset)) << " after: "
                   << done.mid(std::max<qsizetype>(0, done.size() - 8)).join(" | ").toStdString();
        }
    }
}

// A value a user may type into a field: a number, a voltage, a frequency, a tone, something the
// field refuses.
QString typedValue(QRandomGenerator& random) {
    switch (random.bounded(5)) {
    case 0:
        return QString::number(random.bounded(300));
    case 1:
        return QStringLiteral("%1.%2").arg(random.bounded(4)).arg(random.bounded(100));
    case 2:
        return QString::number(random.bounded(330000, 5200000));
    case 3:
        return QStringLiteral("%1.%2").arg(random.bounded(280, 3500)).arg(random.bounded(10));
    default:
        break;
    }
    static const QStringList odd{"0", "255", "256", "1620000", "0400025", "ABCD", "1.234"};
    return odd.at(static_cast<int>(random.bounded(static_cast<quint32>(odd.size()))));
}

TEST_P(UntypedActions, ATypedValueStoresWhatTheCoreCommits) {
    random_.seed(GetParam() + 100);
    std::vector<const kz::config::EntryDef*> fields;
    for (const kz::config::EntryDef& entry : kz::config::entryCatalogue())
        if (entry.kind == kz::config::ControlKind::Text)
            fields.push_back(&entry);
    auto* tabs = find<QTabWidget>("PageControl1");
    QStringList done;
    for (int round = 0; round < 12; ++round) {
        for (int step = 0; step < 20; ++step)
            if (const QString action = act(); !action.isEmpty())
                done << action;
        // A field the user can reach: its page in front, the field enabled and shown.
        const kz::config::EntryDef& entry =
            *fields[random_.bounded(static_cast<quint32>(fields.size()))];
        // The Advance page's fields exist once the page was opened.
        QLineEdit* field = form_->findChild<QLineEdit*>(entry.control);
        if (!field)
            continue;
        for (int page = 0; page < tabs->count(); ++page)
            if (tabs->widget(page)->isAncestorOf(field) && tabs->isTabEnabled(page))
                tabs->setCurrentIndex(page);
        edtNull_->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        if (!field->isEnabled() || !field->isVisible())
            continue;
        const QString value = typedValue(random_);
        done << entry.key + "=" + value;
        const kz::TPagerImage before = image();

        kz::core::CoreSession core;
        core.load(before);
        ASSERT_EQ(core.image(), before) << "the window's image is not one a load leaves";
        {
            // As the user types: key by key, a key the field refuses is swallowed and the typing
            // goes on, then the field is left.
            const kz::core::CoreSession::Listening listening(core);
            core.core().enter(entry.control);
            for (const QChar c : value)
                core.core().key(entry.control, c);
            core.core().leave(entry.control);
        }

        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClicks(field, value);
        edtNull_->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        ASSERT_EQ(image(), core.image())
            << "seed " << GetParam() << ", after: "
            << done.mid(std::max<qsizetype>(0, done.size() - 8)).join(" | ").toStdString();
        // What the window now holds is the image of the next round, shown as after an Open.
        load();
    }
}

// Seeds 33 and 57 found Enter in a voltage field that Qt had given the focus back (a page
// change, a reload) storing the voltage it showed one code lower.
INSTANTIATE_TEST_SUITE_P(Seeds, UntypedActions, ::testing::Values(1u, 2u, 3u, 33u, 57u));

} // namespace
