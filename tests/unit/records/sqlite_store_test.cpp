#include "failing_disk.h"
#include "file_rights.h"
#include "record_printers.h"
#include "store_cases.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using kz::records::Attempt;
using kz::records::AttemptResult;
using kz::records::RecordStore;

INSTANTIATE_TEST_SUITE_P(Sqlite, StoreCases, ::testing::Values(Backend::Sqlite), backendTestName);
INSTANTIATE_TEST_SUITE_P(Sqlite, ClaimRace, ::testing::Values(Backend::Sqlite), backendTestName);

namespace {

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

TEST(SqliteStore, FileThatIsNoDatabaseIsRefusedAndKept) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray text = "serial numbers of the week\n948GH3d0012001\n";
    file.write(text);
    file.close();

    QString error;
    EXPECT_FALSE(RecordStore::open(path, &error));
    EXPECT_EQ(error, path + ": the file is not an SQLite database");
    EXPECT_EQ(contentOf(path), text);
    EXPECT_EQ(filesIn(dir.path()), QStringList{"notes.txt"});
}

TEST(SqliteStore, MissingFolderIsNamedAndNotMade) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("records"));
    const QString path = folder + QStringLiteral("/production.sqlite");

    QString error;
    EXPECT_FALSE(RecordStore::open(QStringLiteral("sqlite:") + path, &error));
    EXPECT_EQ(error, path + ": the folder " + folder + " does not exist");
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST(SqliteStore, DatabaseThatCannotBeWrittenIsRefusedAndKept) {
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const struct {
        const char* name;
        bool folder; // the folder read-only, not the file: no room for the write-ahead log
        const char* reason;
    } cases[] = {
        {"read-only file", false, "cannot write to the database: the file is read-only"},
        {"read-only folder", true,
         "cannot write to the database: attempt to write a readonly database"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("production.sqlite"));
        {
            QString error;
            auto store = RecordStore::open(path, &error);
            ASSERT_TRUE(store) << qPrintable(error);
            Attempt a = sampleAttempt("948GH3d0012001");
            ASSERT_TRUE(store->add(a));
        }
        const QString locked = c.folder ? dir.path() : path;
        const QFile::Permissions previous = QFile::permissions(locked);
        ASSERT_TRUE(QFile::setPermissions(locked, c.folder ? readOnly | QFile::ExeOwner |
                                                                 QFile::ExeGroup | QFile::ExeOther
                                                           : readOnly));
        const QByteArray before = contentOf(path);
        const QStringList filesBefore = filesIn(dir.path());

        QString error;
        bool opened = true;
        const QString held =
            runHeldToFilePermissions([&] { opened = RecordStore::open(path, &error) != nullptr; });
        QFile::setPermissions(locked, previous);
        ASSERT_TRUE(held.isEmpty()) << qPrintable(held);

        EXPECT_FALSE(opened);
        EXPECT_EQ(error, path + ": " + c.reason);
        EXPECT_EQ(contentOf(path), before);
        EXPECT_EQ(filesIn(dir.path()), filesBefore);
    }
}

// history and stats read where no writer could: a read-only file, a read-only folder (no room for
// the shared memory and log files). The reader changes nothing; beside a read-only file in a
// writable folder SQLite may leave its own shared-memory and log files, as any reader of a
// database with a write-ahead log does.
TEST(SqliteStore, ReaderServesADatabaseThatCannotBeWritten) {
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const QFile::Permissions searchable = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    for (const bool folder : {false, true}) {
        SCOPED_TRACE(folder ? "read-only folder" : "read-only file");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("production.sqlite"));
        Attempt a = sampleAttempt("948GH3d0012001");
        {
            QString error;
            auto store = RecordStore::open(path, &error);
            ASSERT_TRUE(store) << qPrintable(error);
            ASSERT_TRUE(store->add(a));
        }
        const QString locked = folder ? dir.path() : path;
        const QFile::Permissions previous = QFile::permissions(locked);
        ASSERT_TRUE(QFile::setPermissions(locked, folder ? readOnly | searchable : readOnly));
        const QByteArray before = contentOf(path);
        const QStringList filesBefore = filesIn(dir.path());

        std::optional<std::vector<Attempt>> read;
        bool wrote = true;
        QString error;
        const QString held = runHeldToFilePermissions([&] {
            auto store = RecordStore::open(path, &error, kz::records::StoreAccess::ReadOnly);
            if (!store)
                return;
            read = store->history({});
            Attempt b = sampleAttempt("948GH3d0012002");
            wrote = store->add(b);
        });
        QFile::setPermissions(locked, previous);
        ASSERT_TRUE(held.isEmpty()) << qPrintable(held);

        ASSERT_TRUE(read) << qPrintable(error);
        EXPECT_EQ(*read, std::vector<Attempt>{a});
        EXPECT_FALSE(wrote) << "a reader writes nothing";
        EXPECT_EQ(contentOf(path), before);
        QStringList files = filesIn(dir.path());
        if (!folder)
            files.removeIf([](const QString& name) {
                return name.endsWith(QLatin1String("-shm")) || name.endsWith(QLatin1String("-wal"));
            });
        EXPECT_EQ(files, filesBefore);
    }
}

