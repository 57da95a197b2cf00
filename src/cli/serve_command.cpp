// serve: the web dashboard of the production records, until the program is asked to end.
#include "command_support.h"
#include "commands.h"
#include "dashboard_server.h"
#include "exit_status.h"
#include "listen_address.h"
#include "record_store.h"
#include "store_access.h"
#include "store_url.h"
#include "termination_signals.h"

#include <QCommandLineOption>
#include <QEventLoop>
#include <QTextStream>

namespace kz::cli {

namespace {

// Without --listen, the default-constructed ListenAddress is used. Its isThisComputerOnly()
// decides below whether a token must be generated.
const QCommandLineOption kListenOption(
    QStringLiteral("listen"),
    QStringLiteral("Listen on ADDRESS:PORT instead of 127.0.0.1:8904 (0.0.0.0:8904 for every "
                   "network of the computer; port 0: a free one). An address other computers "
                   "reach needs an access token."),
    QStringLiteral("ADDRESS:PORT"));
const QCommandLineOption kTokenFileOption(
    QStringLiteral("token-file"),
    QStringLiteral("The access token on the first line of FILE (at least 16 letters, digits or "
                   "-._~). Without it, a token is made for this start and printed in the "
                   "address, when one is needed."),
    QStringLiteral("FILE"));
// May be given several times; each value becomes one shift start, in the order given.
const QCommandLineOption kShiftOption(
    QStringLiteral("shift"),
    QStringLiteral("A shift begins at HH:MM local time; give one for each shift (--shift 06:00 "
                   "--shift 14:00 --shift 22:00). Without it, the page counts whole days."),
    QStringLiteral("HH:MM"));

} // namespace

// Checks every option first, so bad input is a usage error before anything starts: listen address,
// shifts, database URL. It then settles the token, probes the records and starts the server. After
// printing the address, it runs an event loop until a termination request.
int serveCommand(const QStringList& arguments, Console& console) {
    CommandLine line(
        QStringLiteral("serve"),
        QStringLiteral("serve [--listen ADDRESS:PORT] [--token-file FILE] [--shift HH:MM]... "
                       "[--database URL]"),
        QStringLiteral(
            "Serves the dashboard of the production records, a web page for a browser: a tile "
            "for each station that recorded in the last hour, the current shift or a chosen "
            "day (pass, fail, yield, units per hour, the failures by reason), one unit's "
            "history, and the attempts of some days as CSV. It only reads the records. Runs "
            "until SIGINT or SIGTERM."));
    line.addRecordOptions(false);
    for (const QCommandLineOption& option : {kListenOption, kTokenFileOption, kShiftOption})
        line.parser().addOption(option);
    bool done = false;
    // serve takes no positional arguments (both counts 0).
    if (const int status = line.parse(arguments, console, done, 0, 0); status != kSuccess || done)
        return status;

    QString reason;
    web::ListenAddress listen;
    if (line.parser().isSet(kListenOption)) {
        const auto parsed = web::parseListenAddress(line.parser().value(kListenOption), &reason);
        if (!parsed)
            return fail(console, kUsage, QStringLiteral("serve: --listen: ") + reason);
        listen = *parsed;
    }
    std::vector<QTime> shifts;
    // values() returns every --shift in order; with none the vector stays empty and the ShiftPlan
    // counts whole days.
    for (const QString& text : line.parser().values(kShiftOption)) {
        const auto start = web::ShiftPlan::parseStart(text);
        if (!start)
            return fail(console, kUsage,
                        QStringLiteral("serve: --shift '%1' is no time of day (HH:MM)").arg(text));
        shifts.push_back(*start);
    }
    const QString url = line.databaseUrl();
    // A malformed database URL is a usage error; the parsed location is kept only for its
    // displayName in the printed line.
    const auto location = records::parseStoreUrl(url, &reason);
    if (!location)
        return fail(console, kUsage, reason);

    web::DashboardSettings settings;
    settings.recordsUrl = url;
    settings.shifts = web::ShiftPlan(shifts);
    // A token file wins. Without one, a token is generated only when the address is reachable from
    // other computers. On an address of this computer only, settings.token stays unset.
    if (line.parser().isSet(kTokenFileOption)) {
        settings.token = web::AccessToken::readFile(line.parser().value(kTokenFileOption), &reason);
        if (!settings.token)
            return fail(console, kFileError, QStringLiteral("serve: ") + reason);
    } else if (!listen.isThisComputerOnly()) {
        settings.token = web::AccessToken::generate();
    }

    // The records may be away now (a server not yet up, a station's file not yet made): the page
    // says so until they answer. Said here too, for whoever starts it.
    if (!records::RecordStore::open(url, &reason, records::StoreAccess::ReadOnly))
        console.err << kProgram << ": serve: the records cannot be read now (" << reason
                    << "); the page says so until they can\n";
    console.err.flush();

    // Created before the server starts, so a termination request during the start is counted and
    // checked before the event loop.
    TerminationSignals stopRequests;
    web::DashboardServer server(settings);
    if (!server.start(listen.address, listen.port, &reason))
        return fail(console, kCannotListen,
                    QStringLiteral("serve: cannot listen on %1:%2: %3")
                        .arg(listen.address.toString())
                        .arg(listen.port)
                        .arg(reason));
    // server.port() rather than listen.port: with port 0 the system picks a free port, and only
    // the server knows which.
    QString address = listen.url(server.port());
    // Only a generated token is appended to the printed address; a token from a file is never
    // printed.
    if (settings.token && !line.parser().isSet(kTokenFileOption))
        address += QStringLiteral("?token=") + QString::fromLatin1(settings.token->text());
    console.out << "Dashboard of " << location->displayName() << ": " << address << '\n';
    console.out.flush();

    QEventLoop loop;
    QObject::connect(&stopRequests, &TerminationSignals::requested, &loop, &QEventLoop::quit);
    // A request that arrived before the connect above never reached quit, so count() is checked
    // first; if one came, the loop is skipped and serve returns at once.
    if (stopRequests.count() == 0)
        loop.exec();
    return kSuccess;
}

} // namespace kz::cli
