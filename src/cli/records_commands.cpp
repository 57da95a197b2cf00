// history and stats: the production records, read.
#include "command_support.h"
#include "commands.h"
#include "exit_status.h"
#include "record_store.h"
#include "records_text.h"
#include "store_url.h"

#include <QCommandLineOption>
#include <QFileInfo>
#include <QTextStream>

namespace kz::cli {

namespace {

// The options are file-level constants so that both commands and the helpers below add and query
// the same objects. history adds all of them except --by, and stats adds all of them except
// --result and --csv.
const QCommandLineOption kSinceOption(
    QStringLiteral("since"),
    QStringLiteral("Attempts from DATE on: YYYY-MM-DD (from the start of that day) or "
                   "YYYY-MM-DDTHH:MM[:SS], local time unless it ends in Z or an offset."),
    QStringLiteral("DATE"));
const QCommandLineOption kUntilOption(
    QStringLiteral("until"),
    QStringLiteral("Attempts up to DATE: YYYY-MM-DD (to the end of that day) or a date and "
                   "time, as for --since."),
    QStringLiteral("DATE"));
const QCommandLineOption kStationOption(QStringLiteral("station"),
                                        QStringLiteral("Attempts of the station NAME (as "
                                                       "--station-name recorded it)."),
                                        QStringLiteral("NAME"));
const QCommandLineOption kOperatorOption(QStringLiteral("operator"),
                                         QStringLiteral("Attempts of the operator NAME."),
                                         QStringLiteral("NAME"));
// The help text lists the accepted result names, comma-separated, in the order
// records::resultNames() gives them; the --result check in historyCommand prints the same list.
const QCommandLineOption kResultOption(QStringLiteral("result"),
                                       QStringLiteral("Attempts that ended so: %1.")
                                           .arg(records::resultNames().join(QStringLiteral(", "))),
                                       QStringLiteral("RESULT"));
const QCommandLineOption kJsonOption(QStringLiteral("json"),
                                     QStringLiteral("Write one JSON array instead of text."));
const QCommandLineOption kCsvOption(QStringLiteral("csv"),
                                    QStringLiteral("Write CSV (a heading line, then one line "
                                                   "per attempt) instead of text."));
const QCommandLineOption kByOption(QStringLiteral("by"),
                                   QStringLiteral("Count by day (UTC), station or operator."),
                                   QStringLiteral("GROUP"));

// A bound of --since / --until: the instant it names, or for a bare date the start of that day
// (since) or of the next (until, so that the day is included).
std::optional<QDateTime> parseBound(const QString& text, bool until) {
    // The length check keeps only a plain YYYY-MM-DD on the day path. A bare day D with until set
    // becomes local midnight of D+1 in UTC, so every instant of D stays before the bound.
    const QDate day = QDate::fromString(text, Qt::ISODate);
    if (day.isValid() && text.size() == 10)
        return QDateTime(until ? day.addDays(1) : day, QTime(0, 0)).toUTC();
    // This accepts seconds and milliseconds when given. A text with no Z or offset is read as
    // local time and then converted to UTC.
    QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!time.isValid())
        return std::nullopt;
    // The last millisecond of an "until" instant counts.
    return until ? time.toUTC().addMSecs(1) : time.toUTC();
}

// Opens the records the options name. A SQLite file that is not there holds no records: it is
// said so, and no empty database is left behind by a question.
std::unique_ptr<records::RecordStore> openForReading(const CommandLine& line, Console& console,
                                                     int* status) {
    // Both commands call this only after all their arguments have been checked, so a usage error
    // never opens or reads the records.
    const QString url = line.databaseUrl();
    QString error;
    // A URL that does not parse is a usage error, not an unusable store, and the status says so.
    const std::optional<records::StoreLocation> location = records::parseStoreUrl(url, &error);
    if (!location) {
        *status = fail(console, kUsage, error);
        return nullptr;
    }
    // Only SQLite locations get this existence check; any other kind of store goes straight to a
    // read-only open.
    if (location->kind == records::StoreLocation::Kind::Sqlite &&
        !QFileInfo::exists(location->path)) {
        *status = fail(console, kRecordsUnusable,
                       QStringLiteral("%1: no production records there (the file does not exist)")
                           .arg(location->displayName()));
        return nullptr;
    }
    auto store = records::RecordStore::open(url, &error, records::StoreAccess::ReadOnly);
    // status is written only on failure. On success the caller's status is left as it was, and
    // callers test the returned pointer, not the status.
    if (!store)
        *status = fail(console, kRecordsUnusable, error);
    return store;
}

// Adds the options that choose attempts by time, station and operator.
void addFilterOptions(CommandLine& line) {
    // readFilter() reads these same four options back, so it must run after this and after the
    // command line has been parsed.
    for (const QCommandLineOption& option :
         {kSinceOption, kUntilOption, kStationOption, kOperatorOption})
        line.parser().addOption(option);
}

// The attempts the options of addFilterOptions() choose. A date that is none ends `command`
// with the usage status (`status` set) and nothing is returned.
std::optional<records::HistoryFilter> readFilter(CommandLine& line, Console& console,
                                                 const QString& command, int* status) {
    // A default filter, with no bound, station, operator, serial or result set, is what is
    // returned when none of the options are given.
    records::HistoryFilter filter;
    // The bool in each pair picks parseBound's day rounding and whether the bound goes into
    // filter.before (until) or filter.from (since).
    for (const auto& [option, until] : {std::pair{kSinceOption, false}, {kUntilOption, true}}) {
        if (!line.parser().isSet(option))
            continue;
        const QString text = line.parser().value(option);
        const std::optional<QDateTime> bound = parseBound(text, until);
        // The first bad date stops here, so a bad --since is reported and a bad --until after it
        // is not checked.
        if (!bound) {
            *status = fail(console, kUsage,
                           QStringLiteral("%1: --%2 '%3' is no date (YYYY-MM-DD or "
                                          "YYYY-MM-DDTHH:MM[:SS])")
                               .arg(command, option.names().constFirst(), text));
            return std::nullopt;
        }
        (until ? filter.before : filter.from) = bound;
    }
    // Each pair holds a pointer into filter, so the assignment below fills the filter field
    // directly.
    for (const auto& [option, field] :
         {std::pair{kStationOption, &filter.station}, {kOperatorOption, &filter.operatorName}}) {
        if (!line.parser().isSet(option))
            continue;
        // An empty name would silently mean every station: said instead.
        *field = line.parser().value(option);
        if (field->isEmpty()) {
            *status = fail(
                console, kUsage,
                QStringLiteral("%1: --%2 needs a name").arg(command, option.names().constFirst()));
            return std::nullopt;
        }
    }
    return filter;
}

// history calls this right after parsing, before any filter is read; stats never registers --csv
// and does not call it. On a clash it writes the usage failure into status and returns false.
bool exclusiveFormats(CommandLine& line, Console& console, const QString& command, int* status) {
    if (line.parser().isSet(kJsonOption) && line.parser().isSet(kCsvOption)) {
        *status = fail(console, kUsage,
                       QStringLiteral("%1: --json and --csv exclude each other (see '%2 %1 "
                                      "--help')")
                           .arg(command, kProgram));
        return false;
    }
    return true;
}

} // namespace

