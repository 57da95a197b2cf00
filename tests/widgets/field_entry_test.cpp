// Moving through the editor's fields as a user does, with the mouse and the keyboard: nothing the
// user did not type reaches the image, a refused text stays where the user can mend it, and the
// screen never shows a value the image does not hold.
#include "channel_pages_fixture.h"
#include "pager_fields.h"
#include "qstring_printer.h"
#include "tone_spacing.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QTabBar>

#include <array>
#include <cstdint>

namespace {

namespace Field = PagerField;

using Bytes = std::array<std::uint8_t, 512>;

class FieldEntry : public ChannelPagesTest {
protected:
    QTabWidget* tabs() { return control<QTabWidget>(*form_, "PageControl1"); }
    void showPageOf(const char* tab) {
        tabs()->setCurrentWidget(find<QWidget>(QString::fromLatin1(tab)));
        QCoreApplication::processEvents();
    }
    Bytes bytes() {
        Bytes b{};
        for (int i = 0; i < 512; ++i)
            b[static_cast<std::size_t>(i)] = image().byte(i);
        return b;
    }
    // A click into a field, as the user makes it: the field is made the focus widget before the
    // old one's focus-out is delivered.
    void clickInto(const char* name) {
        QLineEdit* f = field(QString::fromLatin1(name));
        QTest::mouseClick(f, Qt::LeftButton, {}, QPoint(5, f->height() / 2));
    }
    // A click on the tab of `page`, as the user makes it.
    void clickTab(const char* page) {
        QTabBar* bar = tabs()->tabBar();
        const int index = tabs()->indexOf(find<QWidget>(QString::fromLatin1(page)));
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }
    CoreToneMarks markers() { return editor_->tones().markers(); }
    // Waits until the focus has settled where the queued focus moves put it.
    void settle() {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    // A second top-level window: activating it takes the activation from the main window as a
    // message box or another program does.
    void showOtherWindow() {
        other_.resize(50, 50);
        other_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&other_));
        form_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    }
    // The window manager takes the activation away and gives it back, as after a message box.
    void deactivate() { QApplication::setActiveWindow(&other_); }
    void reactivate() { QApplication::setActiveWindow(form_.get()); }

    QWidget other_;
};

// WB Speaker ON to WB Speaker OFF and on through the six voltage fields without typing: the
// empty exits of the speaker fields send the focus to the focus sink, and no field stores the
// text it merely shows (0.77 stands for code 66, but 0.77 typed gives code 65).
TEST_F(FieldEntry, ClickingThroughTheVoltageFieldsChangesNoByte) {
    enum class Activation { None, BeforeQueuedMove, AfterQueuedMove };
    const char* order[] = {"edtRSSI",    "edtRSSI2",    "edtSSI",    "edtRSSI",
                           "edtNB_RSSI", "edtNB_RSSI2", "edtNB_SSI", "edtNB_RSSI",
                           "edtRSSI2",   "edtNB_RSSI2", "edtRSSI2"};
    ASSERT_NO_FATAL_FAILURE(showOtherWindow());
    for (Activation activation :
         {Activation::None, Activation::BeforeQueuedMove, Activation::AfterQueuedMove}) {
        SCOPED_TRACE(static_cast<int>(activation));
        showPageOf("tabSystem");
        const Bytes before = bytes();
        const QString wbOff = field("edtRSSI2")->text();
        const QString nbOff = field("edtNB_RSSI2")->text();
        for (const char* name : order) {
            clickInto(name);
            if (activation == Activation::BeforeQueuedMove) {
                deactivate();
                reactivate();
                settle();
            } else if (activation == Activation::AfterQueuedMove) {
                deactivate();
                settle(); // the queued move finds the window inactive and waits
                reactivate();
                settle();
            } else {
                settle();
            }
        }
        edtNull_->setFocus();
        settle();
        EXPECT_TRUE(before == bytes()) << "no byte changed";
        EXPECT_EQ(field("edtRSSI2")->text(), wbOff);
        EXPECT_EQ(field("edtNB_RSSI2")->text(), nbOff);
        EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('|').toStdString();
    }
}

