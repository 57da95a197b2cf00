// The reason in words of every failure the simulated cradle can act out, end to end: one
// `kz904-cli program --json` run with a cradle per fault, then `history` as text, JSON and CSV.
// The program's line and the records say the same words: the failure, the block in the order the
// run sends them (four blocks of 128 bytes, from 1), and what happened. The shipped waits apply
// (2.02 s for the board check, 5.05 s for every other reply), side by side in one run.
#include "cli_program_fixture.h"
#include "cradle_faults.h"

#include <QJsonArray>

namespace {

using namespace cradle_faults;

enum class Pager { TwoChannel, SingleChannelMark, Firmware500 };

struct ReasonCase {
    kz::sim::CradleFaults faults;
    Pager pager;
    const char* result;
    const char* reason;
};

// The run's requests: board check 0, version block 1, header block 2, then block 1 written (3)
// and read back (4), block 2 (5, 6), block 3 (7, 8), block 4 (9, 10).
const ReasonCase kCases[] = {
    {{}, Pager::TwoChannel, "success", ""},
    {silentAfter(0), Pager::TwoChannel, "no-programmer",
     "the programmer did not answer the board check: no answer after 2.02 s"},
    {badSumAt(496), Pager::TwoChannel, "version-read-fail",
     "the pager's version block (bytes 496–511) could not be read: the reply came with a wrong "
     "sum"},
    {silentAfter(2), Pager::TwoChannel, "header-read-fail",
     "the pager's header block (bytes 0–15) could not be read: no answer after 5.05 s"},
    {badSumAt(0), Pager::TwoChannel, "header-read-fail",
     "the pager's header block (bytes 0–15) could not be read: the reply came with a wrong sum"},
    {{},
     Pager::SingleChannelMark,
     "single-channel-refused",
     "a single-channel pager cannot take a two-channel configuration"},
    {{},
     Pager::Firmware500,
     "single-channel-refused",
     "a single-channel pager cannot take a two-channel configuration"},
    {silentAfter(4), Pager::TwoChannel, "verify-fail",
     "block 1 (bytes 0–127) not read back: no answer after 5.05 s"},
    {silentAfter(5), Pager::TwoChannel, "write-fail",
     "block 2 (bytes 128–255) not acknowledged: no answer after 5.05 s"},
    {misstoreAt(128), Pager::TwoChannel, "verify-fail",
     "block 2 (bytes 128–255) read back different at byte 128"},
    {refuseAt(256), Pager::TwoChannel, "write-fail", "block 3 (bytes 256–383) not acknowledged"},
    {cutAfter(7), Pager::TwoChannel, "write-fail",
     "block 3 (bytes 256–383) not acknowledged: the line to the cradle was lost"},
    {badSumAt(384), Pager::TwoChannel, "verify-fail",
     "block 4 (bytes 384–511) read back with a wrong sum"},
};

QString serialOf(std::size_t i) {
    return QStringLiteral("948GH3d%1").arg(12001 + static_cast<int>(i), 7, 10, QChar('0'));
}

TEST_F(CliProgram, EveryFaultIsNamedInTheSameWordsOnTheLineAndInTheRecords) {
    std::vector<kz::sim::CradleFaults> faults;
    std::map<int, TPagerImage> memories;
    QStringList arguments{"program", "fleet.tbl", "--json"};
    for (std::size_t i = 0; i < std::size(kCases); ++i) {
        faults.push_back(kCases[i].faults);
        TPagerImage memory = kz::sim::defaultCradleMemory();
        if (kCases[i].pager == Pager::SingleChannelMark)
            kz::sim::setSingleChannel(memory);
        if (kCases[i].pager == Pager::Firmware500)
            kz::sim::setFirmware(memory, 5, 0, 0);
        memories[static_cast<int>(i)] = memory;
        arguments << "--serial" << serialOf(i);
    }
    startCradles(static_cast<int>(std::size(kCases)), faults, memories);
    writeTemplate(); // a two-channel configuration
    EXPECT_EQ(run(arguments + ports()), cli::kDifferent) << errText.toStdString();

    std::map<QString, QJsonObject> lines;
    for (const auto& [key, object] : outcomes())
        lines[object["serial"].toString()] = object;

    ASSERT_EQ(run({"history", "--json"}), cli::kSuccess) << errText.toStdString();
    std::map<QString, QJsonObject> rows;
    for (const QJsonValue row : QJsonDocument::fromJson(outText.toUtf8()).array())
        rows[row["serial"].toString()] = row.toObject();
    ASSERT_EQ(run({"history"}), cli::kSuccess) << errText.toStdString();
    const QStringList text = outText.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(run({"history", "--csv"}), cli::kSuccess) << errText.toStdString();
    const QStringList csv = outText.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_FALSE(csv.isEmpty());
    ASSERT_TRUE(csv.front().endsWith(",reason"));

    for (std::size_t i = 0; i < std::size(kCases); ++i) {
        const ReasonCase& c = kCases[i];
        const QString serial = serialOf(i);
        SCOPED_TRACE(c.reason);
        ASSERT_EQ(lines.count(serial), 1u);
        EXPECT_EQ(lines[serial]["result"].toString(), c.result);
        EXPECT_EQ(lines[serial]["reason"].toString(), c.reason);
        ASSERT_EQ(rows.count(serial), 1u);
        EXPECT_EQ(rows[serial]["result"].toString(), c.result);
        EXPECT_EQ(rows[serial]["reason"].toString(), c.reason);
        // The text puts the reason last on the unit's line; CSV quotes none of these reasons.
        const QStringList textLines = text.filter(serial);
        ASSERT_EQ(textLines.size(), 1);
        if (*c.reason) {
            EXPECT_TRUE(textLines.front().endsWith(QStringLiteral("  ") + c.reason))
                << textLines.front().toStdString();
        }
        const QStringList csvLines = csv.filter(serial);
        ASSERT_EQ(csvLines.size(), 1);
        EXPECT_TRUE(csvLines.front().endsWith(u',' + QString::fromUtf8(c.reason)))
            << csvLines.front().toStdString();
    }
}

} // namespace
