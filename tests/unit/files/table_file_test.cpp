/*
 * Checks the table-file routines that move a 512-byte pager image to and from disk. writeTableFile
 * saves an image, and when the file already exists and no backup is there yet, it first keeps the
 * old content as a .BAK file in a given backup folder. readTableFile returns at most the image's
 * bytes, or fails with a reason. copyTableBytes lays whatever bytes a file held over an image. The
 * tests build files in temporary folders and compare raw bytes; they also make saves fail in a
 * folder the user may not write to, and on Unix on a disk that runs out of room, to show that a
 * failed save leaves the earlier file and its backup as they were.
 */
#include "builtin_images.h"
#include "file_rights.h"
#include "qstring_printer.h"
#include "table_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#ifdef Q_OS_UNIX
#include "failing_disk.h"
#endif

#include <gtest/gtest.h>

namespace {

// Reads a whole file for byte comparison. A failed open is reported with the path but still
// returns the empty result, so the comparison that follows fails as well.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
    return file.readAll();
}

// The image's bytes as a QByteArray of exactly kSize bytes, the same form that readTableFile
// returns and that files hold.
QByteArray imageBytes(const kz::TPagerImage& image) {
    return QByteArray(reinterpret_cast<const char*>(image.data()), kz::TPagerImage::kSize);
}

TEST(TableFile, WriteThenReadGivesTheSame512Bytes) {
    QTemporaryDir dir;
    const QString path = dir.filePath("pager.tbl");
    kz::TPagerImage image = builtinWorkingImage();
    // One byte is changed from the built-in image, so the round trip is checked on content that
    // differs from the starting data.
    image.setByte(100, 0x5A);

    QString error;
    ASSERT_TRUE(kz::writeTableFile(path, image, dir.path(), &error)) << qPrintable(error);
    const auto read = kz::readTableFile(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, imageBytes(image));

    kz::TPagerImage back;
    // Copying the read bytes back into a default image must rebuild every byte, which only works
    // when the file held all kSize bytes.
    kz::copyTableBytes(*read, back);
    EXPECT_EQ(back, image);
}

TEST(TableFile, BackupSequenceOverThreeSaves) {
    QTemporaryDir dir;
    QTemporaryDir backups; // backups land in their own folder, apart from the file
    const QString path = dir.filePath("site.tbl");
    const QString backup = backups.filePath("site.BAK");
    // The backup takes the file's base name with a .BAK suffix and lives in the backup folder, not
    // beside the file.
    EXPECT_EQ(kz::backupPathFor(path, backups.path()), backup);

    // Each version differs only in byte 0 (1, 2 and 3), which is enough to tell which save ended
    // up where.
    kz::TPagerImage v1, v2, v3;
    v1.setByte(0, 1);
    v2.setByte(0, 2);
    v3.setByte(0, 3);

    ASSERT_TRUE(kz::writeTableFile(path, v1, backups.path()));
    EXPECT_FALSE(QFile::exists(backup)) << "nothing to back up the first time";
    ASSERT_TRUE(kz::writeTableFile(path, v2, backups.path()));
    EXPECT_EQ(fileBytes(backup), imageBytes(v1));
    EXPECT_EQ(fileBytes(path), imageBytes(v2));
    ASSERT_TRUE(kz::writeTableFile(path, v3, backups.path()));
    // A backup that already exists is not replaced: after saving v1, v2 and v3, it still holds v1
    // while the file holds v3.
    EXPECT_EQ(fileBytes(backup), imageBytes(v1)) << "the first backup is kept";
    EXPECT_EQ(fileBytes(path), imageBytes(v3)) << "and the file overwritten";
}