// A refused whole number or voltage stays in its field, which has the focus back; leaving again
// checks the same text again (one message per exit), and the image keeps its value.
TEST_F(FieldEntry, ARefusedTextStaysInTheFieldWithTheFocus) {
    struct Case {
        const char* tab;
        const char* field;
        const char* typed;
        const char* shown; // after the refusal
        const char* message;
    };
    const Case cases[] = {
        {"tabSetting", "edtSquelch", "300", "300", "Please insert a number between 0 to 255"},
        {"tabSystem", "edtRFDelay", "256", "256", "Please insert a number between 0 to 255"},
        {"tabSystem", "edtBS_Period1", "255", "255",
         "Priority ScanF1 x (Battery Save2 x 10ms) must less than 30000 ms !"},
        {"tabSystem", "edtRSSI", "2.6", "2.60", "Please insert a number between 0 to 2.55"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        showPageOf(c.tab);
        if (std::string(c.field) == "edtBS_Period1")
            type("edtPriorityScanF1", "12");
        messages_.clear();
        const Bytes before = bytes();
        QLineEdit* f = field(QString::fromLatin1(c.field));
        type(c.field, c.typed);
        EXPECT_TRUE(QTest::qWaitFor([&] { return f->hasFocus(); }));
        EXPECT_EQ(messages_.texts(), QStringList{c.message});
        EXPECT_EQ(f->text(), c.shown) << "the typed text is kept";
        EXPECT_TRUE(before == bytes());

        leave();
        EXPECT_TRUE(QTest::qWaitFor([&] { return f->hasFocus(); }));
        EXPECT_EQ(messages_.texts(), QStringList(2, c.message)) << "checked again on leaving";
        EXPECT_EQ(f->text(), c.shown);
        EXPECT_TRUE(before == bytes());

        // Emptied, the field shows the stored value again and lets the focus go.
        f->clear();
        leave();
        settle();
        EXPECT_FALSE(f->hasFocus());
        EXPECT_NE(f->text(), c.shown);
        EXPECT_TRUE(before == bytes());
        messages_.clear();
    }
}

// The user types a bad value, then leaves the page for another: the refusal shows once, and the
// field, which the user cannot reach any more, shows the stored value again; a Write would send
// what the screen shows.
TEST_F(FieldEntry, ARefusalLeftByATabClickShowsTheStoredValueAgain) {
    image().setByte(Field::resetMode, 1); // Delay N sec Auto Reset: the delay row is shown
    image().setByte(Field::resetDelay, 16);
    load();
    showPageOf("tabSetting");
    QLineEdit* delay = field("edtDelay");
    ASSERT_TRUE(delay->isVisible());
    focusAsClick(delay);
    QTest::keyClicks(delay, "200");

    const int f1 = tabs()->indexOf(find<QWidget>("tabChannelF1"));
    clickTab("tabChannelF1");
    EXPECT_TRUE(QTest::qWaitFor([&] { return delay->text() == QStringLiteral("8.0"); }));
    settle();
    EXPECT_EQ(messages_.texts(), QStringList{"Please insert a number between 1 to 127.5"});
    EXPECT_EQ(image().byte(Field::resetDelay), 16);
    EXPECT_EQ(tabs()->currentIndex(), f1) << "the user stays on the page chosen";
}

// After a bad value elsewhere, a click into a speaker field shows one refusal, not two: the
// speaker field's empty exit cannot send the returning field away again.
TEST_F(FieldEntry, OneRefusalOneBoxWhenTheClickGoesToASpeakerField) {
    showPageOf("tabSystem");
    const Bytes before = bytes();
    QLineEdit* rf = field("edtRFDelay");
    focusAsClick(rf);
    QTest::keyClicks(rf, "300");
    clickInto("edtRSSI");
    EXPECT_TRUE(QTest::qWaitFor([&] { return rf->hasFocus(); }));
    settle();
    EXPECT_EQ(messages_.texts(), QStringList{"Please insert a number between 0 to 255"});
    EXPECT_EQ(rf->text(), QStringLiteral("300"));
    EXPECT_EQ(field("edtRSSI")->text(), QStringLiteral("0.93"));
    EXPECT_TRUE(before == bytes());
}

// Delay Time: Enter on the emptied field shows the stored value and checks nothing, also a stored
// value below the lowest delay one can type; Enter after a typed value checks it once.
TEST_F(FieldEntry, DelayTimeEnterChecksOnce) {
    image().setByte(Field::resetMode, 1);
    image().setByte(Field::resetDelay, 0);
    load();
    showPageOf("tabSetting");
    QLineEdit* delay = field("edtDelay");

    focusAsClick(delay);
    QTest::keyClick(delay, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return edtNull_->hasFocus(); }));
    settle();
    EXPECT_EQ(delay->text(), QStringLiteral("0.0"));
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('|').toStdString();

    // 2.3 is off the half-second grid: one message, the stored 0.0 shown again, and leaving for
    // the focus sink does not refuse that 0.0.
    focusAsClick(delay);
    QTest::keyClicks(delay, "2.3");
    QTest::keyClick(delay, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return edtNull_->hasFocus(); }));
    settle();
    EXPECT_EQ(messages_.texts(), QStringList{"The interval is 0.5 second."});
    EXPECT_EQ(delay->text(), QStringLiteral("0.0"));
    EXPECT_EQ(image().byte(Field::resetDelay), 0);
    messages_.clear();

    focusAsClick(delay);
    QTest::keyClicks(delay, "2.5");
    QTest::keyClick(delay, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return edtNull_->hasFocus(); }));
    EXPECT_EQ(image().byte(Field::resetDelay), 5);
    EXPECT_EQ(delay->text(), QStringLiteral("2.5"));
    EXPECT_TRUE(messages_.texts().isEmpty());
}

