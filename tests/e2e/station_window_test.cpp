// The production station window against simulated cradles: labels go to the sockets that wait
// for one, a label while none waits is refused and kept, a failed socket waits for the operator
// (Next pager, Retry), a number programmed before waits for the operator's answer on its tile,
// the counts come from the production records, every tile shows its socket's state and nothing
// older, and the set-up needs the access code.
#include "cradle_memory.h"
#include "message_recorder.h"
#include "pty_cradle.h"
#include "record_store.h"
#include "station_access_code.h"
#include "station_setup_dialog.h"
#include "station_sockets.h"
#include "station_tile.h"
#include "station_tile_grid.h"
#include "station_tile_look.h"
#include "station_window.h"
#include "window_controls.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using Phase = kz::SocketView::Phase;

// Each test writes the default cradle image as default.tbl in its own temporary folder and starts
// one simulated cradle per socket. It then opens a StationWindow whose access-code check returns
// codeGiven, so a test grants or withholds the supervisor's code just by setting that field.
class StationWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        const kz::TPagerImage image = kz::sim::defaultCradleMemory();
        QFile table(dir.filePath("default.tbl"));
        ASSERT_TRUE(table.open(QIODevice::WriteOnly));
        // The template every socket programs is the raw default image. setup() points the station
        // at this file.
        table.write(reinterpret_cast<const char*>(image.data()), kz::TPagerImage::kSize);
    }
    // Paced cradles take the 9600-baud line's time, about a second for a pager.
    void startCradles(const std::vector<kz::sim::CradleFaults>& faults, bool paced = false) {
        // The faults are taken by copy so that newPagerAfterProgramming can be set without
        // touching the caller's list.
        for (kz::sim::CradleFaults f : faults) {
            auto cradle =
                std::make_unique<kz::sim::PtyCradle>(kz::sim::defaultCradleMemory(), paced);
            // After a programmed pager, every cradle puts in a new blank one. A successful socket
            // then goes back to waiting for a label instead of staying on the finished pager.
            f.newPagerAfterProgramming = true;
            cradle->model().setFaults(f);
            ASSERT_TRUE(cradle->start());
            cradles.push_back(std::move(cradle));
        }
    }
    // Ports follow the order of cradles, so socket i of the window is driven by cradles[i].
    // Template, folder and database all live in the test's temporary folder.
    kz::StationSetup setup() const {
        kz::StationSetup s;
        for (const auto& cradle : cradles)
            s.ports << cradle->portPath();
        s.templateFile = dir.filePath("default.tbl");
        s.folder = dir.path();
        s.databaseUrl = dir.filePath("production.sqlite");
        s.station = "line-3";
        s.operatorName = "tess";
        return s;
    }
    void openWindow() {
        // The lambda is called whenever the window needs the code and reads codeGiven at that
        // moment. Changing the field between two clicks therefore changes the answer, as the
        // Program again test relies on.
        window = std::make_unique<kz::StationWindow>(setup(), [this] { return codeGiven; });
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    // The field is cleared first because a refused label stays in it; Return hands the new label
    // to the station.
    void scan(const QString& label) {
        QLineEdit* field = control<QLineEdit>(*window, "edtLabel");
        field->clear();
        QTest::keyClicks(field, label);
        QTest::keyClick(field, Qt::Key_Return);
    }
    // Sockets are indexed from 0 here, while the window's texts number them from 1: socket 0 is
    // "Socket 1".
    Phase phase(int socket) const { return window->sockets()->view(socket).phase; }
    bool waitForPhase(int socket, Phase wanted) {
        // qWaitFor processes events between checks, which lets the window and the cradles'
        // exchanges run while the test waits, for at most 15 s.
        return QTest::qWaitFor([&] { return phase(socket) == wanted; }, 15000);
    }
    QString tileText(int socket, const char* name) const {
        kz::StationTile* tile = window->tile(socket);
        // A missing tile fails the expectation and yields an empty text instead of dereferencing
        // null.
        EXPECT_NE(tile, nullptr);
        return tile ? control<QLabel>(*tile, name)->text() : QString();
    }
    const kz::TileLook& look(int socket) const { return window->tile(socket)->look(); }
    void click(int socket, const char* button) {
        QPushButton* b = control<QPushButton>(*window->tile(socket), button);
        // A tile shows only the actions its state offers, so clicking a hidden button would prove
        // nothing; the visibility is asserted first.
        ASSERT_TRUE(b->isVisible()) << button << " is not offered";
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Joins the three count labels, for example "Pass 2, Fail 1, Total 3".
    QString counts() const {
        QStringList texts;
        for (const char* name : {"lblPassed", "lblFailed", "lblTotal"})
            texts << control<QLabel>(*window, name)->text();
        return texts.join(", ");
    }
    std::vector<kz::records::Attempt> attempts() const {
        QString error;
        const auto store = kz::records::RecordStore::open(setup().databaseUrl, &error);
        EXPECT_TRUE(store) << error.toStdString();
        return store ? store->history({}).value_or(std::vector<kz::records::Attempt>{})
                     : std::vector<kz::records::Attempt>{};
    }

    // Declared first, so it is constructed before the window and destroyed after it, and it
    // captures every box the window shows. Answers queued with answer() are given to the next
    // questions.
    MessageRecorder recorder;
    QTemporaryDir dir;
    std::vector<std::unique_ptr<kz::sim::PtyCradle>> cradles;
    std::unique_ptr<kz::StationWindow> window;
    // The access-code check fails unless a test sets this to true.
    bool codeGiven = false;
};

TEST_F(StationWindowTest, LabelsGoToTheSocketsThatWaitAndNoneIsLost) {
    kz::sim::CradleFaults refused;
    // The second cradle refuses the write at byte 128. Socket 1's pager therefore fails with
    // "block 2 (bytes 128–255) not acknowledged".
    refused.refuseWriteAt = 128;
    startCradles({{}, refused});
    openWindow();

    // Two labels go to the two waiting sockets in socket order, so socket 1 gets the second one.
    scan("948GH3d0012001");
    scan("948GH3d0012002");
    // Both sockets are busy or done with their pager: the third label is kept, not used.
    scan("948GH3d0012003");
    EXPECT_EQ(window->message(), "No socket waits for a label: 948GH3d0012003 was not used.");
    EXPECT_EQ(control<QLineEdit>(*window, "edtLabel")->text(), "948GH3d0012003");

    ASSERT_TRUE(waitForPhase(1, Phase::Failed));
    EXPECT_EQ(look(1).state, kz::TileState::Fail);
    EXPECT_EQ(tileText(1, "lblHeadline"), "FAIL");
    EXPECT_EQ(tileText(1, "lblSerial"), "948GH3d0012002");
    EXPECT_EQ(tileText(1, "lblDetail"), window->sockets()->view(1).reason);
    EXPECT_EQ(tileText(1, "lblDetail"), "block 2 (bytes 128–255) not acknowledged");
    // The first socket's operator takes the programmed pager out and puts a new one in: the
    // tile no longer shows the finished pager.
    ASSERT_TRUE(waitForPhase(0, Phase::WaitingForLabel));
    EXPECT_EQ(look(0).state, kz::TileState::WaitingForLabel);
    EXPECT_EQ(tileText(0, "lblSerial"), "");
    // Four written blocks make up the whole first pager.
    EXPECT_EQ(cradles[0]->model().writtenAddresses().size(), 4u);
    // The label that was kept is offered to the socket that waits now.
    EXPECT_EQ(window->message(), "Socket 1 waits: press Enter to give it 948GH3d0012003.");

    // The kept label, entered again, goes to the first waiting socket; the failed one waits for
    // its operator.
    QTest::keyClick(control<QLineEdit>(*window, "edtLabel"), Qt::Key_Return);
    // Return on the kept label starts socket 0 at once, which is checked without waiting. Socket 1
    // stays failed because a failed socket takes no label until its operator acts.
    EXPECT_EQ(phase(0), Phase::Programming);
    EXPECT_EQ(phase(1), Phase::Failed);
    ASSERT_TRUE(waitForPhase(0, Phase::WaitingForLabel));

    // Next pager clears the failure without writing anything and puts socket 1 back to waiting.
    click(1, "btnNextPager");
    EXPECT_EQ(phase(1), Phase::WaitingForLabel);
    // Nothing of the failed pager stays on the tile.
    EXPECT_EQ(look(1), kz::tileLook(window->sockets()->view(1)));
    EXPECT_EQ(tileText(1, "lblHeadline"), "Scan a label");
    EXPECT_EQ(tileText(1, "lblSerial"), "");
    EXPECT_EQ(tileText(1, "lblDetail"), "");

    // Counted from the records: a restarted station shows the same counts, and each socket's
    // last results.
    EXPECT_EQ(counts(), "Pass 2, Fail 1, Total 3");
    // Destroying and reopening the window must read the same counts back from the records file.
    // They are two passes, the first and third labels on socket 0, and one failure on socket 1.
    window.reset();
    openWindow();
    EXPECT_EQ(counts(), "Pass 2, Fail 1, Total 3");
    const QString recent = window->tile(0)->toolTip();
    EXPECT_TRUE(recent.startsWith("Socket 1, last results:\n")) << recent.toStdString();
    // The two PASS entries may appear in either order, so they are counted instead of matched by
    // position.
    EXPECT_EQ(recent.count("948GH3d0012001  PASS") + recent.count("948GH3d0012003  PASS"), 2)
        << recent.toStdString();
    EXPECT_TRUE(window->tile(1)->toolTip().contains("948GH3d0012002  FAIL: "));

    // A new shift asks first: No keeps the counts.
    recorder.answer({kz::MessageButton::No});
    // The queued No answers the confirmation, and the counts stay as they were.
    control<QPushButton>(*window, "btnNewShift")->click();
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_EQ(recorder.messages().back().text,
              "Start a new shift?\n\nThe counts (Pass 2, Fail 1, Total 3) start again from zero. "
              "The production records keep every attempt.");
    EXPECT_EQ(recorder.messages().back().buttons, kz::MessageButtons::YesNoNoDefault);
    EXPECT_EQ(counts(), "Pass 2, Fail 1, Total 3");
    recorder.answer({kz::MessageButton::Yes});
    // After Yes the shift counts start from zero.
    control<QPushButton>(*window, "btnNewShift")->click();
    EXPECT_EQ(counts(), "Pass 0, Fail 0, Total 0");
}

TEST_F(StationWindowTest, ALabelThatCannotBeASerialNumberIsRefused) {
    startCradles({{}});
    openWindow();
    struct Case {
        const char *label, *message;
    };
    // Each label breaks one rule: 15 characters is over the 14 maximum, 10 is under the 11
    // minimum, and a blank is not allowed.
    for (const Case& c :
         {Case{"948GH3d00120011", "Label refused: '948GH3d00120011' is longer than 14 characters."},
          Case{"948GH3d001", "Label refused: '948GH3d001' is shorter than a label: a serial "
                             "number has 11 to 14 characters."},
          Case{"948GH3d 00120", "Label refused: '948GH3d 00120' holds a character a serial "
                                "number cannot have (only printable ASCII, no blanks)."}}) {
        scan(c.label);
        EXPECT_EQ(window->message(), c.message);
        EXPECT_EQ(control<QLineEdit>(*window, "edtLabel")->text(), c.label) << "kept to be seen";
    }
    // None of the refused labels reached the cradle: the socket still waits, and the cradle
    // received no request.
    EXPECT_EQ(phase(0), Phase::WaitingForLabel);
    EXPECT_EQ(cradles[0]->model().requestCount(), 0);
}

TEST_F(StationWindowTest, TheSetUpNeedsTheAccessCode) {
    startCradles({{}});
    openWindow();
    const kz::StationSetup before = window->setup();
    // Without the code, Set up changes nothing and opens no dialog.
    codeGiven = false;
    control<QPushButton>(*window, "btnSetUp")->click();
    EXPECT_EQ(window->setup().templateFile, before.templateFile);
    EXPECT_EQ(window->findChild<QDialog*>("StationSetupDialog"), nullptr)
        << "no set-up without the code";

    // A template that cannot be used leaves the station without sockets; it says in one
    // sentence what is missing, and offers the set-up.
    kz::StationSetup broken = before;
    broken.templateFile = dir.filePath("missing.tbl");
    // applySetup refuses a missing template. It reports the problem in both the message line and
    // lblMissing, and shows a button that opens the set-up.
    EXPECT_FALSE(window->applySetup(broken));
    const QString missing = "The template " + broken.templateFile +
                            " does not exist: choose the table file every pager gets.";
    EXPECT_EQ(window->message(), missing);
    EXPECT_EQ(control<QLabel>(*window, "lblMissing")->text(), missing);
    EXPECT_TRUE(control<QLabel>(*window, "lblMissing")->isVisible());
    EXPECT_TRUE(control<QPushButton>(*window, "btnSetUpNow")->isVisible());
    // A refused set-up leaves no tiles, so tile(0) is null and a scan finds no socket waiting.
    EXPECT_EQ(window->tile(0), nullptr);
    scan("948GH3d0012001");
    EXPECT_EQ(window->message(), "No socket waits for a label: 948GH3d0012001 was not used.");

    kz::StationSetup noPorts = before;
    noPorts.ports.clear();
    // An empty port list is refused the same way, with its own sentence in lblMissing.
    EXPECT_FALSE(window->applySetup(noPorts));
    EXPECT_EQ(control<QLabel>(*window, "lblMissing")->text(),
              "The station has no sockets: choose the ports of its programming cradles.");
    // Applying the original set-up brings the sockets back and hides the notice.
    EXPECT_TRUE(window->applySetup(before));
    EXPECT_FALSE(control<QLabel>(*window, "lblMissing")->isVisible());
    EXPECT_EQ(look(0).state, kz::TileState::WaitingForLabel);
}

// A supervisor frees the number a crashed station left held: behind the access code, recorded
// as this station and its operator, never while the other station may still be writing.
TEST_F(StationWindowTest, AReleaseNeedsTheAccessCodeAndASilentHolder) {
    startCradles({{}});
    openWindow();
    codeGiven = false;
    control<QPushButton>(*window, "btnRelease")->click();
    EXPECT_EQ(window->findChild<QDialog*>("ReleaseDialog"), nullptr) << "not without the code";

    const QString serial = "948GH3d0012001";
    // A Program attempt begun by another station and never finished, standing for a crashed
    // station. Its id is what the release must name and replace.
    kz::records::Attempt crashed;
    crashed.station = "line-1";
    crashed.port = "/dev/ttyUSB0";
    crashed.kind = kz::records::AttemptKind::Program;
    crashed.serial = serial;
    {
        QString error;
        auto store = kz::records::RecordStore::open(setup().databaseUrl, &error);
        ASSERT_TRUE(store) << error.toStdString();
        ASSERT_EQ(store->begin(crashed, {true, 0}), kz::records::RecordStore::Begin::Begun);
    }
    // The attempt has only just begun, so its holder still counts as alive. The release is refused
    // with how many seconds ago the holder was last seen.
    window->release(serial, "line-1 lost power; pager set aside");
    EXPECT_TRUE(window->message().contains("whose station showed a sign of life ") &&
                window->message().endsWith(" s ago: it may still be writing the pager"))
        << window->message().toStdString();

    {
        // A separate connection named "aging" moves alive_ms back by 60000, so the holder looks
        // silent for a minute. The block ends the connection's handle before removeDatabase()
        // drops the name.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "aging");
        db.setDatabaseName(setup().databaseUrl);
        ASSERT_TRUE(db.open());
        QSqlQuery age(db);
        ASSERT_TRUE(age.exec("UPDATE attempts SET alive_ms = alive_ms - 60000"));
    }
    QSqlDatabase::removeDatabase("aging");
    // With the holder silent, the same release succeeds, and the message names the attempt it
    // frees.
    window->release(serial, "line-1 lost power; pager set aside");
    EXPECT_TRUE(window->message().startsWith("Serial No. " + serial + " is free again: attempt " +
                                             QString::number(crashed.id) + " of "))
        << window->message().toStdString();
    QString error;
    auto store = kz::records::RecordStore::open(setup().databaseUrl, &error);
    ASSERT_TRUE(store) << error.toStdString();
    const auto rows = store->history({});
    ASSERT_TRUE(rows);
    // Two rows result: the crashed attempt and the release. The release is recorded under this
    // station and operator, with the given reason and the id it replaces.
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ(rows->back().kind, kz::records::AttemptKind::Release);
    EXPECT_EQ(rows->back().station, "line-3");
    EXPECT_EQ(rows->back().operatorName, "tess");
    EXPECT_EQ(rows->back().reason, "line-1 lost power; pager set aside");
    EXPECT_EQ(rows->back().replaces, crashed.id);
}

// Closing the window while a pager is being written asks nothing: the pager is finished and
// recorded, no new label is taken meanwhile, and the window closes then. Shown again, the
// station takes labels again.
TEST_F(StationWindowTest, ClosingWhileAPagerIsWrittenFinishesItFirst) {
    // Paced cradles take about a second per pager, which leaves time to close the window in the
    // middle of a write.
    startCradles({{}, {}}, true);
    openWindow();
    scan("948GH3d0012001");
    // Waits for the first written block so the pager is surely in progress before close() is
    // tried.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !cradles[0]->model().writtenAddresses().empty(); }, 15000));
    // close() returns false while a pager runs; the window hides by itself once the pager ends.
    EXPECT_FALSE(window->close()) << "not yet: a pager is in progress";
    EXPECT_TRUE(window->isVisible());
    // A label scanned during the closing is not taken, even though socket 1 is free.
    scan("948GH3d0012002");
    EXPECT_EQ(window->message(), "No socket waits for a label: 948GH3d0012002 was not used.");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 15000));
    EXPECT_EQ(cradles[0]->model().writtenAddresses().size(), 4u);
    EXPECT_TRUE(cradles[1]->model().writtenAddresses().empty());
    QString error;
    const auto store = kz::records::RecordStore::open(dir.filePath("production.sqlite"), &error);
    ASSERT_TRUE(store) << error.toStdString();
    const auto rows = store->history({}).value_or(std::vector<kz::records::Attempt>{});
    // Only the finished pager is recorded.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().result, kz::records::AttemptResult::Success);

    // Showing the same window object again puts both sockets back to waiting for labels.
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_EQ(phase(0), Phase::WaitingForLabel);
    EXPECT_EQ(phase(1), Phase::WaitingForLabel);
}

