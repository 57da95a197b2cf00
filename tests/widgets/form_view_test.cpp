// The window's widgets as a view of a configuration core: a small form made here, its handlers
// storing into the core's image, and widgets named after its controls.
#include "configuration_core.h"
#include "entry_keys.h"
#include "field_typing.h"
#include "form_view.h"
#include "message_recorder.h"
#include "window_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

using kz::core::ConfigurationCore;
using kz::core::Control;
using kz::core::Handlers;

// A fixture that builds a small form in the core and a window whose widgets carry the names of
// that form's controls, then lets a FormView join the two. Handlers store into the core's image:
// edtNumber into byte 0, cboList into byte 1, chkBox into byte 2 and radGroup into byte 3. sink_
// is a plain line edit outside the form. Moving the focus onto it is how the tests leave a field.
class FormViewTest : public ::testing::Test {
protected:
    // The form and the widgets both exist before the view is made and bound, so bind sees every
    // named widget.
    void SetUp() override {
        buildForm();
        buildWidgets();
        view_ = std::make_unique<kz::FormView>(core_, sink_);
        view_->bind(&window_);
        view_->show();
        window_.show();
        window_.activateWindow();
        // The focus checks only work in an active window, and ASSERT stops SetUp if the window
        // never becomes active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
        // Starting on the sink means the first field a test enters gets a real focus change.
        sink_->setFocus();
    }

    // edtNumber stores a number below 100 in byte 0 and refuses anything else, keeping the
    // typed text with the focus; edtWord writes letters in upper case; cboList stores its
    // position in byte 1, chkBox its state in byte 2 and disables edtWord; radGroup stores its
    // position in byte 3 and shows it in lblShown.
    void buildForm() {
        Control& number = core_.form().text(QStringLiteral("edtNumber"), 3);
        Handlers h;
        // Refuses input that is not a number, or is a number of 100 or more. It returns before
        // setByte, so the image keeps its old byte; for example, "123" leaves byte 0 at 0xFF and
        // asks the core to give the focus back.
        h.exit = [this, &number] {
            bool ok = false;
            const int value = number.text.toInt(&ok);
            if (!ok || value >= 100) {
                core_.focus().back(QStringLiteral("edtNumber"));
                return;
            }
            core_.image().setByte(0, static_cast<std::uint8_t>(value));
            // Rewrites the text from the parsed value, so "042" is stored as 42 and shown as "42".
            number.text = QString::number(value);
        };
        h.showStored = [this, &number] { number.text = QString::number(core_.image().byte(0)); };
        // Returns true for any key that is neither a digit nor backspace, and the tests show that
        // such a key never reaches the field: "4x2" gives "42".
        h.key = [](QChar typed) { return !typed.isDigit() && typed != kz::kBackspaceKey; };
        core_.on(QStringLiteral("edtNumber"), std::move(h));

        Control& word = core_.form().text(QStringLiteral("edtWord"));
        Handlers w;
        // Inserts the upper-case letter itself and returns true, so the widget adds nothing of its
        // own; "ab" becomes "AB".
        w.key = [&word](QChar typed) {
            word.text += typed.toUpper();
            return true;
        };
        core_.on(QStringLiteral("edtWord"), std::move(w));

        Control& list = core_.form().list(QStringLiteral("cboList"), {"a", "b", "c"}, 0);
        Handlers l;
        l.choice = [this, &list] {
            core_.image().setByte(1, static_cast<std::uint8_t>(list.position));
        };
        core_.on(QStringLiteral("cboList"), std::move(l));

        Control& box = core_.form().box(QStringLiteral("chkBox"));
        Handlers b;
        // One choice updates two things: byte 2 becomes 1 or 0, and edtWord is enabled only while
        // the box is unchecked.
        b.choice = [this, &box, &word] {
            core_.image().setByte(2, box.checked ? 1 : 0);
            word.enabled = !box.checked;
        };
        core_.on(QStringLiteral("chkBox"), std::move(b));

        // radGroup is a list control that the window shows as the two radio buttons radGroup0 and
        // radGroup1.
        Control& group = core_.form().list(QStringLiteral("radGroup"), {"x", "y"}, 0);
        Control& shown = core_.form().label(QStringLiteral("lblShown"));
        shown.text = QStringLiteral("x");
        Handlers g;
        // Clicking radGroup1 sets byte 3 to 1 and the label text to "y".
        g.choice = [this, &group, &shown] {
            core_.image().setByte(3, static_cast<std::uint8_t>(group.position));
            shown.text = group.currentItem();
        };
        core_.on(QStringLiteral("radGroup"), std::move(g));
    }

    void buildWidgets() {
        auto* layout = new QVBoxLayout(&window_);
        // The sink is added to the layout first and has no object name, so no control of the form
        // matches it.
        sink_ = new QLineEdit(&window_);
        layout->addWidget(sink_);
        auto add = [&](QWidget* w, const char* name) {
            w->setObjectName(QString::fromLatin1(name));
            layout->addWidget(w);
        };
        add(new QLineEdit(&window_), "edtNumber");
        add(new QLineEdit(&window_), "edtWord");
        // The combo box gets the same three items as the core's list, so its indexes match the
        // control's positions.
        auto* list = new QComboBox(&window_);
        list->addItems({"a", "b", "c"});
        add(list, "cboList");
        add(new QCheckBox(QStringLiteral("Box"), &window_), "chkBox");
        add(new QRadioButton(QStringLiteral("x"), &window_), "radGroup0");
        add(new QRadioButton(QStringLiteral("y"), &window_), "radGroup1");
        add(new QLabel(&window_), "lblShown");
    }