// Enter in a voltage field checks it and ends the entry: Enter on the emptied field and then
// leaving it stores nothing, however often (a stored code's voltage typed gives the code below),
// and a typed voltage is stored once.
TEST_F(FieldEntry, VoltageEnterChecksOnce) {
    struct Case {
        const char* field;
        int offset;
        const char* typed;
    };
    const Case cases[] = {
        {"edtRSSI2", Field::wbSpeakerOff, "0.70"},
        {"edtSSI", Field::wbRssi, "0.30"},
        {"edtNB_RSSI2", Field::nbSpeakerOff, "0.70"},
    };
    showPageOf("tabSystem");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        QLineEdit* f = field(QString::fromLatin1(c.field));
        const Bytes before = bytes();
        const QString shown = f->text();
        for (int round = 0; round < 2; ++round) {
            clickInto(c.field);
            settle();
            QTest::keyClick(f, Qt::Key_Return);
            settle();
            clickInto("edtNoiseLimit");
            settle();
            EXPECT_TRUE(before == bytes())
                << "round " << round << ": byte " << int(image().byte(c.offset)) << " was "
                << int(before[static_cast<std::size_t>(c.offset)]);
            EXPECT_EQ(f->text(), shown);
        }

        clickInto(c.field);
        QTest::keyClicks(f, c.typed);
        QTest::keyClick(f, Qt::Key_Return);
        settle();
        const std::uint8_t stored = image().byte(c.offset);
        EXPECT_NE(stored, before[static_cast<std::size_t>(c.offset)]);
        const QString typedShown = f->text();
        clickInto("edtNoiseLimit");
        settle();
        EXPECT_EQ(image().byte(c.offset), stored) << "stored once";
        EXPECT_EQ(f->text(), typedShown);
        EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('|').toStdString();
        edtNull_->setFocus();
        settle();
    }
}

