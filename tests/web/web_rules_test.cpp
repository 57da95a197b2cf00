// The dashboard's rules that need no server: the periods it counts, the address it listens on,
// its access token, and the parameters of its addresses.
#include "access_token.h"
#include "listen_address.h"
#include "qstring_printer.h"
#include "query_values.h"
#include "shift_plan.h"
#include "units_per_hour.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

using kz::web::AccessToken;
using kz::web::Period;
using kz::web::ShiftPlan;

// The tests run in whatever time zone the machine has: times are made in the local zone, as the
// dashboard reads them.
QDateTime local(const char* text) {
    // Text without an offset is read as local time, so the expected bounds follow the machine's
    // zone just as the plan does.
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate);
}

TEST(ShiftPlan, TheCurrentShiftIsTheLastOneBegunAndEndsWhereTheNextBegins) {
    // The starts are given out of order and with 06:00 twice. The cases expect three shifts, at
    // 06:00, 14:00 and 22:00.
    const ShiftPlan plan({QTime(14, 0), QTime(6, 0), QTime(22, 0), QTime(6, 0)});
    const struct {
        const char* now;
        const char* from;
        const char* until;
        const char* label;
    } cases[] = {
        {"2026-12-14T06:00:00", "2026-12-14T06:00:00", "2026-12-14T14:00:00",
         "2026-12-14, shift 06:00 to 14:00"},
        {"2026-12-14T13:59:59", "2026-12-14T06:00:00", "2026-12-14T14:00:00",
         "2026-12-14, shift 06:00 to 14:00"},
        {"2026-12-14T23:30:00", "2026-12-14T22:00:00", "2026-12-15T06:00:00",
         "2026-12-14, shift 22:00 to 06:00"},
        // After midnight the night shift is still yesterday's.
        {"2026-12-15T02:00:00", "2026-12-14T22:00:00", "2026-12-15T06:00:00",
         "2026-12-14, shift 22:00 to 06:00"},
    };
    // At 13:59:59 the last start begun is 06:00, and the period ends at the next start, 14:00. The
    // label names the day the shift began and both times. Moments go in and come out in UTC.
    for (const auto& c : cases) {
        const Period period = plan.current(local(c.now).toUTC());
        EXPECT_EQ(period.from, local(c.from).toUTC()) << c.now;
        EXPECT_EQ(period.until, local(c.until).toUTC()) << c.now;
        EXPECT_EQ(period.label, QString::fromLatin1(c.label)) << c.now;
    }
    // At 06:59 the only start, 07:00, has not come yet, so the shift began the day before and
    // lasts a full day.
    EXPECT_EQ(ShiftPlan({QTime(7, 0)}).current(local("2026-12-14T06:59:00").toUTC()).from,
              local("2026-12-13T07:00:00").toUTC())
        << "one shift a day runs from one start to the next";
}

TEST(ShiftPlan, WithoutShiftsThePeriodIsTheLocalDayWithItsHours) {
    const Period today = ShiftPlan().current(local("2026-12-14T15:20:00").toUTC());
    EXPECT_EQ(today.from, local("2026-12-14T00:00:00").toUTC());
    EXPECT_EQ(today.until, local("2026-12-15T00:00:00").toUTC());
    EXPECT_EQ(today.label, "2026-12-14");
    EXPECT_EQ(kz::web::hourStarts(today).size(), 24u);
    // A day on which the clock goes forward has 23 hours, and one on which it goes back 25.
    const QTimeZone berlin("Europe/Berlin");
    const Period spring{QDateTime(QDate(2026, 3, 29), QTime(0, 0), berlin).toUTC(),
                        QDateTime(QDate(2026, 3, 30), QTime(0, 0), berlin).toUTC(),
                        {}};
    const Period autumn{QDateTime(QDate(2026, 10, 25), QTime(0, 0), berlin).toUTC(),
                        QDateTime(QDate(2026, 10, 26), QTime(0, 0), berlin).toUTC(),
                        {}};
    EXPECT_EQ(kz::web::hourStarts(spring).size(), 23u);
    EXPECT_EQ(kz::web::hourStarts(autumn).size(), 25u);
}

