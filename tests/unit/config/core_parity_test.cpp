// The configuration core against the window's editor pages: for the images the tests know and
// for random entries typed into both, the same bytes stored, the same texts, lists and boxes
// shown, the same refusals. The pages are a view of a core of their own, so any difference is a
// control the view does not show as the core's form does, or a front end that would store other
// bytes than the window.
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
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

using kz::TPagerImage;
using kz::config::ControlKind;
using kz::config::EditorSession;
using kz::config::entryCatalogue;
using kz::config::EntryDef;
using kz::core::Control;
using kz::core::CoreSession;

// The offsets at which two images differ, with both bytes: "389: 41 42" (core, then pages).
std::string differingBytes(const TPagerImage& core, const TPagerImage& pages) {
    std::string out;
    for (int i = 0; i < TPagerImage::kSize; ++i)
        if (core.byte(i) != pages.byte(i))
            out += QStringLiteral("%1: %2 %3; ")
                       .arg(i)
                       .arg(core.byte(i), 2, 16, QLatin1Char('0'))
                       .arg(pages.byte(i), 2, 16, QLatin1Char('0'))
                       .toStdString();
    return out;
}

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

// Values to give an entry: what the corpus images show for it (mostly valid), and typing the
// rules must refuse or bend (out of range, off step, empty, a letter, too many decimals).
class ValueSource {
public:
    explicit ValueSource(const std::vector<std::pair<std::string, TPagerImage>>& images) {
        for (const auto& [name, image] : images) {
            CoreSession session;
            session.load(image);
            for (const EntryDef& entry : entryCatalogue())
                shown_[entry.key] << kz::core::readEntry(session, entry);
        }
    }

    QString valueFor(const EntryDef& entry, CoreSession& session, QRandomGenerator& random) const {
        const Control* control = session.core().form().find(entry.control);
        switch (entry.kind) {
        case ControlKind::Box:
            return random.bounded(2) ? QStringLiteral("on") : QStringLiteral("off");
        case ControlKind::List:
        case ControlKind::Choice:
            if (control && !control->items.isEmpty() && random.bounded(8) != 0)
                return control->items.at(
                    static_cast<int>(random.bounded(static_cast<quint32>(control->items.size()))));
            break;
        case ControlKind::Text:
            break;
        }
        const QStringList& seen = shown_.value(entry.key);
        switch (random.bounded(6)) {
        case 0:
        case 1:
            if (!seen.isEmpty())
                return seen.at(static_cast<int>(random.bounded(static_cast<quint32>(seen.size()))));
            break;
        case 2:
            return QString::number(random.bounded(300));
        case 3:
            return QStringLiteral("%1.%2").arg(random.bounded(4)).arg(random.bounded(100));
        case 4:
            return QString::number(random.bounded(33000000, 52000000) / 100);
        default:
            break;
        }
        static const QStringList odd{"", "0", "255", "256", "1620000", "0400025", "A", "1.234"};
        return odd.at(static_cast<int>(random.bounded(static_cast<quint32>(odd.size()))));
    }

private:
    QHash<QString, QStringList> shown_;
};

class CoreParityEntries : public ::testing::TestWithParam<quint32> {};

TEST_P(CoreParityEntries, RandomEntriesStoreWhatTheWindowStores) {
    const auto images = kz::test::imageCorpus();
    const ValueSource values(images);
    QRandomGenerator random(GetParam());
    const auto& catalogue = entryCatalogue();
    for (int round = 0; round < 12; ++round) {
        const auto& [name, image] = images[random.bounded(static_cast<quint32>(images.size()))];
        EditorSession pages;
        pages.load(image);
        CoreSession core;
        core.load(image);
        QStringList done;
        for (int step = 0; step < 40; ++step) {
            const EntryDef& entry =
                catalogue[random.bounded(static_cast<quint32>(catalogue.size()))];
            const QString value = values.valueFor(entry, core, random);
            done << entry.key + "=" + value;
            const std::string where = "seed " + std::to_string(GetParam()) + ", " + name +
                                      ", after " + done.join(", ").toStdString();
            const auto coreRefusal = kz::core::applyEntry(core, entry, value);
            const auto pagesRefusal = kz::config::applyEntry(pages, entry, value);
            ASSERT_EQ(coreRefusal, pagesRefusal) << where;
            ASSERT_EQ(differingBytes(core.image(), pages.image()), "") << where;
            // A refused entry ends the job, as it ends an import or a `set`: what the refused
            // field shows until the user mends it is the window's focus business.
            if (coreRefusal)
                break;
            ASSERT_EQ(kz::core::readEntry(core, entry), kz::config::readEntry(pages, entry))
                << where;
        }
        expectSameEntries(core, pages, name + ", " + done.join(", ").toStdString());
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, CoreParityEntries, ::testing::Range(1U, 9U));

} // namespace