// A whole image shown while a field is in entry (Restore all factory settings, Open, Read, Undo
// all run the loading pass) ends that entry: leaving the field stores nothing, and no message
// shows. Typed into again, the field is an entry once more.
TEST_F(FieldEntry, AReloadEndsTheEntryInProgress) {
    struct Case {
        const char* field;
        int offset;
        bool factory; // else the image is loaded as Open, Read and Undo load it
    };
    const Case cases[] = {
        {"edtRSSI2", Field::wbSpeakerOff, true},
        {"edtNB_RSSI2", Field::nbSpeakerOff, true},
        {"edtRSSI2", Field::wbSpeakerOff, false},
        {"edtSSI", Field::wbRssi, false},
    };
    auto* restore = find<QAction>(QStringLiteral("Recallfaxtorysetup1"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + (c.factory ? " factory" : " load"));
        showPageOf("tabSystem");
        QLineEdit* f = field(QString::fromLatin1(c.field));
        clickInto(c.field);
        settle();
        ASSERT_TRUE(f->hasFocus());
        if (c.factory) {
            messages_.answer({kz::MessageButton::Yes});
            restore->trigger();
        } else {
            image().setByte(c.offset, 66);
            load();
        }
        settle();
        messages_.clear();
        const Bytes loaded = bytes();
        const QString shown = f->text();
        ASSERT_FALSE(shown.isEmpty());

        clickInto("edtNoiseLimit");
        settle();
        EXPECT_EQ(image().byte(c.offset), loaded[static_cast<std::size_t>(c.offset)]);
        EXPECT_TRUE(loaded == bytes()) << "no byte changed";
        EXPECT_EQ(f->text(), shown);
        EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('|').toStdString();

        // Typed into after a reload, the field is checked on leaving: 9 V is refused, the text
        // stays with the focus.
        clickInto(c.field);
        settle();
        load();
        f->end(false);
        while (!f->text().isEmpty())
            QTest::keyClick(f, Qt::Key_Backspace);
        QTest::keyClicks(f, "9");
        clickInto("edtNoiseLimit");
        EXPECT_TRUE(QTest::qWaitFor([&] { return f->hasFocus(); }));
        EXPECT_EQ(messages_.texts().size(), 1);
        EXPECT_EQ(f->text(), QStringLiteral("9.00"));
        EXPECT_TRUE(loaded == bytes());
        f->clear();
        edtNull_->setFocus();
        settle();
        messages_.clear();
    }
}

// RF Delay Time refuses a byte out of range as Carrier OFF Delay does, whichever way the user
// leaves it: one message, the typed text kept, the focus back in the field, nothing stored.
TEST_F(FieldEntry, AnOutOfRangeByteIsRefusedOnceOnEveryWayOut) {
    enum class Way { Enter, Tab, Backtab, ClickField, ClickList, Sink, ActivatedBefore, After };
    struct Case {
        const char* tab;
        const char* field;
        const char* otherField;
        const char* list;
        int offset;
    };
    const Case cases[] = {
        {"tabSystem", "edtRFDelay", "edtBS_Period0", "cboAUXDB", Field::rfDelay},
        {"tabSetting", "edtSquelch", "edtDelay", "cboCircle", Field::carrierOffDelay},
    };
    ASSERT_NO_FATAL_FAILURE(showOtherWindow());
    for (const Case& c : cases) {
        for (Way way : {Way::Enter, Way::Tab, Way::Backtab, Way::ClickField, Way::ClickList,
                        Way::Sink, Way::ActivatedBefore, Way::After}) {
            SCOPED_TRACE(std::string(c.field) + " way " + std::to_string(static_cast<int>(way)));
            image().setByte(Field::resetMode, 1); // the Delay Time row is shown
            load();
            showPageOf(c.tab);
            messages_.clear();
            const std::uint8_t stored = image().byte(c.offset);
            QLineEdit* f = field(QString::fromLatin1(c.field));
            clickInto(c.field);
            settle();
            QTest::keyClicks(f, "256");
            switch (way) {
            case Way::Enter:
                QTest::keyClick(f, Qt::Key_Return);
                break;
            case Way::Tab:
                QTest::keyClick(f, Qt::Key_Tab);
                break;
            case Way::Backtab:
                QTest::keyClick(f, Qt::Key_Backtab);
                break;
            case Way::ClickField:
                clickInto(c.otherField);
                break;
            case Way::ClickList: {
                QWidget* list = find<QComboBox>(QString::fromLatin1(c.list));
                QTest::mouseClick(list, Qt::LeftButton);
                settle();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                break;
            }
            case Way::Sink:
                edtNull_->setFocus();
                break;
            case Way::ActivatedBefore:
                clickInto(c.otherField);
                deactivate();
                reactivate();
                break;
            case Way::After:
                clickInto(c.otherField);
                deactivate();
                settle();
                reactivate();
                break;
            }
            EXPECT_TRUE(QTest::qWaitFor([&] { return f->hasFocus(); }));
            settle();
            EXPECT_EQ(messages_.texts(), QStringList{"Please insert a number between 0 to 255"});
            EXPECT_EQ(f->text(), QStringLiteral("256"));
            EXPECT_EQ(image().byte(c.offset), stored);
            f->clear();
            edtNull_->setFocus();
            settle();
        }
    }
}

