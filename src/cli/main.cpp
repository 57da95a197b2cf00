#include "cli.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <memory>

#ifdef Q_OS_WIN
#include <io.h>
#define KZ904_ISATTY _isatty
#define KZ904_FILENO _fileno
#else
#include <sys/ioctl.h>
#include <unistd.h>
#define KZ904_ISATTY isatty
#define KZ904_FILENO fileno
#endif

namespace {

QtMessageHandler qtMessages = nullptr;

// Qt's platform start-up warns about the session it runs in (no XDG_RUNTIME_DIR when run as root
// or from cron), which tells a user of the command line nothing and would break the rule of one
// line per failure on the error stream. Its errors still show.
void withoutWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        qtMessages(type, context, text);
}

// Qt's SQL drivers warn on the error stream when a database server goes away (a dozen lines of
// "Unable to free statement", "QSqlQuery::exec: database not open"). The production records
// report every such failure themselves, in one line naming the records and the cause; the
// drivers' own words would only bury it. Every other warning passes.
bool fromTheSqlDrivers(const QString& text) {
    return text.startsWith(QLatin1String("QSqlQuery::")) ||
           text.startsWith(QLatin1String("QSqlDatabase")) ||
           text.startsWith(QLatin1String("QPSQL")) || text.startsWith(QLatin1String("QSQLITE")) ||
           text.startsWith(QLatin1String("Unable to free statement"));
}

void withoutDriverWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && fromTheSqlDrivers(text))
        return;
    qtMessages(type, context, text);
}

// Fills in the size of the terminal on the error stream, where the system tells it.
void takeTerminalSize(kz::cli::Console& console) {
#ifndef Q_OS_WIN
    winsize size{};
    if (ioctl(KZ904_FILENO(stderr), TIOCGWINSZ, &size) == 0) {
        console.errColumns = size.ws_col;
        console.errRows = size.ws_row;
    }
#else
    Q_UNUSED(console);
#endif
}

} // namespace

int main(int argc, char** argv) {
    std::unique_ptr<QCoreApplication> app;
    const QString command = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (kz::cli::needsGuiApplication(command)) {
        // The command opens no window: the offscreen platform gives it fonts without a display,
        // and without reaching for one that is named but cannot be reached (ssh without X).
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qtMessages = qInstallMessageHandler(withoutWarnings);
        app = std::make_unique<QGuiApplication>(argc, argv);
        qInstallMessageHandler(qtMessages);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    qtMessages = qInstallMessageHandler(withoutDriverWarnings);
    QCoreApplication::setApplicationName(QStringLiteral("kz904-cli"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    kz::cli::Console console{out, err, KZ904_ISATTY(KZ904_FILENO(stderr)) != 0};
    if (console.errIsTerminal)
        takeTerminalSize(console);
    return kz::cli::run(QCoreApplication::arguments().mid(1), console);
}