// A label programmed before stops at a question on its tile: nothing is written and nothing
// counted until the operator answers. Skip leaves the blank pager waiting for another label;
// Program again needs the supervisor's code and is recorded as rework.
TEST_F(StationWindowTest, ALabelProgrammedBeforeWaitsForTheOperatorsAnswer) {
    startCradles({{}});
    openWindow();
    scan("948GH3d0012001");
    ASSERT_TRUE(waitForPhase(0, Phase::WaitingForLabel)) << "programmed, and a new pager is in";
    const std::size_t written = cradles[0]->model().writtenAddresses().size();
    const QString before = counts();

    // The same serial again: the cradle has a new blank pager in, but the records already hold
    // this number, so the socket stops at NeedsAnswer.
    scan("948GH3d0012001");
    ASSERT_TRUE(waitForPhase(0, Phase::NeedsAnswer));
    EXPECT_EQ(look(0).state, kz::TileState::Attention);
    EXPECT_EQ(tileText(0, "lblHeadline"), "Programmed before");
    EXPECT_EQ(tileText(0, "lblSerial"), "948GH3d0012001");
    EXPECT_TRUE(tileText(0, "lblDetail").startsWith("Serial No. 948GH3d0012001 was programmed on "))
        << tileText(0, "lblDetail").toStdString();
    // Only Program again and Skip are offered while the question is open.
    EXPECT_TRUE(look(0).programAgain && look(0).skip && !look(0).retry && !look(0).nextPager);
    EXPECT_EQ(counts(), before) << "neither pass nor fail while unanswered";
    EXPECT_EQ(attempts().size(), 1u) << "nothing recorded while unanswered";
    EXPECT_TRUE(recorder.messages().empty()) << "the question is the tile's, not a box";

    // Skip records a duplicate-refused attempt, and the socket waits again without writing
    // anything.
    click(0, "btnSkip");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window->sockets()->view(0).result == "duplicate-refused"; }, 15000));
    EXPECT_EQ(phase(0), Phase::WaitingForLabel);
    EXPECT_EQ(cradles[0]->model().writtenAddresses().size(), written) << "nothing written";
    EXPECT_EQ(counts(), before) << "a skipped number is no failed pager";

    // Program again without the code: the question stays.
    scan("948GH3d0012001");
    ASSERT_TRUE(waitForPhase(0, Phase::NeedsAnswer));
    // Without the code, Program again keeps the question open and says why in the message line.
    codeGiven = false;
    click(0, "btnProgramAgain");
    EXPECT_EQ(phase(0), Phase::NeedsAnswer);
    EXPECT_EQ(window->message(),
              "Socket 1: programming a number again needs the supervisor's access code.");
    codeGiven = true;
    click(0, "btnProgramAgain");
    ASSERT_TRUE(waitForPhase(0, Phase::WaitingForLabel));
    EXPECT_EQ(window->sockets()->view(0).result, "success");
    // The cradle saw the same serial twice, once for each programmed pager.
    EXPECT_EQ(cradles[0]->model().serialsWritten(),
              QStringList({"948GH3d0012001", "948GH3d0012001"}));
    const auto rows = attempts();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].result, kz::records::AttemptResult::DuplicateRefused);
    EXPECT_EQ(rows[2].result, kz::records::AttemptResult::Success);
    EXPECT_TRUE(rows[2].rework);
    // The rework row points at the first attempt, the success it repeats.
    EXPECT_EQ(rows[2].replaces, rows[0].id);
    EXPECT_EQ(counts(), "Pass 2, Fail 0, Total 2");
}

