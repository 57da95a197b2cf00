// Where two images differ, by the editor's page: an entry is listed on the page the user finds
// its control on.
#include "builtin_images.h"
#include "core_session.h"
#include "entry_differences.h"

#include <gtest/gtest.h>

namespace {

using kz::config::entryDifferences;
using kz::config::pageOfEntry;

TEST(EntryDifferences, EachEntryIsOnThePageThatShowsIt) {
    struct Case {
        const char* key;
        const char* page;
    };
    for (const Case& c :
         {Case{"f1.call1.tone1", "Channel F1"}, Case{"f2.frequency", "Channel F2"},
          Case{"setting.one_channel", "Setting"}, Case{"system.noise_limit", "System"},
          Case{"advance.gap_max", "Advance Setting"},
          // Named after the Advance page's tables, shown on the Setting page.
          Case{"advance.wb_squelch_level", "Setting"}, Case{"advance.nb_squelch_level", "Setting"},
          Case{"tone_system", "Tone System"}})
        EXPECT_EQ(pageOfEntry(QString::fromLatin1(c.key)), QString::fromLatin1(c.page)) << c.key;
}

TEST(EntryDifferences, AnotherSquelchLevelIsListedOnTheSettingPage) {
    kz::core::CoreSession session;
    session.load(builtinWorkingImage());
    const kz::TPagerImage before = session.image();
    {
        const kz::core::CoreSession::Listening listening(session);
        const int position = session.core().control(QStringLiteral("cboWBSquelchlevel")).position;
        session.core().choose(QStringLiteral("cboWBSquelchlevel"), position == 2 ? 3 : 2);
    }
    ASSERT_NE(session.image(), before);
    bool listed = false;
    for (const auto& difference : entryDifferences(before, session.image()))
        if (difference.control == u"cboWBSquelchlevel") {
            listed = true;
            EXPECT_EQ(difference.page, QStringLiteral("Setting"));
        }
    EXPECT_TRUE(listed);
}

} // namespace