TEST(ShiftPlan, AStartIsATimeOfDay) {
    EXPECT_EQ(ShiftPlan::parseStart("06:00"), QTime(6, 0));
    EXPECT_EQ(ShiftPlan::parseStart("23:59"), QTime(23, 59));
    // Only two-digit HH:MM is taken, hours 00 to 23 and minutes 00 to 59.
    for (const char* text : {"6:00", "24:00", "06:60", "06:00:00", "0600", "", "ab:cd"})
        EXPECT_FALSE(ShiftPlan::parseStart(QString::fromLatin1(text))) << text;
}

// Host names are refused. IPv6 needs brackets, since in "::1:8904" the port cannot be told from
// the address. The port must be digits in 0 to 65535.
TEST(ListenAddress, IsAnAddressAndAPort) {
    const struct {
        const char* text;
        const char* address; // nullptr: refused
        int port;
        bool thisComputerOnly;
    } cases[] = {
        {"127.0.0.1:8904", "127.0.0.1", 8904, true},
        {"0.0.0.0:8904", "0.0.0.0", 8904, false},
        {"192.168.1.20:80", "192.168.1.20", 80, false},
        {"[::1]:9000", "::1", 9000, true},
        {"[::]:0", "::", 0, false},
        {"127.0.0.1", nullptr, 0, false},
        {"localhost:8904", nullptr, 0, false},
        {"::1:8904", nullptr, 0, false},
        {"127.0.0.1:65536", nullptr, 0, false},
        {"127.0.0.1:-1", nullptr, 0, false},
        {"1.2.3.4:80x", nullptr, 0, false},
    };
    for (const auto& c : cases) {
        QString reason;
        const auto parsed = kz::web::parseListenAddress(QString::fromLatin1(c.text), &reason);
        ASSERT_EQ(parsed.has_value(), c.address != nullptr) << c.text;
        if (!parsed) {
            EXPECT_TRUE(reason.contains(QString::fromLatin1(c.text))) << qPrintable(reason);
            continue;
        }
        EXPECT_EQ(parsed->address, QHostAddress(QString::fromLatin1(c.address))) << c.text;
        EXPECT_EQ(parsed->port, c.port) << c.text;
        // Only loopback addresses count as this computer alone; the wildcard and a network address
        // do not.
        EXPECT_EQ(parsed->isThisComputerOnly(), c.thisComputerOnly) << c.text;
    }
    // A default ListenAddress is the IPv4 loopback. url() takes its port as an argument rather
    // than the stored one, and it brackets IPv6.
    EXPECT_EQ(kz::web::ListenAddress{}.url(8904), "http://127.0.0.1:8904/");
    const kz::web::ListenAddress ipv6{QHostAddress("::1"), 1};
    EXPECT_EQ(ipv6.url(9000), "http://[::1]:9000/");
}

TEST(AccessToken, ComesFromAFileOrTheSystemsRandomNumbers) {
    const AccessToken made = AccessToken::generate();
    // Two generated tokens in a row must differ.
    EXPECT_EQ(made.text().size(), 43);
    EXPECT_NE(made.text(), AccessToken::generate().text());
    EXPECT_TRUE(made.matches(made.text()));

    QTemporaryDir dir;
    const struct {
        const char* content;
        const char* token; // nullptr: refused
    } cases[] = {
        {"line-7.supervisor_2026\n", "line-7.supervisor_2026"},
        {"  0123456789abcdef  \r\nsecond line\n", "0123456789abcdef"},
        {"0123456789abcde\n", nullptr},     // too short
        {"0123456789 abcdef\n", nullptr},   // a blank
        {"0123456789abcdef;x\n", nullptr},  // a cookie's separator
        {"0123456789abcdef%41\n", nullptr}, // an address's escape
        {"", nullptr},
    };
    // Truncate makes the one file hold only the current case's content.
    for (const auto& c : cases) {
        const QString path = dir.filePath("token");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.content);
        file.close();
        QString error;
        // Only the first line counts, with blanks and a carriage return trimmed. 16 characters are
        // taken and 15 refused.
        const auto token = AccessToken::readFile(path, &error);
        ASSERT_EQ(token.has_value(), c.token != nullptr) << c.content;
        if (token) {
            EXPECT_EQ(token->text(), QByteArray(c.token));
        } else {
            // A refusal begins with the file's path.
            EXPECT_TRUE(error.startsWith(path)) << qPrintable(error);
        }
    }
    QString error;
    EXPECT_FALSE(AccessToken::readFile(dir.filePath("none"), &error));
    EXPECT_TRUE(error.contains("cannot read")) << qPrintable(error);
}