// A pager that failed is programmed again with the same number once the operator has dealt
// with it (Retry); its tile shows the new attempt, not the old failure.
TEST_F(StationWindowTest, RetryProgramsTheSamePagerWithTheSameNumber) {
    kz::sim::CradleFaults refused;
    refused.refuseWriteAt = 128;
    startCradles({refused});
    openWindow();
    scan("948GH3d0012001");
    ASSERT_TRUE(waitForPhase(0, Phase::Failed));
    EXPECT_TRUE(look(0).retry && look(0).nextPager);
    // The new faults drop the refusal and, as startCradles does, put a new pager in after
    // programming, so the retry can finish and the socket return to waiting.
    kz::sim::CradleFaults reseated;
    reseated.newPagerAfterProgramming = true;
    cradles[0]->model().setFaults(reseated);
    click(0, "btnRetry");
    // Retry starts programming at once with the kept serial; no new label is needed.
    EXPECT_EQ(phase(0), Phase::Programming);
    EXPECT_EQ(look(0).state, kz::TileState::Programming);
    EXPECT_EQ(tileText(0, "lblSerial"), "948GH3d0012001");
    EXPECT_EQ(tileText(0, "lblHeadline"), "Programming");
    ASSERT_TRUE(waitForPhase(0, Phase::WaitingForLabel));
    EXPECT_EQ(window->sockets()->view(0).result, "success");
    EXPECT_EQ(cradles[0]->model().serialsWritten(), QStringList({"948GH3d0012001"}));
    // The failed first attempt stays counted, so the totals are one pass and one fail.
    EXPECT_EQ(counts(), "Pass 1, Fail 1, Total 2");
}