TEST(TableFile, FailedWriteKeepsThePreviousFileAndSaysWhy) {
    if (!canBeHeldToFilePermissions())
        GTEST_SKIP() << "root passes over permission bits on this system";
    QTemporaryDir dir;
    const QString folder = dir.filePath("locked");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + "/pager.tbl";
    kz::TPagerImage old;
    old.setByte(0, 0x11);
    ASSERT_TRUE(kz::writeTableFile(path, old, dir.path()));

    // Read and execute only: files inside stay readable, but no new file can be made in the
    // folder.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    kz::TPagerImage fresh;
    fresh.setByte(0, 0x22);
    QString error;
    bool written = false;
    // Root, as CI runs the tests, is held to the folder's permissions as a user is.
    const QString refused = runHeldToFilePermissions(
        [&] { written = kz::writeTableFile(path, fresh, dir.path(), &error); });
    // Write permission comes back before any assertion, so an early return from a failed ASSERT
    // still lets QTemporaryDir remove the folder.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(refused.isEmpty()) << qPrintable(refused);

#ifdef Q_OS_WIN
    if (written)
        GTEST_SKIP() << "a read-only folder takes new files on Windows";
#endif
    ASSERT_FALSE(written) << "the folder refuses new files";
    // Matches both "Permission" and "permission" in the system's wording.
    EXPECT_TRUE(error.contains("ermission")) << qPrintable(error);
    EXPECT_EQ(fileBytes(path), imageBytes(old)) << "the previous file is intact";
    // The backup folder passed here is dir, so a backup made before the failed write would appear
    // as dir/pager.BAK.
    EXPECT_FALSE(QFile::exists(dir.filePath("pager.BAK"))) << "and was not moved aside";
}

TEST(TableFile, ShortAndLongFilesContributeWhatTheyHold) {
    kz::TPagerImage image = builtinWorkingImage();
    const kz::TPagerImage before = image;

    // A 100-byte file sets bytes 0 to 99 and leaves bytes 100 to kSize-1 as they were.
    kz::copyTableBytes(QByteArray(100, char(0x07)), image);
    for (int i = 0; i < kz::TPagerImage::kSize; ++i)
        ASSERT_EQ(image.byte(i), i < 100 ? 0x07 : before.byte(i)) << "byte " << i;

    // a damaged-read dump: 512 bytes read from the pager, then 512 zero bytes
    QByteArray dump(512, char(0x33));
    // Only the first kSize bytes of a longer buffer are used, so the zero tail never reaches the
    // image.
    dump.append(QByteArray(512, char(0)));
    kz::copyTableBytes(dump, image);
    for (int i = 0; i < kz::TPagerImage::kSize; ++i)
        ASSERT_EQ(image.byte(i), 0x33);

    kz::copyTableBytes(QByteArray(), image);
    EXPECT_EQ(image.byte(0), 0x33) << "an empty file changes nothing";
}

TEST(TableFile, ReadingStopsAfterTheImage) {
    QTemporaryDir dir;
    const QString path = dir.filePath("errtbl.tbl");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A 1024-byte file holds the 0x44 image followed by 512 zeros; readTableFile hands back only
    // the first 512 bytes.
    file.write(QByteArray(512, char(0x44)));
    file.write(QByteArray(512, char(0)));
    file.close();
    const auto bytes = kz::readTableFile(path);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, QByteArray(512, char(0x44)));
}