    template <typename T> T* find(const char* name) { return control<T>(window_, name); }
    // Processing events after the focus moves lets the focus-out, and with it the core's exit
    // handler, run before the test checks.
    void leave() {
        sink_->setFocus();
        QCoreApplication::processEvents();
    }

    // Members are destroyed in reverse order, so view_ goes first, before the widgets and the core
    // it refers to.
    MessageRecorder messages_;
    ConfigurationCore core_;
    QWidget window_;
    // Owned by window_ through its parent, so no delete is needed.
    QLineEdit* sink_ = nullptr;
    std::unique_ptr<kz::FormView> view_;
};

TEST_F(FormViewTest, WidgetsShowTheControlsOfTheForm) {
    core_.control(QStringLiteral("edtNumber")).text = QStringLiteral("42");
    core_.control(QStringLiteral("cboList")).position = 2;
    core_.control(QStringLiteral("chkBox")).checked = true;
    core_.control(QStringLiteral("edtWord")).enabled = false;
    core_.control(QStringLiteral("lblShown")).visible = false;
    // Position 1 must check radGroup1 and uncheck radGroup0.
    core_.control(QStringLiteral("radGroup")).position = 1;
    view_->show();
    EXPECT_EQ(find<QLineEdit>("edtNumber")->text(), QStringLiteral("42"));
    EXPECT_EQ(find<QComboBox>("cboList")->currentIndex(), 2);
    EXPECT_TRUE(find<QCheckBox>("chkBox")->isChecked());
    EXPECT_FALSE(find<QLineEdit>("edtWord")->isEnabled());
    EXPECT_TRUE(find<QLabel>("lblShown")->isHidden());
    EXPECT_FALSE(find<QRadioButton>("radGroup0")->isChecked());
    EXPECT_TRUE(find<QRadioButton>("radGroup1")->isChecked());
}

TEST_F(FormViewTest, ATypedValueIsStoredByTheCoreWhenTheFieldIsLeft) {
    QLineEdit* field = find<QLineEdit>("edtNumber");
    startEntry(field);
    EXPECT_EQ(field->text(), QString());
    QTest::keyClicks(field, QStringLiteral("4x2"));
    EXPECT_EQ(field->text(), QStringLiteral("42")) << "the core's key filter swallows the letter";
    // Byte 0 still holds 0xFF, so nothing was stored before the exit handler ran.
    EXPECT_EQ(core_.image().byte(0), 0xFF) << "nothing is stored while the user types";
    leave();
    EXPECT_EQ(core_.image().byte(0), 42);
    EXPECT_EQ(field->text(), QStringLiteral("42"));
}

TEST_F(FormViewTest, ARefusedValueKeepsItsTextAndTakesTheFocusBack) {
    QLineEdit* field = find<QLineEdit>("edtNumber");
    startEntry(field);
    QTest::keyClicks(field, QStringLiteral("123"));
    leave();
    // Gives the core's request to refocus the refused field a turn before hasFocus is checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(field->text(), QStringLiteral("123"));
    EXPECT_EQ(core_.image().byte(0), 0xFF);
}

TEST_F(FormViewTest, AFilterThatTypesTheKeyItselfShowsWhatItWrote) {
    QLineEdit* field = find<QLineEdit>("edtWord");
    startEntry(field);
    QTest::keyClicks(field, QStringLiteral("ab"));
    EXPECT_EQ(field->text(), QStringLiteral("AB"));
}

TEST_F(FormViewTest, EnterEndsTheEntryAtTheFocusSink) {
    QLineEdit* field = find<QLineEdit>("edtNumber");
    startEntry(field);
    QTest::keyClicks(field, QStringLiteral("7"));
    // Return moves the focus to the sink, which runs the exit handler and stores 7.
    QTest::keyClick(field, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(sink_->hasFocus());
    EXPECT_EQ(core_.image().byte(0), 7);
}

TEST_F(FormViewTest, ListsBoxesAndRadioButtonsGoThroughTheCore) {
    auto* list = find<QComboBox>("cboList");
    list->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
    // signal is emitted by hand.
    emit list->activated(2);
    EXPECT_EQ(core_.image().byte(1), 2);
    EXPECT_EQ(core_.control(QStringLiteral("cboList")).position, 2);

    // click toggles the box and emits its signals, just as a mouse click does.
    find<QCheckBox>("chkBox")->click();
    EXPECT_EQ(core_.image().byte(2), 1);
    EXPECT_FALSE(find<QLineEdit>("edtWord")->isEnabled()) << "the core's follow-up is shown";

    find<QRadioButton>("radGroup1")->click();
    EXPECT_EQ(core_.image().byte(3), 1);
    EXPECT_EQ(find<QLabel>("lblShown")->text(), QStringLiteral("y"));
}

} // namespace
