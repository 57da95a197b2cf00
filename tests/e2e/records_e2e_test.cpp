// The production records of the real main window: a scan and a Write against the simulated
// cradle, recorded in the window's SQLite file, and the question when a serial number was
// programmed before.
#include "configuration_digest.h"
#include "firmware_version.h"
#include "link_e2e_fixture.h"
#include "pager_fields.h"
#include "qstring_printer.h"
#include "record_store.h"
#include "window_controls.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>

namespace {

using kz::records::AttemptKind;
using kz::records::AttemptResult;

// The serial number most tests scan; its text also appears literally in the expected duplicate
// question below, so the two must change together.
const QString kSerial = "948GH3d0012001";

// Builds on LinkE2eTest and uses its dir, form, cradle, recorder, pager() and control(). The
// window is started through startCradle() and showWindow(), with the options that adjustOptions
// leaves.
class RecordsE2eTest : public LinkE2eTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Every window these tests start records station line-7 and operator alice, which the
        // first test checks field by field. A test that needs other options, such as another
        // database path, replaces adjustOptions before it calls showWindow().
        adjustOptions = [](kz::StartOptions& options) {
            options.station = "line-7";
            options.operatorName = "alice";
        };
    }
    // The records file the window writes into the test's folder. attempts() opens this path with a
    // store of its own, so it sees only rows that have reached the file.
    QString databasePath() const { return QDir(dir.path()).filePath("production.sqlite"); }
    // Every attempt of the window's records, oldest first.
    std::vector<kz::records::Attempt> attempts() const {
        QString error;
        const auto store = kz::records::RecordStore::open(databasePath(), &error);
        // A store that cannot be opened fails the test but still returns an empty list. The
        // caller's size assertion then reports zero rows instead of dereferencing a null store.
        EXPECT_TRUE(store) << error.toStdString();
        if (!store)
            return {};
        // A failed history query is also turned into an empty list rather than an unset optional.
        return store->history({}).value_or(std::vector<kz::records::Attempt>{});
    }
    // The field is clicked first so that the typed keys go to it. Return is what makes the window
    // take the text as a scanned label and start the run.
    void scan(const QString& serial = kSerial) {
        QLineEdit* field = control<QLineEdit>(*form, "edtSerialNo");
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClicks(field, serial);
        QTest::keyClick(field, Qt::Key_Return);
    }
    // Reads the firmware digits from the header block of the simulated pager's memory, the same
    // memory the record's firmware field is compared against.
    QString firmwareOfPager() const {
        const kz::TPagerImage memory = pager();
        return kz::firmwareVersionDigits(
            memory.block(PagerField::headerBlock, PagerField::headerBlockSize));
    }
};

TEST_F(RecordsE2eTest, AScanGivesOneSuccessRecordWithEveryField) {
    startCradle();
    showWindow({cradle->portPath()});
    // scan() returns only once the run has finished. The record's time must therefore lie between
    // these two clock readings, and its duration can be no longer than the span between them.
    const QDateTime before = QDateTime::currentDateTimeUtc();
    scan();
    const QDateTime after = QDateTime::currentDateTimeUtc();
    // Checks that the pager really holds the serial before the records are looked at, so a failed
    // write stops the test here instead of at a confusing record mismatch.
    ASSERT_EQ(pager().text(PagerField::serialNumber, 14), kSerial.toStdString());

    const auto rows = attempts();
    ASSERT_EQ(rows.size(), 1u);
    const kz::records::Attempt& a = rows.front();
    EXPECT_EQ(a.kind, AttemptKind::SerialRun);
    EXPECT_EQ(a.serial, kSerial);
    EXPECT_EQ(a.result, AttemptResult::Success);
    EXPECT_EQ(a.station, "line-7");
    EXPECT_EQ(a.operatorName, "alice");
    EXPECT_EQ(a.port, cradle->portPath());
    EXPECT_EQ(a.firmware, firmwareOfPager());
    EXPECT_EQ(a.configurationSha256, kz::configurationSha256(pager()));
    EXPECT_EQ(a.toolVersion, "1.0.8");
    EXPECT_TRUE(a.templateFile.isEmpty()) << "no table file: the built-in configuration";
    EXPECT_FALSE(a.rework);
    // The 1 ms of slack here and the +1 on the duration allow for a millisecond of rounding
    // between the stored time and these readings.
    EXPECT_GE(a.time, before.addMSecs(-1));
    EXPECT_LE(a.time, after);
    EXPECT_GT(a.durationMs, 0);
    EXPECT_LE(a.durationMs, before.msecsTo(after) + 1);
}

