/*
 * Dispatches the first argument to a subcommand through a static table of names, one-line
 * summaries and handlers; the same table builds the help overview and supplies the candidates for
 * a suggestion when the name is unknown. help, --help, -h and --version are handled before the
 * table is searched, and "help COMMAND" is turned into "COMMAND --help" so that each subcommand
 * prints its own help. Every path returns an exit status, and usage errors go through fail().
 */
#include "cli.h"

#include "command_support.h"
#include "commands.h"
#include "exit_status.h"
#include "nearest_names.h"
#include "program_identity.h"

#include <QTextStream>

#include <functional>

namespace kz::cli {

namespace {

struct Subcommand {
    const char* name;
    const char* summary;
    std::function<int(const QStringList&, Console&)> run;
};

const std::vector<Subcommand>& subcommands() {
    // Built once on first use and returned by reference; the order here is the order of the help
    // overview.
    static const std::vector<Subcommand> list{
        {"ports", "list the serial ports as the window lists them", portsCommand},
        {"read", "read the pager into a table file", readCommand},
        {"write", "write a table file into the pager", writeCommand},
        {"verify", "compare the pager with a table file", verifyCommand},
        {"dump", "list every field of a table file", dumpCommand},
        {"diff", "list the fields that differ between two table files or a file and the pager",
         diffCommand},
        {"report", "write a table file's configuration report as PDF or HTML", reportCommand},
        {"program", "program pagers in several cradles at once, each with its serial number",
         programCommand},
        {"history", "list the programming attempts of the production records", historyCommand},
        {"stats", "count the programming attempts by result", statsCommand},
        {"records", "release a serial number a stopped station's unfinished attempt holds",
         recordsCommand},
        {"serve", "serve the web dashboard of the production records", serveCommand},
        {"export", "write a table file's configuration as text", exportCommand},
        {"import", "build a table file from a configuration text, checked as the editor checks",
         importCommand},
        {"set", "change entries of a table file in place, checked as the editor checks",
         setCommand},
    };
    return list;
}

QString overview() {
    QString text = QStringLiteral("Usage: %1 COMMAND [OPTIONS] [ARGUMENTS]\n\n"
                                  "Reads, writes and verifies TQ615 pagers in the programming "
                                  "cradle and shows table files, without a window.\n\n"
                                  "Commands:\n")
                       .arg(kProgram);
    for (const Subcommand& command : subcommands())
        text += QStringLiteral("  %1  %2\n")
                    .arg(QString::fromLatin1(command.name), -7)
                    .arg(QString::fromLatin1(command.summary));
    // help is not in the table, so its line is written by hand with the same spacing.
    text += QStringLiteral(
        "  help     this text; 'help COMMAND' or 'COMMAND --help' for one "
        "command\n\n"
        "Exit status: 0 done or equal, 1 different or verify failed, 2 usage, "
        "3 file error, 4 port unusable, 5 no answer from the programmer, "
        "6 transfer failed, 7 production records unusable, 8 serial number programmed "
        "before, 9 a value refused as the editor refuses it, 10 the dashboard cannot listen on its "
        "address.\n");
    return text;
}

} // namespace

bool needsGuiApplication(const QString& command) {
    return command == QStringLiteral("report");
}

int run(const QStringList& arguments, Console& console) {
    if (arguments.isEmpty())
        return fail(console, kUsage, QStringLiteral("no command (see '%1 help')").arg(kProgram));
    const QString name = arguments.constFirst();
    if (name == QStringLiteral("help") || name == QStringLiteral("--help") ||
        name == QStringLiteral("-h")) {
        // "help read" re-runs as "read --help". "help help" becomes "--help --help" on the second
        // round and prints the overview, and an unknown name after help reaches the
        // unknown-command error below. With --help or -h, any further arguments are ignored.
        if (arguments.size() > 1 && name == QStringLiteral("help"))
            return run({arguments.at(1), QStringLiteral("--help")}, console);
        console.out << overview();
        console.out.flush();
        return kSuccess;
    }
    if (name == QStringLiteral("--version")) {
        console.out << versionLine(kProgram) << '\n';
        console.out.flush();
        return kSuccess;
    }
    // Matching is exact and case-sensitive; the handler gets the remaining arguments without the
    // name.
    for (const Subcommand& command : subcommands())
        if (name == QLatin1String(command.name))
            return command.run(arguments.mid(1), console);
    QStringList names;
    for (const Subcommand& command : subcommands())
        names << QString::fromLatin1(command.name);
    // Only the table's names are candidates, so help is never suggested; if nearestNames gave read
    // and dump, the message would end ", did you mean read or dump? (see 'kz904-cli help')".
    const QStringList near = nearestNames(name, names);
    const QString guess =
        near.isEmpty()
            ? QString()
            : QStringLiteral(", did you mean %1?").arg(near.join(QStringLiteral(" or ")));
    return fail(
        console, kUsage,
        QStringLiteral("unknown command '%1'%2 (see '%3 help')").arg(name, guess, kProgram));
}

} // namespace kz::cli