// Every check runs in order: parse, format clash, filter, serial, result. Only after all of them
// is the store opened, so each argument error leaves the records untouched.
int historyCommand(const QStringList& arguments, Console& console) {
    CommandLine line(QStringLiteral("history"),
                     QStringLiteral("history [SERIAL] [--since DATE] [--until DATE] [--station "
                                    "NAME] [--operator NAME] [--result RESULT] [--database URL] "
                                    "[--json | --csv]"),
                     QStringLiteral("Lists the programming attempts of the production records, "
                                    "oldest first: every attempt, or those of one serial number. "
                                    "Text shows local times; JSON and CSV show UTC times with "
                                    "milliseconds."));
    line.addRecordOptions(false);
    addFilterOptions(line);
    for (const QCommandLineOption& option : {kResultOption, kJsonOption, kCsvOption})
        line.parser().addOption(option);
    line.parser().addPositionalArgument(QStringLiteral("SERIAL"),
                                        QStringLiteral("Only the attempts of this serial number."),
                                        QStringLiteral("[SERIAL]"));
    bool done = false;
    int status = line.parse(arguments, console, done, 0, 1);
    // The || chain calls exclusiveFormats only when parsing succeeded and did not report done, so
    // a parse error's status is never overwritten.
    if (status != kSuccess || done ||
        !exclusiveFormats(line, console, QStringLiteral("history"), &status))
        return status;

    std::optional<records::HistoryFilter> filter =
        readFilter(line, console, QStringLiteral("history"), &status);
    if (!filter)
        return status;
    // At most one positional argument is taken as the serial; it narrows the filter the same way
    // the options do.
    if (!line.parser().positionalArguments().isEmpty())
        filter->serial = line.parser().positionalArguments().constFirst();
    if (line.parser().isSet(kResultOption)) {
        const QString name = line.parser().value(kResultOption);
        // An unknown result name leaves filter->result empty, and that empty value is the test for
        // the usage error.
        filter->result = records::resultFromName(name);
        if (!filter->result)
            return fail(console, kUsage,
                        QStringLiteral("history: --result '%1' is none of %2")
                            .arg(name, records::resultNames().join(QStringLiteral(", "))));
    }

    const auto store = openForReading(line, console, &status);
    if (!store)
        return status;
    using records::HistoryFormat;
    // --json wins over --csv in this chain, but exclusiveFormats has already rejected the two
    // together.
    const HistoryFormat format = line.parser().isSet(kJsonOption)  ? HistoryFormat::Json
                                 : line.parser().isSet(kCsvOption) ? HistoryFormat::Csv
                                                                   : HistoryFormat::Text;
    records::AttemptLengths lengths;
    // Text columns need their widths before the first row is written, because rows are streamed.
    // So a separate pass with the same filter measures them first. JSON and CSV keep
    // default-constructed lengths.
    if (format == HistoryFormat::Text) {
        const auto measured = store->lengths(*filter);
        if (!measured)
            return fail(console, kRecordsUnusable, store->errorString());
        lengths = *measured;
    }
    // Each attempt goes out as it is read; the stream passes its buffer on as it fills.
    records::HistoryWriter writer(console.out, format, lengths);
    // The callback returns true for every attempt; a false from eachAttempt is treated as a store
    // error.
    const bool read = store->eachAttempt(*filter, [&](const records::Attempt& attempt) {
        writer.add(attempt);
        return true;
    });
    // Rows already streamed are flushed before the error is reported, and writer.finish() is
    // skipped on this path.
    if (!read) {
        console.out.flush();
        return fail(console, kRecordsUnusable, store->errorString());
    }
    // finish() runs only after the whole read has succeeded; the flush then pushes the rest of the
    // stream out before success is returned.
    writer.finish();
    console.out.flush();
    return kSuccess;
}

