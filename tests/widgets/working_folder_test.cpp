// The folder the program works in: the one --folder names, the KZ904 folder of the documents for
// a start from the application menu, else the current one.
#include "working_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(WorkingFolder, OptionThenDesktopThenCurrent) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString documents = root.filePath("Documents");
    QFile blocker(root.filePath("a-file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    // Neither: the current folder, told nowhere.
    const kz::WorkingFolder plain = kz::chooseWorkingFolder({}, false, documents);
    EXPECT_TRUE(plain.path.isEmpty() && plain.note.isEmpty() && plain.error.isEmpty());

    // From the menu: Documents/KZ904, made on the first start, named once.
    const kz::WorkingFolder desktop = kz::chooseWorkingFolder({}, true, documents);
    EXPECT_EQ(desktop.path, QDir(documents).filePath("KZ904"));
    EXPECT_TRUE(QFileInfo(desktop.path).isDir());
    EXPECT_EQ(desktop.note, "Working folder: " + QDir::toNativeSeparators(desktop.path));
    EXPECT_EQ(kz::chooseWorkingFolder({}, true, documents).path, desktop.path) << "again: kept";

    // --folder wins, and is made when missing.
    const QString chosen = root.filePath("line/station-2");
    const kz::WorkingFolder folder = kz::chooseWorkingFolder(chosen, true, documents);
    EXPECT_EQ(folder.path, chosen);
    EXPECT_TRUE(QFileInfo(chosen).isDir());

    // A file where the folder should be, or a folder that cannot be made: told, not used.
    for (const QString& bad : {root.filePath("a-file"), root.filePath("a-file/below")}) {
        const kz::WorkingFolder refused = kz::chooseWorkingFolder(bad, false, documents);
        EXPECT_TRUE(refused.path.isEmpty()) << bad.toStdString();
        EXPECT_TRUE(refused.error.startsWith("the folder " + bad)) << refused.error.toStdString();
    }
}

} // namespace