TEST(TableFile, ReadingAMissingFileFailsWithAReason) {
    QTemporaryDir dir;
    QString error;
    // The missing file yields an empty optional together with a non-empty error text.
    EXPECT_FALSE(kz::readTableFile(dir.filePath("none.tbl"), &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace

namespace {

TEST(TableFile, WriteIntoAFolderThatCannotExistFailsAndCreatesNothing) {
    // A regular file where the folder should be: fails for every user, root included.
    QTemporaryDir dir;
    // The regular file "plain" stands where the folder of the target path should be, so creating
    // plain/pager.tbl fails for any user.
    const QString notAFolder = dir.filePath("plain");
    QFile plain(notAFolder);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("x");
    plain.close();

    QString error;
    EXPECT_FALSE(
        kz::writeTableFile(notAFolder + "/pager.tbl", kz::TPagerImage(), dir.path(), &error));
    EXPECT_FALSE(error.isEmpty());
    // The backup folder is this same dir, so the listing shows that neither a backup nor a
    // leftover temporary file was made there.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"plain"});
}

} // namespace

namespace {

TEST(TableFile, SavingThroughALinkBacksUpTheOldContentAndKeepsTheLink) {
    // A table file reached through a symbolic link (a shared folder of site tables, say): the
    // new content goes where the link points, the old content into the backup, and the link
    // stays where the user chose it.
    QTemporaryDir dir;
    QTemporaryDir shared;
    const QString real = shared.filePath("site.tbl");
    const QString link = dir.filePath("site.tbl");
    kz::TPagerImage v1, v2;
    v1.setByte(0, 1);
    v2.setByte(0, 2);
    ASSERT_TRUE(kz::writeTableFile(real, v1, shared.path()));
    // Systems or accounts that cannot create symbolic links skip the test rather than fail it.
    if (!QFile::link(real, link) || !QFileInfo(link).isSymLink())
        GTEST_SKIP() << "no symbolic links here";

    ASSERT_TRUE(kz::writeTableFile(link, v2, dir.path()));
    EXPECT_TRUE(QFileInfo(link).isSymLink()) << "the chosen name still leads to the table";
    EXPECT_EQ(fileBytes(link), imageBytes(v2));
    EXPECT_EQ(fileBytes(real), imageBytes(v2));
    // The backup goes to the backup folder given for the save (dir) and is named after the link's
    // name, not the target's.
    EXPECT_EQ(fileBytes(dir.filePath("site.BAK")), imageBytes(v1)) << "the old content is kept";
}

} // namespace

#ifdef Q_OS_UNIX

namespace {

// A save on a disk that takes no more data, with and without an older backup beside the file:
// the file and the backup must come through byte for byte, and the system's reason is returned.
class TableFileOnAFullDisk : public ::testing::TestWithParam<std::tuple<DiskFault, bool>> {};

TEST_P(TableFileOnAFullDisk, FailedSaveKeepsTheFileAndItsBackup) {
    // Each of the three faults runs with and without a pre-existing backup, six cases in all.
    const auto [fault, backupExists] = GetParam();
    FailingDisk disk(fault);
    // A non-empty unavailable() text means this system cannot provide the fault; the text becomes
    // the skip message.
    if (!disk.unavailable().isEmpty())
        GTEST_SKIP() << qPrintable(disk.unavailable());
    const QString path = disk.filePath("site.tbl");
    const QString backup = disk.filePath("site.BAK");
    kz::TPagerImage older, old, fresh;
    older.setByte(0, 1);
    old.setByte(0, 2);
    fresh.setByte(0, 3);
    ASSERT_TRUE(kz::writeTableFile(path, old, disk.folder()));
    if (backupExists) {
        // The older backup is written directly to the backup's path while the disk still accepts
        // data.
        ASSERT_TRUE(kz::writeTableFile(backup, older, disk.folder()));
    }

    // Only the save of fresh runs while the disk refuses data. stopFailing comes before the checks
    // so that the reads which follow can succeed.
    disk.startFailing();
    QString error;
    const bool written = kz::writeTableFile(path, fresh, disk.folder(), &error);
    disk.stopFailing();

    EXPECT_FALSE(written);
    // The error text must equal the disk's own reason exactly, not a generic message.
    EXPECT_EQ(error, disk.reason());
    EXPECT_EQ(fileBytes(path), imageBytes(old));
    if (backupExists) {
        EXPECT_EQ(fileBytes(backup), imageBytes(older));
    } else {
        EXPECT_FALSE(QFile::exists(backup)) << "the file is moved aside only for complete content";
    }
    // Hidden files are counted too, so a dot-named temporary draft would still show: the folder
    // must hold one file, or two when there is a backup.
    EXPECT_EQ(QDir(disk.folder()).entryList(QDir::Files | QDir::Hidden).size(),
              backupExists ? 2 : 1)
        << "no temporary file is left";
}

INSTANTIATE_TEST_SUITE_P(Faults, TableFileOnAFullDisk,
                         ::testing::Combine(::testing::Values(DiskFault::FullTmpfs,
                                                              DiskFault::NoRoomLeft,
                                                              DiskFault::SomeRoomLeft),
                                            ::testing::Bool()),
                         [](const auto& info) {
                             // Each test name joins the fault's name with WithBackup or
                             // WithoutBackup, without a separator, so it stays a plain identifier.
                             return std::string(faultName(std::get<0>(info.param))) +
                                    (std::get<1>(info.param) ? "WithBackup" : "WithoutBackup");
                         });

} // namespace

#endif
