// The configuration core against the window's editor pages: for the images the tests know, the
// same bytes after the loading pass and the same texts, lists and boxes shown. The pages still
// hold rules of their own, so any difference is a front end (the command line, the station) that
// would store other bytes than the window's Open.
#include "core_entries.h"
#include "core_session.h"
#include "editor_session.h"
#include "entry_catalogue.h"
#include "entry_controls.h"
#include "image_corpus.h"
#include "qstring_printer.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using kz::TPagerImage;
using kz::config::ControlKind;
using kz::config::EditorSession;
using kz::config::entryCatalogue;
using kz::config::EntryDef;
using kz::core::Control;
using kz::core::CoreSession;

// Every control of the core's form looks as its widget does.
void expectSameControls(CoreSession& core, EditorSession& pages, const std::string& where) {
    for (const auto& [name, control] : core.core().form().controls()) {
        SCOPED_TRACE(where + ", control " + name.toStdString());
        QWidget* widget = pages.control(name);
        if (!widget) {
            // A group of radio buttons is one list in the core: its buttons are its items.
            for (int i = 0; i < control.items.size(); ++i) {
                auto* button =
                    qobject_cast<QAbstractButton*>(pages.control(name + QString::number(i)));
                ASSERT_NE(button, nullptr);
                EXPECT_EQ(button->isChecked(), control.position == i) << i;
            }
            continue;
        }
        EXPECT_EQ(!widget->testAttribute(Qt::WA_ForceDisabled), control.enabled);
        EXPECT_EQ(!widget->isHidden(), control.visible);
        if (auto* field = qobject_cast<QLineEdit*>(widget)) {
            EXPECT_EQ(field->text(), control.text);
        } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
            EXPECT_EQ(list->currentIndex(), control.position);
        } else if (auto* box = qobject_cast<QAbstractButton*>(widget)) {
            EXPECT_EQ(box->isChecked(), control.checked);
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            EXPECT_EQ(label->text(), control.text);
        }
    }
}

void expectSameEntries(CoreSession& core, EditorSession& pages, const std::string& where) {
    for (const EntryDef& entry : entryCatalogue())
        EXPECT_EQ(kz::core::readEntry(core, entry), kz::config::readEntry(pages, entry))
            << where << ", entry " << entry.key.toStdString();
}

TEST(CoreParity, LoadingEveryImageStoresAndShowsWhatTheWindowDoes) {
    for (const auto& [name, image] : kz::test::imageCorpus()) {
        SCOPED_TRACE(name);
        EditorSession pages;
        pages.load(image);
        CoreSession core;
        core.load(image);
        EXPECT_EQ(core.image(), pages.image());
        expectSameEntries(core, pages, name);
        expectSameControls(core, pages, name);
    }
}

} // namespace
