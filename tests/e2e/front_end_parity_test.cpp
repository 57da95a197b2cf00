// The window, the command line and a station socket program the same configuration into the same
// pager alike: the window's Open of a table file then Write, `kz904-cli write` of the file and a
// socket of `kz904-cli program` with the file as its template leave the same bytes in the
// simulated pager, apart from what each stamps on purpose (the station its serial number), and
// `kz904-cli verify` accepts what each wrote.
#include "cli_run.h"
#include "file_host.h"
#include "image_corpus.h"
#include "link_e2e_fixture.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>

namespace {

using kz::TPagerImage;

// The pagers a file is written into: one without a serial number, one programmed before with a
// serial number of a known production batch (its squelch presets follow it).
TPagerImage blankPager() {
    return kz::sim::defaultCradleMemory();
}

TPagerImage programmedPager() {
    TPagerImage memory = kz::sim::defaultCradleMemory();
    kz::sim::setFirmware(memory, 3, 0, 7);
    kz::sim::setSerialNumber(memory, QStringLiteral("948GH3d0013042"));
    memory.storeImageSum();
    return memory;
}

// The configuration a pager holds, without what a station stamps into each unit of its own: the
// serial number with its sum, and the image sum over it.
TPagerImage configurationOf(TPagerImage image) {
    for (int i = 0; i < PagerField::serialBlockSize; ++i)
        image.setByte(PagerField::serialBlock + i, 0);
    image.setWord16(PagerField::imageSum, 0);
    return image;
}

// One window on one simulated cradle for each image of the corpus: the pager's memory is put
// back before each front end writes, and the window keeps the port closed between operations,
// so the command line reaches the same cradle.
class FrontEndParity : public LinkE2eTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        previousDirectory_ = QDir::currentPath();
        QDir::setCurrent(dir.path()); // the day's production log of the station goes here
        startCradle(blankPager());
        showWindow({cradle->portPath()});
    }
    void TearDown() override {
        LinkE2eTest::TearDown();
        QDir::setCurrent(previousDirectory_);
    }

    QString writeTable(const std::string& name, const TPagerImage& image) {
        const QString path = dir.filePath(QString::fromStdString(name).replace(' ', '_') + ".tbl");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(image.data()), TPagerImage::kSize);
        return path;
    }

    // The window's Open of `path`, then its Write, into a pager holding `pager`.
    TPagerImage writtenByTheWindow(const QString& path, const TPagerImage& pager) {
        openInTheWindow(path, pager);
        control<QAction>(*form, "Write1")->trigger();
        EXPECT_EQ(state(), " Write Success !");
        return cradle->model().memory();
    }

    // The window's Open of `path`, then its serial-number run for a scanned label, as a station
    // socket runs it.
    TPagerImage labelledByTheWindow(const QString& path, const TPagerImage& pager) {
        openInTheWindow(path, pager);
        QLineEdit* field = control<QLineEdit>(*form, "edtSerialNo");
        // The file's own serial number shows in the field; the operator's scan replaces it.
        field->clear();
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClicks(field, QStringLiteral("948GH3d0077001"));
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(cradle->model().memory().text(PagerField::serialNumber, 14), "948GH3d0077001");
        return cradle->model().memory();
    }

    void openInTheWindow(const QString& path, const TPagerImage& pager) {
        cradle->model().setMemory(pager);
        form->fileHost().chooseFile = [path](const kz::FileDialogSetup&, bool) {
            return std::optional<QString>(path);
        };
        control<QAction>(*form, "Open1")->trigger();
    }

    TPagerImage writtenByTheCommandLine(const QString& path, const TPagerImage& pager) {
        cradle->model().setMemory(pager);
        const CliRun run = runCli({"write", path, "-p", cradle->portPath(), "--database",
                                   dir.filePath("records.sqlite")});
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        return cradle->model().memory();
    }

    // Each unit gets a serial number of its own: the records refuse one programmed before.
    TPagerImage programmedByAStation(const QString& path, const TPagerImage& pager) {
        cradle->model().setMemory(pager);
        const CliRun run = runCli({"program", path, "-p", cradle->portPath(), "--serial",
                                   "948GH3d0099001", "--database", dir.filePath("records.sqlite")});
        EXPECT_EQ(run.status, 0) << run.err.toStdString() << run.out.toStdString();
        return cradle->model().memory();
    }

    void expectVerified(const QString& path, const TPagerImage& pager) {
        cradle->model().setMemory(pager);
        const CliRun run = runCli({"verify", path, "-p", cradle->portPath()});
        EXPECT_EQ(run.status, 0) << run.err.toStdString() << run.out.toStdString();
    }

    QString previousDirectory_;
};

// The offsets at which two images differ, with both bytes, for a failure's message.
std::string differences(const TPagerImage& a, const TPagerImage& b) {
    std::string out;
    for (int i = 0; i < TPagerImage::kSize; ++i)
        if (a.byte(i) != b.byte(i))
            out += QStringLiteral("%1: %2 %3; ")
                       .arg(i)
                       .arg(a.byte(i), 2, 16, QChar('0'))
                       .arg(b.byte(i), 2, 16, QChar('0'))
                       .toStdString();
    return out;
}

// The images below are numbered in the corpus's order; a new one must be numbered too.
constexpr int kCorpusImages = 15;

TEST(FrontEndParityCorpus, EveryImageHasItsCase) {
    EXPECT_EQ(kz::test::imageCorpus().size(), static_cast<std::size_t>(kCorpusImages));
}

TEST_P(FrontEndParity, WindowCommandLineAndStationStoreTheSameBytes) {
    const auto corpus = kz::test::imageCorpus();
    ASSERT_LT(static_cast<std::size_t>(GetParam()), corpus.size());
    const auto& [name, file] = corpus[static_cast<std::size_t>(GetParam())];
    SCOPED_TRACE(name);
    const QString path = writeTable(name, file);
    for (const auto& [pagerName, pager] :
         {std::pair{"blank pager", blankPager()}, {"programmed pager", programmedPager()}}) {
        SCOPED_TRACE(pagerName);
        const TPagerImage window = writtenByTheWindow(path, pager);
        const TPagerImage commandLine = writtenByTheCommandLine(path, pager);
        EXPECT_EQ(differences(commandLine, window), "");
        expectVerified(path, window);
        expectVerified(path, commandLine);
    }
    // A station labels a blank pager with a serial number of its own, as the window's
    // serial-number run does.
    const TPagerImage window = labelledByTheWindow(path, blankPager());
    const TPagerImage station = programmedByAStation(path, blankPager());
    EXPECT_EQ(differences(configurationOf(station), configurationOf(window)), "");
    expectVerified(path, station);
}

INSTANTIATE_TEST_SUITE_P(Corpus, FrontEndParity, ::testing::Range(0, kCorpusImages));

} // namespace
