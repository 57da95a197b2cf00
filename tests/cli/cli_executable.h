#pragma once

// kz904-cli run as a program of its own (the KZ904_CLI the build names), as a script runs it.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

struct Finished {
    int status;
    QString out;
    QString err;
};

// Runs the program in `directory` with `environment`, or the test's own when that is empty.
inline Finished runExecutable(const QStringList& arguments, const QString& directory,
                              const QProcessEnvironment& environment = {}) {
    QProcess process;
    if (!environment.isEmpty())
        process.setProcessEnvironment(environment);
    process.setWorkingDirectory(directory);
    process.start(QStringLiteral(KZ904_CLI), arguments);
    EXPECT_TRUE(process.waitForFinished(30000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}
