// The production station window against simulated cradles: labels go to the sockets that wait
// for one, a label while none waits is refused and kept, a failed socket waits for the operator,
// the counts come from the production records, and the set-up needs the access code.
#include "cradle_memory.h"
#include "pty_cradle.h"
#include "record_store.h"
#include "station_sockets.h"
#include "station_window.h"
#include "window_controls.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Phase = kz::SocketView::Phase;

class StationWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        const kz::TPagerImage image = kz::sim::defaultCradleMemory();
        QFile table(dir.filePath("default.tbl"));
        ASSERT_TRUE(table.open(QIODevice::WriteOnly));
        table.write(reinterpret_cast<const char*>(image.data()), kz::TPagerImage::kSize);
    }
    // Paced cradles take the 9600-baud line's time, about a second for a pager.
    void startCradles(const std::vector<kz::sim::CradleFaults>& faults, bool paced = false) {
        for (kz::sim::CradleFaults f : faults) {
            auto cradle =
                std::make_unique<kz::sim::PtyCradle>(kz::sim::defaultCradleMemory(), paced);
            f.newPagerAfterProgramming = true;
            cradle->model().setFaults(f);
            ASSERT_TRUE(cradle->start());
            cradles.push_back(std::move(cradle));
        }
    }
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
        window = std::make_unique<kz::StationWindow>(setup(), [this] { return codeGiven; });
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void scan(const QString& label) {
        QLineEdit* field = control<QLineEdit>(*window, "edtLabel");
        field->clear();
        QTest::keyClicks(field, label);
        QTest::keyClick(field, Qt::Key_Return);
    }
    Phase phase(int socket) const { return window->sockets()->view(socket).phase; }
    bool waitForPhase(int socket, Phase wanted) {
        return QTest::qWaitFor([&] { return phase(socket) == wanted; }, 15000);
    }
    QString tileText(int socket, const char* name) const {
        auto* tile = window->findChild<QGroupBox*>(QStringLiteral("socket%1").arg(socket + 1));
        EXPECT_NE(tile, nullptr);
        return tile ? control<QLabel>(*tile, name)->text() : QString();
    }

    QTemporaryDir dir;
    std::vector<std::unique_ptr<kz::sim::PtyCradle>> cradles;
    std::unique_ptr<kz::StationWindow> window;
    bool codeGiven = false;
};

TEST_F(StationWindowTest, LabelsGoToTheSocketsThatWaitAndNoneIsLost) {
    kz::sim::CradleFaults refused;
    refused.refuseWriteAt = 128;
    startCradles({{}, refused});
    openWindow();

    scan("948GH3d0012001");
    scan("948GH3d0012002");
    // Both sockets are busy or done with their pager: the third label is kept, not used.
    scan("948GH3d0012003");
    EXPECT_EQ(window->message(), "No socket waits for a label: 948GH3d0012003 was not used.");
    EXPECT_EQ(control<QLineEdit>(*window, "edtLabel")->text(), "948GH3d0012003");

    ASSERT_TRUE(waitForPhase(1, Phase::Failed));
    EXPECT_EQ(tileText(1, "lblResult"), "FAIL: block 2 (bytes 128–255) not acknowledged");
    // The first socket's operator takes the programmed pager out and puts a new one in.
    ASSERT_TRUE(waitForPhase(0, Phase::WaitingForLabel));
    EXPECT_EQ(tileText(0, "lblResult"), "PASS");
    EXPECT_EQ(cradles[0]->model().writtenAddresses().size(), 4u);

    // The kept label, entered again, goes to the first waiting socket; the failed one waits for
    // its operator.
    QTest::keyClick(control<QLineEdit>(*window, "edtLabel"), Qt::Key_Return);
    EXPECT_EQ(phase(0), Phase::Programming);
    EXPECT_EQ(phase(1), Phase::Failed);
    ASSERT_TRUE(waitForPhase(0, Phase::WaitingForLabel));

    auto* tile = window->findChild<QGroupBox*>("socket2");
    ASSERT_NE(tile, nullptr);
    QTest::mouseClick(control<QPushButton>(*tile, "btnNextPager"), Qt::LeftButton);
    EXPECT_EQ(phase(1), Phase::WaitingForLabel);

    // Counted from the records: a restarted station shows the same counts.
    EXPECT_TRUE(control<QLabel>(*window, "lblTally")->text().endsWith("Pass 2   Fail 1   Total 3"))
        << control<QLabel>(*window, "lblTally")->text().toStdString();
    window.reset();
    openWindow();
    EXPECT_TRUE(control<QLabel>(*window, "lblTally")->text().endsWith("Pass 2   Fail 1   Total 3"));
    control<QPushButton>(*window, "btnNewShift")->click();
    EXPECT_TRUE(control<QLabel>(*window, "lblTally")->text().endsWith("Pass 0   Fail 0   Total 0"));
}