int statsCommand(const QStringList& arguments, Console& console) {
    CommandLine line(QStringLiteral("stats"),
                     QStringLiteral("stats [--since DATE] [--until DATE] [--station NAME] "
                                    "[--operator NAME] [--by day|station|operator] [--database "
                                    "URL] [--json]"),
                     QStringLiteral("Counts the programming attempts of the production records: "
                                    "attempts, successes, and failures by result; in all, or by "
                                    "day (UTC), station or operator. A day's yield: --since DATE "
                                    "--until DATE."));
    line.addRecordOptions(false);
    addFilterOptions(line);
    line.parser().addOption(kByOption);
    line.parser().addOption(kJsonOption);
    bool done = false;
    // Unlike history, stats gives 0 as the last argument to parse, matching its usage line, which
    // has no SERIAL.
    int status = line.parse(arguments, console, done, 0, 0);
    if (status != kSuccess || done)
        return status;
    const std::optional<records::HistoryFilter> filter =
        readFilter(line, console, QStringLiteral("stats"), &status);
    if (!filter)
        return status;
    // With no --by, the grouping stays None; statsText then labels each row "all".
    records::StatsGrouping grouping = records::StatsGrouping::None;
    if (line.parser().isSet(kByOption)) {
        const QString by = line.parser().value(kByOption);
        // The --by names are compared exactly, so "Day" or "DAY" is a usage error.
        if (by == QStringLiteral("day"))
            grouping = records::StatsGrouping::Day;
        else if (by == QStringLiteral("station"))
            grouping = records::StatsGrouping::Station;
        else if (by == QStringLiteral("operator"))
            grouping = records::StatsGrouping::Operator;
        else
            return fail(
                console, kUsage,
                QStringLiteral("stats: --by '%1' is none of day, station, operator").arg(by));
    }
    const auto store = openForReading(line, console, &status);
    if (!store)
        return status;
    // The same filter as history's applies here; an empty optional means the store failed, and its
    // errorString() is reported.
    const auto rows = store->stats(grouping, *filter);
    if (!rows)
        return fail(console, kRecordsUnusable, store->errorString());
    // The JSON form ignores the grouping and writes each group raw; the text form uses the
    // grouping for the heading and the row labels.
    console.out << (line.parser().isSet(kJsonOption) ? records::statsJson(*rows)
                                                     : records::statsText(*rows, grouping));
    console.out.flush();
    return kSuccess;
}

} // namespace kz::cli