// Every state's tile, drawn from the socket's state alone: its colour, its words and the
// operator's actions it offers.
TEST(StationTileLook, EachStateHasItsOwnLookAndActions) {
    using kz::TileState;
    struct Case {
        Phase phase;
        TileState state;
        const char* headline;
        bool showsSerial, retry, nextPager, programAgain, skip;
    };
    const Case cases[] = {
        {Phase::WaitingForLabel, TileState::WaitingForLabel, "Scan a label", false, false, false,
         false, false},
        {Phase::Programming, TileState::Programming, "Programming", true, false, false, false,
         false},
        {Phase::NeedsAnswer, TileState::Attention, "Programmed before", true, false, false, true,
         true},
        {Phase::WaitingForPager, TileState::Pass, "PASS", true, false, false, false, false},
        {Phase::Failed, TileState::Fail, "FAIL", true, true, true, false, false},
        {Phase::Stopped, TileState::Idle, "Stopped", false, false, false, false, false},
    };
    QSet<QRgb> colours;
    for (const Case& c : cases) {
        // Every view carries a serial, result, reason, question and gauge. Each case therefore
        // shows which of these its state's look uses and which it hides.
        kz::SocketView view;
        view.phase = c.phase;
        view.serial = "948GH3d0012001";
        view.result = "write-fail";
        view.reason = "block 2 (bytes 128–255) not acknowledged";
        view.question = "Serial No. 948GH3d0012001 was programmed on 2026-12-14 07:00:00 at "
                        "station line-3, port /dev/ttyUSB0.\n\nProgram this pager again with "
                        "the same serial number?";
        // A gauge of 240 out of 480 gives 50 percent, shown only while programming; every other
        // state gives -1.
        view.gauge = 240;
        view.gaugeMaximum = 480;
        const kz::TileLook look = kz::tileLook(view);
        SCOPED_TRACE(c.headline);
        EXPECT_EQ(look.state, c.state);
        EXPECT_EQ(look.headline, c.headline);
        EXPECT_EQ(look.serial, c.showsSerial ? view.serial : QString());
        EXPECT_EQ(look.retry, c.retry);
        EXPECT_EQ(look.nextPager, c.nextPager);
        EXPECT_EQ(look.programAgain, c.programAgain);
        EXPECT_EQ(look.skip, c.skip);
        EXPECT_EQ(look.percent, c.phase == Phase::Programming ? 50 : -1);
        colours.insert(kz::tileBackground(look.state).rgb());
    }
    // Six states, six distinct background colours.
    EXPECT_EQ(colours.size(), 6) << "one colour per state";
    kz::SocketView failed;
    failed.phase = Phase::Failed;
    failed.reason = "block 2 (bytes 128–255) not acknowledged";
    // A failed tile's detail is its reason, unchanged.
    EXPECT_EQ(kz::tileLook(failed).detail, failed.reason);
    kz::SocketView asked;
    asked.phase = Phase::NeedsAnswer;
    asked.question = "Serial No. 1 was programmed on 2026-12-14 07:00:00 at station s, port p."
                     "\n\nProgram this pager again with the same serial number?";
    // A question's detail is only its first paragraph, the text before the blank line.
    EXPECT_EQ(kz::tileLook(asked).detail,
              "Serial No. 1 was programmed on 2026-12-14 07:00:00 at station s, port p.");
}

