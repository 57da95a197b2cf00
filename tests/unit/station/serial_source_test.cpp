// Where a station's serial numbers come from, and which are refused before anything is written.
#include "serial_source.h"

#include <gtest/gtest.h>

namespace {

// Takes up to `count` serial numbers for one socket. A take that gives nothing is skipped, so the
// list can be shorter than `count`.
QStringList takeAll(kz::SerialSource& source, int socket, int count) {
    QStringList taken;
    for (int i = 0; i < count; ++i)
        if (const auto serial = source.take(socket))
            taken << *serial;
    return taken;
}

TEST(SerialSource, SequencesAreNumberedAsTheirFormatSays) {
    const struct {
        const char* numbering;
        QStringList first;
    } cases[] = {
        {"948GH3d%07d:12001", {"948GH3d0012001", "948GH3d0012002", "948GH3d0012003"}},
        {"948GH3d%07d:12001:5", {"948GH3d0012001", "948GH3d0012006", "948GH3d0012011"}},
        {"A%d:98", {"A98", "A99", "A100"}},
        {"A%2dZ:10", {"A10Z", "A11Z", "A12Z"}},
        {"P%%%03d:1", {"P%001", "P%002", "P%003"}},
        {"L:1:%04d:9", {"L:1:0009", "L:1:0010", "L:1:0011"}}, // colons in the format
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.numbering);
        QString error;
        // 3 is the number of units. The refusal cases show it is used to check that the last
        // number still fits.
        auto source = kz::SerialSource::sequence(c.numbering, 3, &error);
        ASSERT_TRUE(source) << error.toStdString();
        EXPECT_EQ(takeAll(*source, 0, 3), c.first);
    }
}

TEST(SerialSource, SequencesThatCannotGiveSerialNumbersAreRefused) {
    const char* numberings[] = {
        "948GH3d%07d",         // no start
        "948GH3d%07d:-1",      // negative
        "948GH3d%07d:1:0",     // no step
        "948GH3d:1",           // no conversion
        "%d%d:1",              // two
        "948%s:1",             // not a number's
        "948%n%d:1",           // another conversion beside it
        "948GH3d%08d:1",       // fifteen characters
        "948GH3d%07d:9999999", // the second number needs eight digits
        "948 GH%d:1",          // a blank
    };
    for (const char* numbering : numberings) {
        SCOPED_TRACE(numbering);
        QString error;
        EXPECT_FALSE(kz::SerialSource::sequence(numbering, 2, &error));
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(SerialSource, ANumberGivenBackIsTheNextTaken) {
    QString error;
    auto sequence = kz::SerialSource::sequence("S%d:1", 5, &error);
    ASSERT_TRUE(sequence);
    EXPECT_EQ(takeAll(*sequence, 0, 3), QStringList({"S1", "S2", "S3"}));
    // A number given back by socket 1 goes to whichever socket takes next, here socket 3, ahead of
    // S4.
    sequence->giveBack(1, "S2");
    EXPECT_EQ(takeAll(*sequence, 3, 2), QStringList({"S2", "S4"}));

    auto queue = kz::SerialSource::queue({"Q1", "Q2"});
    EXPECT_EQ(takeAll(queue, 0, 1), QStringList{"Q1"});
    queue.giveBack(0, "Q1");
    // Five takes give only two numbers: the returned Q1 first, then Q2, then nothing.
    EXPECT_EQ(takeAll(queue, 1, 5), QStringList({"Q1", "Q2"}));
    EXPECT_TRUE(queue.mayServeAgain(1)) << "a failure elsewhere may give one back";

    // Each socket its own number: once, and again only when given back to it.
    auto own = kz::SerialSource::perSocket({"A1", "A2"});
    // Socket 1 gets the second entry, and only once in two takes.
    EXPECT_EQ(takeAll(own, 1, 2), QStringList{"A2"});
    EXPECT_FALSE(own.mayServeAgain(1));
    own.giveBack(1, "A2");
    EXPECT_EQ(takeAll(own, 1, 2), QStringList{"A2"});
    // Socket 2 has no entry in a two-entry list, so it gets nothing.
    EXPECT_EQ(takeAll(own, 2, 1), QStringList());
}

TEST(SerialSource, SerialNumbersTheBlockCannotHoldAreNamed) {
    // An empty refusal means the serial number is accepted.
    EXPECT_TRUE(kz::SerialSource::refusalOf("948GH3d0012001").isEmpty());
    // Refused: empty, fifteen characters, a blank, a tab, and a character outside ASCII.
    for (const QString& serial : {QString(), QString("948GH3d00120011"), QString("948 12001"),
                                  QString("948\t1"), QString::fromUtf8("948Ü1")})
        EXPECT_FALSE(kz::SerialSource::refusalOf(serial).isEmpty()) << serial.toStdString();
}

} // namespace