// A click on a tab brings its page to the front, and Qt gives the focus back to the field that had
// it last on that page: no entry by the user. The field keeps showing its stored value, no tone
// field is marked for F9, and leaving it again stores nothing. A click into it enters it.
TEST_F(FieldEntry, ATabClickGivesThePageItsFieldBackWithoutEnteringIt) {
    struct Case {
        const char* tab;
        const char* field;
        const char* typed; // stored as the tab click leaves the page
        const char* otherTab;
    };
    const Case cases[] = {
        {"tabSystem", "edtRFDelay", "12", "tabSetting"},
        {"tabSetting", "edtSquelch", "9", "tabSystem"},
        // A stored Tone 1 of channel F2 gives its marker up.
        {"tabChannelF2", "edtF2T10", "1000", "tabChannelF1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        showPageOf(c.tab);
        QLineEdit* f = field(QString::fromLatin1(c.field));
        clickInto(c.field);
        settle();
        QTest::keyClicks(f, c.typed);
        clickTab(c.otherTab);
        settle();
        const Bytes left = bytes();
        const QString shown = f->text();
        ASSERT_FALSE(markers().anySet());

        clickTab(c.tab);
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->hasFocus(); })) << "Qt gives the focus back";
        settle();
        EXPECT_EQ(f->text(), shown) << "not emptied";
        EXPECT_FALSE(markers().anySet());
        EXPECT_EQ(openedPicker([&] { QTest::keyClick(f, Qt::Key_F9); }), QString())
            << "F9 opens no tone table";

        clickTab(c.otherTab);
        settle();
        EXPECT_TRUE(left == bytes()) << "leaving again stores nothing";
        EXPECT_EQ(f->text(), shown);
        EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('|').toStdString();

        clickTab(c.tab);
        settle();
        clickInto(c.field);
        settle();
        EXPECT_EQ(f->text(), QString()) << "a click enters the field";
        edtNull_->setFocus();
        settle();
    }
}

// A control disabled under the focus by a reload (Undo, Open) makes Qt pass the focus on in the Tab
// order with the Tab reason, though no key was pressed: the field it reaches is not entered.
TEST_F(FieldEntry, AControlDisabledUnderTheFocusPassesItOnWithoutAnEntry) {
    showPageOf("tabSetting");
    auto* listen = find<QCheckBox>("chkFunPTListen3");
    ASSERT_TRUE(listen->isEnabled());
    focusAsClick(listen);
    QLineEdit* tonality = field("edtTonality0");
    const QString shown = tonality->text();
    // SW-D takes the mode of SW-A, which has no push to listen.
    image().setByte(Field::functionSwitches + 3, image().byte(Field::functionSwitches));
    load();
    ASSERT_FALSE(listen->isEnabled());
    ASSERT_TRUE(tonality->hasFocus()) << "the next control in the Tab order";
    settle();
    const Bytes loaded = bytes();
    EXPECT_EQ(tonality->text(), shown) << "not emptied";
    edtNull_->setFocus();
    settle();
    EXPECT_TRUE(loaded == bytes());
    EXPECT_EQ(tonality->text(), shown);
    EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('|').toStdString();
}