TEST_F(StationWindowTest, ALabelThatCannotBeASerialNumberIsRefused) {
    startCradles({{}});
    openWindow();
    scan("948GH3d00120011");
    EXPECT_EQ(window->message(), "Label refused: '948GH3d00120011' is longer than 14 characters.");
    EXPECT_EQ(phase(0), Phase::WaitingForLabel);
    EXPECT_EQ(cradles[0]->model().requestCount(), 0);
}

TEST_F(StationWindowTest, TheSetUpNeedsTheAccessCode) {
    startCradles({{}});
    openWindow();
    const kz::StationSetup before = window->setup();
    codeGiven = false;
    control<QPushButton>(*window, "btnSetUp")->click();
    EXPECT_EQ(window->setup().templateFile, before.templateFile);
    EXPECT_EQ(window->findChild<QDialog*>("StationSetupDialog"), nullptr)
        << "no set-up without the code";

    // A template that is no table file leaves the station without sockets, and says why.
    kz::StationSetup broken = before;
    broken.templateFile = dir.filePath("missing.tbl");
    EXPECT_FALSE(window->applySetup(broken));
    EXPECT_TRUE(
        window->message().startsWith("The template " + broken.templateFile + " cannot be read"))
        << window->message().toStdString();
    scan("948GH3d0012001");
    EXPECT_EQ(window->message(), "No socket waits for a label: 948GH3d0012001 was not used.");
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
    window->release(serial, "line-1 lost power; pager set aside");
    EXPECT_TRUE(window->message().contains("whose station showed a sign of life ") &&
                window->message().endsWith(" s ago: it may still be writing the pager"))
        << window->message().toStdString();

    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "aging");
        db.setDatabaseName(setup().databaseUrl);
        ASSERT_TRUE(db.open());
        QSqlQuery age(db);
        ASSERT_TRUE(age.exec("UPDATE attempts SET alive_ms = alive_ms - 60000"));
    }
    QSqlDatabase::removeDatabase("aging");
    window->release(serial, "line-1 lost power; pager set aside");
    EXPECT_TRUE(window->message().startsWith("Serial No. " + serial + " is free again: attempt " +
                                             QString::number(crashed.id) + " of "))
        << window->message().toStdString();
    QString error;
    auto store = kz::records::RecordStore::open(setup().databaseUrl, &error);
    ASSERT_TRUE(store) << error.toStdString();
    const auto rows = store->history({});
    ASSERT_TRUE(rows);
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
    startCradles({{}, {}}, true);
    openWindow();
    scan("948GH3d0012001");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !cradles[0]->model().writtenAddresses().empty(); }, 15000));
    EXPECT_FALSE(window->close()) << "not yet: a pager is in progress";
    EXPECT_TRUE(window->isVisible());
    scan("948GH3d0012002");
    EXPECT_EQ(window->message(), "No socket waits for a label: 948GH3d0012002 was not used.");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 15000));
    EXPECT_EQ(cradles[0]->model().writtenAddresses().size(), 4u);
    EXPECT_TRUE(cradles[1]->model().writtenAddresses().empty());
    QString error;
    const auto store = kz::records::RecordStore::open(dir.filePath("production.sqlite"), &error);
    ASSERT_TRUE(store) << error.toStdString();
    const auto rows = store->history({}).value_or(std::vector<kz::records::Attempt>{});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().result, kz::records::AttemptResult::Success);

    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_EQ(phase(0), Phase::WaitingForLabel);
    EXPECT_EQ(phase(1), Phase::WaitingForLabel);
}

// A label programmed before is refused before anything is written: the pager is still blank,
// and its socket waits for another label at once, without the operator's Next pager.
TEST_F(StationWindowTest, ARefusedLabelLeavesItsSocketWaitingForAnother) {
    startCradles({{}});
    openWindow();
    scan("948GH3d0012001");
    ASSERT_TRUE(waitForPhase(0, Phase::WaitingForLabel)) << "programmed, and a new pager is in";
    const std::size_t written = cradles[0]->model().writtenAddresses().size();
    scan("948GH3d0012001");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window->sockets()->view(0).result == "duplicate-refused"; }, 15000));
    EXPECT_EQ(phase(0), Phase::WaitingForLabel);
    EXPECT_EQ(tileText(0, "lblResult"), "FAIL: programmed before by attempt 1 of station line-3");
    EXPECT_EQ(cradles[0]->model().writtenAddresses().size(), written) << "nothing written";
    scan("948GH3d0012002");
    ASSERT_TRUE(waitForPhase(0, Phase::WaitingForLabel));
    EXPECT_EQ(cradles[0]->model().serialsWritten(),
              QStringList({"948GH3d0012001", "948GH3d0012002"}));
}

} // namespace
