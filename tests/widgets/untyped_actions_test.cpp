// Random user actions on the real window that type nothing: focus moves by click and by Tab,
// Enter and Esc, page changes (a click on a tab, or the page put in front as Ctrl+Tab does), the
// focus sink, the mouse over the groups, a list's or the tone system's selected item chosen again,
// reloads of the image. None of them may change a byte. Each seed prints itself and the actions so
// far when a byte moves, so that a failure can be played again.
#include "channel_pages_fixture.h"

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
        switch (random_.bounded(11)) {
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

INSTANTIATE_TEST_SUITE_P(Seeds, UntypedActions, ::testing::Values(1u, 2u, 3u));

} // namespace