// A refusal's message box takes the activation in the middle of the user's move (Qt has made the
// field the user clicked or tabbed to the focus widget already); the window manager gives the main
// window its activation back at its own moment, also after that move has finished. The field the
// user reached is entered all the same (emptied, a tone field marked for F9), unless the refused
// field takes its focus back: then it is entered when the user reaches it once more.
TEST_F(FieldEntry, TheFieldReachedPastARefusalsBoxIsEntered) {
    enum class Way { Tab, Click };
    enum class Activation { BackDuringTheBox, BackAfterTheMove };
    struct Case {
        const char* tab;
        const char* field;
        const char* typed;
        Way way;
        const char* reached;
        QString message;
        const char* mended; // typed over the refused text that kept the focus, or null
        const char* picker; // the tone table F9 opens in the reached field, for a tone field
    };
    const Case cases[] = {
        {"tabChannelF1", "edtF1T10", "879", Way::Tab, "edtF1T20", kz::sameCallMessage(15), nullptr,
         "Form2"},
        {"tabSetting", "edtDelay", "2.3", Way::Click, "edtSquelch", "The interval is 0.5 second.",
         nullptr, nullptr},
        {"tabSystem", "edtRFDelay", "256", Way::Tab, "edtPriorityScanF1",
         "Please insert a number between 0 to 255", "12", nullptr},
    };
    ASSERT_NO_FATAL_FAILURE(showOtherWindow());
    image().setByte(Field::resetMode, 1); // the Delay Time row is shown
    load();
    for (const Case& c : cases) {
        for (Activation activation : {Activation::BackDuringTheBox, Activation::BackAfterTheMove}) {
            SCOPED_TRACE(std::string(c.field) + " activation " +
                         std::to_string(static_cast<int>(activation)));
            showPageOf(c.tab);
            messages_.clear();
            const Bytes before = bytes();
            QLineEdit* f = field(QString::fromLatin1(c.field));
            QLineEdit* reached = field(QString::fromLatin1(c.reached));
            const QString reachedShown = reached->text();
            clickInto(c.field);
            settle();
            QTest::keyClicks(f, c.typed);
            messages_.whileShown([&] {
                deactivate();
                if (activation == Activation::BackDuringTheBox)
                    reactivate();
            });
            if (c.way == Way::Tab)
                QTest::keyClick(f, Qt::Key_Tab);
            else
                clickInto(c.reached);
            messages_.whileShown({});
            settle(); // a focus move asked for meanwhile waits for the activation
            reactivate();
            settle();
            EXPECT_EQ(messages_.texts(), QStringList{c.message});
            EXPECT_TRUE(before == bytes());
            if (c.mended) {
                EXPECT_TRUE(QTest::qWaitFor([&] { return f->hasFocus(); }));
                EXPECT_EQ(f->text(), QString::fromLatin1(c.typed));
                EXPECT_EQ(reached->text(), reachedShown) << "not entered: the focus went back";
                startEntry(f);
                QTest::keyClicks(f, c.mended);
                QTest::keyClick(f, Qt::Key_Tab);
                settle();
            }
            EXPECT_TRUE(QTest::qWaitFor([&] { return reached->hasFocus(); }));
            EXPECT_EQ(reached->text(), QString()) << "entered";
            if (c.picker) {
                EXPECT_EQ(openedPicker([&] { QTest::keyClick(reached, Qt::Key_F9); }),
                          QString::fromLatin1(c.picker))
                    << "F9 opens the tone table for the field";
            }
            edtNull_->setFocus();
            settle();
            EXPECT_EQ(reached->text(), reachedShown);
            messages_.clear();
        }
    }
}

} // namespace