TEST_F(RecordsE2eTest, ASerialNumberProgrammedBeforeIsAskedAbout) {
    startCradle();
    showWindow({cradle->portPath()});
    scan();
    ASSERT_EQ(attempts().size(), 1u);
    const kz::records::Attempt first = attempts().front();
    // The number of blocks written so far. The No answer must leave it unchanged, and the Yes
    // answer must raise it.
    const std::size_t blocksBefore = cradle->model().writtenAddresses().size();

    // No: nothing reaches the pager, and the refusal is recorded.
    recorder.answer({kz::MessageButton::No});
    // The queued No answers the question that this second scan raises, so exactly one message is
    // recorded.
    scan();
    ASSERT_EQ(recorder.messages().size(), 1u);
    // The time in the question is the first attempt's stored time, converted to local time and
    // shown to the second.
    EXPECT_EQ(recorder.messages().front().text,
              "Serial No. 948GH3d0012001 was programmed on " +
                  first.time.toLocalTime().toString("yyyy-MM-dd hh:mm:ss") +
                  " at station line-7, port " + cradle->portPath() +
                  ".\n\nProgram this pager again with the same serial number?");
    EXPECT_EQ(cradle->model().writtenAddresses().size(), blocksBefore);
    auto rows = attempts();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].result, AttemptResult::DuplicateRefused);
    EXPECT_EQ(rows[1].serial, kSerial);

    // Yes: the unit is programmed again, recorded as rework.
    recorder.clear();
    // The answer is queued after clear(), so the third scan's question is answered Yes.
    recorder.answer({kz::MessageButton::Yes});
    scan();
    EXPECT_GT(cradle->model().writtenAddresses().size(), blocksBefore);
    rows = attempts();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].result, AttemptResult::Success);
    EXPECT_TRUE(rows[2].rework);
}

TEST_F(RecordsE2eTest, WriteIsRecordedUnderThePagersSerialNumberAndItsTemplate) {
    kz::TPagerImage memory = kz::sim::defaultCradleMemory();
    // The same image seeds both the cradle and default.tbl. Each Write must be recorded under this
    // serial number, since no label is scanned.
    kz::sim::setSerialNumber(memory, "948GH3d0019999");
    const struct {
        const char* name;
        kz::sim::CradleFaults faults;
        AttemptResult result;
    } cases[] = {
        {"accepted", {}, AttemptResult::Success},
        {"third block refused",
         [] {
             kz::sim::CradleFaults f;
             // This case, named "third block refused", makes the cradle reject the write at this
             // offset, so the Write must end as WriteFail.
             f.refuseWriteAt = 64;
             return f;
         }(),
         AttemptResult::WriteFail},
    };
    // The configuration comes from default.tbl in the start-up folder.
    QFile table(QDir(dir.path()).filePath("default.tbl"));
    ASSERT_TRUE(table.open(QIODevice::WriteOnly));
    // The table file is the raw pager image, exactly kSize bytes.
    table.write(reinterpret_cast<const char*>(memory.data()), kz::TPagerImage::kSize);
    table.close();
    // Each case starts a fresh cradle and window, and form.reset() closes the window before the
    // next case. The records file is shared across cases, which is why rows.back() is taken as
    // this case's attempt.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startCradle(memory, c.faults);
        showWindow({cradle->portPath()});
        control<QAction>(*form, "Write1")->trigger();
        const auto rows = attempts();
        ASSERT_FALSE(rows.empty());
        const kz::records::Attempt& a = rows.back();
        EXPECT_EQ(a.kind, AttemptKind::Write);
        EXPECT_EQ(a.serial, "948GH3d0019999");
        EXPECT_EQ(a.result, c.result);
        // The record keeps the absolute path of the table file the window loaded.
        EXPECT_EQ(a.templateFile, QFileInfo(table).absoluteFilePath());
        form.reset();
    }
}

TEST_F(RecordsE2eTest, RecordsThatCannotBeOpenedWriteNothing) {
    // The records are placed in a folder that does not exist, so opening the store fails before
    // any Write can begin.
    adjustOptions = [this](kz::StartOptions& options) {
        options.database = QDir(dir.path()).filePath("no-such-folder/production.sqlite");
    };
    startCradle();
    showWindow({cradle->portPath()});
    // The cradle's request count before the Write; if it is unchanged afterwards, the pager was
    // never contacted.
    const int requests = cradle->model().requestCount();
    control<QAction>(*form, "Write1")->trigger();
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_TRUE(recorder.messages().front().text.startsWith(
        "The production records cannot be used:\n" + QDir(dir.path()).filePath("no-such-folder")))
        << recorder.messages().front().text.toStdString();
    EXPECT_TRUE(recorder.messages().front().text.endsWith("\n\nNothing was written to the pager."));
    EXPECT_EQ(cradle->model().requestCount(), requests) << "the pager is not even asked";
    // After the refusal the window is not left disabled.
    EXPECT_TRUE(form->isMainWindowEnabled());
}

} // namespace
