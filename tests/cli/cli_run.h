#pragma once

#include "cli.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

// kz904-cli run in the test's process as main() runs it, with what it printed.
struct CliRun {
    int status;
    QString out;
    QString err;
};

inline CliRun runCli(const QStringList& arguments) {
    CliRun result{};
    QTextStream out(&result.out);
    QTextStream err(&result.err);
    kz::cli::Console console{out, err, false};
    result.status = kz::cli::run(arguments, console);
    return result;
}