// Readable from a step away: 8 tiles at 1280 x 1024 and 16 at 1920 x 1080 get type that grows
// with the tile, the serial number whole on one line, and tiles of one size.
TEST_F(StationWindowTest, TilesAndTheirTypeScaleWithTheWindow) {
    struct Case {
        int tiles;
        QSize window;
        int serialPixels; // at least
    };
    // 8 tiles at 1280 x 1024 need serial type of at least 28 px; 16 tiles at 1920 x 1080 need at
    // least 24 px.
    for (const Case& c : {Case{8, {1280, 1024}, 28}, Case{16, {1920, 1080}, 24}}) {
        SCOPED_TRACE(c.tiles);
        kz::StationSetup s = setup();
        s.ports.clear();
        // The sockets open their ports at their first pager only: names are enough here.
        for (int i = 0; i < c.tiles; ++i)
            s.ports << QStringLiteral("/dev/ttyKZ%1").arg(i);
        // The access-code check always refuses here; this test never needs the code.
        window = std::make_unique<kz::StationWindow>(s, [] { return false; });
        window->resize(c.window);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Waits for the layout to give tile 0 a width over 200 px before any size is measured.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->tile(0)->width() > 200; }, 5000));
        const QSize first = window->tile(0)->size();
        for (int i = 0; i < c.tiles; ++i) {
            kz::StationTile* t = window->tile(i);
            // Equal shares of the room, to the pixel the division leaves.
            EXPECT_LE(std::abs(t->width() - first.width()), 1) << "tile " << i + 1;
            EXPECT_LE(std::abs(t->height() - first.height()), 1) << "tile " << i + 1;
            // Tiles are numbered from 1 in their lblNumber labels.
            EXPECT_EQ(control<QLabel>(*t, "lblNumber")->text(), QString::number(i + 1));
        }
        auto* serial = control<QLabel>(*window->tile(0), "lblSerial");
        // A full 14-character serial is set by hand; its rendered width must fit inside tile 0's
        // contents.
        serial->setText("948GH3d0012001");
        EXPECT_GE(serial->font().pixelSize(), c.serialPixels);
        EXPECT_LE(QFontMetrics(serial->font()).horizontalAdvance(serial->text()),
                  window->tile(0)->contentsRect().width());
        // The pass count's type stays at least 32 px at both window sizes.
        EXPECT_GE(control<QLabel>(*window, "lblPassed")->font().pixelSize(), 32);
        window.reset();
    }
}