// A reader creates no database: a missing file stays missing, an empty one is not given tables.
TEST(SqliteStore, ReaderRefusesAnEmptyDatabaseAndMakesNone) {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing.sqlite"));
    const QString empty = dir.filePath(QStringLiteral("empty.sqlite"));
    QFile file(empty);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    QString error;
    EXPECT_FALSE(RecordStore::open(missing, &error, kz::records::StoreAccess::ReadOnly));
    EXPECT_TRUE(error.startsWith(missing + ": cannot open the database: ")) << qPrintable(error);
    EXPECT_FALSE(RecordStore::open(empty, &error, kz::records::StoreAccess::ReadOnly));
    EXPECT_EQ(error, empty + ": no production records there (the database is empty)");
    EXPECT_EQ(filesIn(dir.path()), QStringList{"empty.sqlite"});
    EXPECT_EQ(contentOf(empty), QByteArray());
}

// A records file deleted, moved or replaced while a station has it open: the station would go on
// writing to a file no one reads again. The next attempt, and the end of one that ran meanwhile,
// fail with the reason instead.
TEST(SqliteStore, AFileGoneOrReplacedWhileOpenFailsTheNextWrite) {
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {
        {"deleted", "the records file was deleted or moved while it was in use"},
        {"moved", "the records file was deleted or moved while it was in use"},
        {"replaced", "the records file was replaced by another database while it was in use"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("production.sqlite"));
        QString error;
        auto store = RecordStore::open(path, &error);
        ASSERT_TRUE(store) << qPrintable(error);
        Attempt running = sampleAttempt("948GH3d0012001");
        ASSERT_EQ(store->begin(running, {true, 0}), RecordStore::Begin::Begun);

        const QString name(c.name);
        if (name == "moved")
            ASSERT_TRUE(QFile::rename(path, dir.filePath(QStringLiteral("archive.sqlite"))));
        else
            ASSERT_TRUE(QFile::remove(path));
        if (name == "replaced") {
            auto other = RecordStore::open(path, &error);
            ASSERT_TRUE(other) << qPrintable(error);
        }

        running.result = AttemptResult::Success;
        EXPECT_FALSE(store->finish(running));
        EXPECT_TRUE(store->errorString().startsWith(path + ": cannot record the end of attempt " +
                                                    QString::number(running.id) + ": " + c.reason))
            << qPrintable(store->errorString());
        Attempt next = sampleAttempt("948GH3d0012002");
        EXPECT_EQ(store->begin(next, {true, 0}), RecordStore::Begin::Failed);
        EXPECT_TRUE(store->errorString().startsWith(
            path + ": cannot record the start of the attempt: " + c.reason))
            << qPrintable(store->errorString());
    }
}

class SqliteStoreOnAFullDisk : public ::testing::TestWithParam<DiskFault> {};

TEST_P(SqliteStoreOnAFullDisk, CallFailsWithTheReasonAndEarlierRowsStay) {
    // Room for the empty records and some pages of attempts, not for much more.
    FailingDisk disk(GetParam(), 256);
    if (!disk.unavailable().isEmpty())
        GTEST_SKIP() << qPrintable(disk.unavailable());
    const QString path = disk.filePath(QStringLiteral("production.sqlite"));
    std::vector<Attempt> earlier;
    {
        QString error;
        auto store = RecordStore::open(path, &error);
        ASSERT_TRUE(store) << qPrintable(error);
        for (const char* serial : {"948GH3d0012001", "948GH3d0012002"}) {
            earlier.push_back(sampleAttempt(serial));
            ASSERT_TRUE(store->add(earlier.back()));
        }
    }
    QString error;
    auto store = RecordStore::open(path, &error);
    ASSERT_TRUE(store) << qPrintable(error);

    disk.startFailing();
    // A row of some 300 kB: more than the disk has room for, whatever the log already holds.
    Attempt lost = sampleAttempt("948GH3d0012003");
    lost.templateFile = QString(300000, u'x');
    const bool added = store->add(lost);
    Attempt begun = sampleAttempt("948GH3d0012004");
    begun.templateFile = lost.templateFile;
    const auto began = store->begin(begun, {true, 0});
    disk.stopFailing();

    EXPECT_FALSE(added);
    EXPECT_EQ(began, RecordStore::Begin::Failed);
    EXPECT_TRUE(
        store->errorString().startsWith(path + ": cannot record the start of the attempt: "))
        << qPrintable(store->errorString());
    EXPECT_TRUE(store->errorString().contains("full")) << qPrintable(store->errorString());
    const auto history = store->history({});
    ASSERT_TRUE(history) << qPrintable(store->errorString());
    EXPECT_EQ(*history, earlier);
    EXPECT_FALSE(store->claimHolder(begun.serial));

    // With room again, the same store records again.
    Attempt later = sampleAttempt("948GH3d0012005");
    EXPECT_TRUE(store->add(later)) << qPrintable(store->errorString());
}

INSTANTIATE_TEST_SUITE_P(Faults, SqliteStoreOnAFullDisk,
                         ::testing::Values(DiskFault::FullTmpfs, DiskFault::NoRoomLeft,
                                           DiskFault::SomeRoomLeft),
                         [](const auto& info) { return std::string(faultName(info.param)); });

} // namespace