TEST(AccessToken, IsComparedWholeAndKeptInAStrictCookie) {
    const AccessToken token("0123456789abcdef");
    // The whole text is compared, case-sensitively: a change of case, a prefix, a longer text and
    // empty text all fail.
    for (const char* other : {"0123456789abcdeF", "0123456789abcde", "0123456789abcdefg", ""})
        EXPECT_FALSE(token.matches(other)) << other;
    const QByteArray cookie = token.cookie();
    EXPECT_TRUE(cookie.startsWith("kz904_dashboard=0123456789abcdef;")) << cookie.constData();
    EXPECT_TRUE(cookie.contains("; HttpOnly")) << cookie.constData();
    EXPECT_TRUE(cookie.contains("; SameSite=Strict")) << cookie.constData();
    EXPECT_TRUE(cookie.contains("; Path=/")) << cookie.constData();
    // Only a cookie named exactly kz904_dashboard counts, not a longer name or the name inside
    // another cookie's value. No match gives empty text.
    EXPECT_EQ(AccessToken::fromCookieHeader("a=1; kz904_dashboard=xyz; b=2"), "xyz");
    EXPECT_EQ(AccessToken::fromCookieHeader("kz904_dashboardx=1; other=kz904_dashboard=2"), "");
    EXPECT_EQ(AccessToken::fromCookieHeader(""), "");
}

TEST(QueryValues, TakeOnlyTheParametersOfTheAddressOnce) {
    const struct {
        const char* query;
        const char* refusal; // nullptr: taken
    } cases[] = {
        {"day=2026-12-14", nullptr},
        {"", nullptr},
        {"day=2026-12-14&day=2026-12-15", "the parameter 'day' is given twice"},
        {"days=1", "unknown parameter 'days' (this address takes day, serial)"},
    };
    // A query is taken when each parameter is allowed and none repeats, and an empty query is
    // taken too. A refusal lists the allowed names.
    for (const auto& c : cases) {
        QString reason;
        const auto values = kz::web::QueryValues::read(QUrlQuery(QString::fromLatin1(c.query)),
                                                       {"day", "serial"}, &reason);
        EXPECT_EQ(values.has_value(), c.refusal == nullptr) << c.query;
        if (c.refusal) {
            EXPECT_EQ(reason, QString::fromLatin1(c.refusal));
        }
    }
    QString reason;
    EXPECT_FALSE(kz::web::QueryValues::read(QUrlQuery("x=1"), {}, &reason));
    EXPECT_EQ(reason, "this address takes no parameter ('x')");
}

TEST(QueryValues, ADayIsWrittenYearMonthDay) {
    QString reason;
    EXPECT_EQ(kz::web::parseDay("from", "2026-12-14", &reason), QDate(2026, 12, 14));
    // Month and day need two digits, and the date must exist, with no time or trailing blank. A
    // refusal names the parameter and quotes the text.
    for (const char* text :
         {"2026-12-32", "2026-2-01", "14.12.2026", "2026-12-14T00:00", "", "2026-12-14 "}) {
        EXPECT_FALSE(kz::web::parseDay("from", QString::fromLatin1(text), &reason)) << text;
        EXPECT_EQ(reason, QStringLiteral("from: '%1' is no day (YYYY-MM-DD)").arg(text));
    }
}

TEST(UnitsPerHour, NeedFiveMinutesOfWork) {
    // The threshold is exactly 300000 ms. At it, 10 units give 10 × 3600000 / 300000 = 120 per
    // hour.
    EXPECT_FALSE(kz::web::unitsPerHour(10, 5 * 60 * 1000 - 1));
    EXPECT_DOUBLE_EQ(*kz::web::unitsPerHour(10, 5 * 60 * 1000), 120.0);
    EXPECT_DOUBLE_EQ(*kz::web::unitsPerHour(90, 3600 * 1000), 90.0);
}

} // namespace