// The supervisor's code: the Advance access code until the station has its own; only a salted
// digest of it is kept.
TEST(StationAccessCode, IsTheAdvanceCodeUntilASupervisorSetsAnother) {
    QTemporaryDir dir;
    QSettings settings(dir.filePath("kz904.ini"), QSettings::IniFormat);
    kz::StationAccessCode code(&settings);
    EXPECT_TRUE(code.accepts("RJ318"));
    // The code is case-sensitive: "rj318" is refused.
    EXPECT_FALSE(code.accepts("rj318"));
    EXPECT_FALSE(code.isOwnCode());

    QString refusal;
    // A three-character code is refused with a reason, and the old code still holds.
    EXPECT_FALSE(code.change("abc", &refusal));
    EXPECT_EQ(refusal, "an access code has at least 4 characters");
    EXPECT_TRUE(code.accepts("RJ318")) << "a refused code changes nothing";

    ASSERT_TRUE(code.change("line-3 sup", &refusal)) << refusal.toStdString();
    // New objects on the same settings file accept the new code, so it survives a restart. The old
    // code and a prefix of the new one are refused.
    EXPECT_TRUE(kz::StationAccessCode(&settings).accepts("line-3 sup"));
    EXPECT_FALSE(kz::StationAccessCode(&settings).accepts("RJ318"));
    EXPECT_FALSE(kz::StationAccessCode(&settings).accepts("line-3 su"));
    QFile file(settings.fileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("line-3 sup")) << "the code itself is never kept";
    // With no settings at all, the default code holds.
    EXPECT_TRUE(kz::StationAccessCode(nullptr).accepts("RJ318"));
}

TEST_F(StationWindowTest, ANewAccessCodeMustBeTypedTheSameTwice) {
    kz::StationSetupDialog dialog(setup());
    struct Case {
        const char *first, *second, *message;
    };
    // A mismatched repeat and a too-short code each make accept() leave the dialog rejected. Each
    // case shows exactly one message and empties the new-code field.
    for (const Case& c : {Case{"line-3 sup", "line-3 sp",
                               "The new access code was typed differently the second time."},
                          Case{"abc", "abc", "An access code has at least 4 characters."}}) {
        recorder.clear();
        control<QLineEdit>(dialog, "edtNewAccessCode")->setText(c.first);
        control<QLineEdit>(dialog, "edtRepeatAccessCode")->setText(c.second);
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Rejected) << c.first;
        EXPECT_EQ(recorder.texts(), QStringList{c.message});
        EXPECT_EQ(control<QLineEdit>(dialog, "edtNewAccessCode")->text(), "");
    }
    control<QLineEdit>(dialog, "edtNewAccessCode")->setText("line-3 sup");
    control<QLineEdit>(dialog, "edtRepeatAccessCode")->setText("line-3 sup");
    // Two matching entries of at least 4 characters are accepted and returned by newAccessCode().
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.newAccessCode(), "line-3 sup");
}

TEST(StationTileGrid, ColumnsGiveTheLargestType) {
    // Columns are chosen for the largest type. For example, 8 tiles in 1280 x 900 take 3 columns
    // (three rows), and 3 tiles in a 1900 x 300 window take 3 columns, one row.
    EXPECT_EQ(kz::tileColumns(1, {1280, 900}), 1);
    EXPECT_EQ(kz::tileColumns(4, {1280, 900}), 2);
    EXPECT_EQ(kz::tileColumns(8, {1280, 900}), 3);
    EXPECT_EQ(kz::tileColumns(16, {1900, 900}), 4);
    EXPECT_EQ(kz::tileColumns(24, {1900, 900}), 6);
    EXPECT_EQ(kz::tileColumns(3, {1900, 300}), 3) << "a wide, low window: one row";
}

} // namespace
