#pragma once

// kz904-cli run in the test's process exactly as main() runs it, in a folder of the test's own,
// against the simulated cradle on a real pseudo-terminal.
#include "cli.h"
#include "cradle_memory.h"
#include "exit_status.h"
#include "pager_fields.h"
#include "pty_cradle.h"
#include "qstring_printer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <memory>

using kz::TPagerImage;
namespace cli = kz::cli;

inline QByteArray bytesOf(const TPagerImage& image) {
    return {reinterpret_cast<const char*>(image.data()), TPagerImage::kSize};
}

// A pager that differs from the built-in configuration: a serial number, another firmware and
// some settings of its own, with a correct image sum.
inline TPagerImage programmedPager() {
    TPagerImage memory = kz::sim::defaultCradleMemory();
    kz::sim::setFirmware(memory, 1, 2, 0);
    kz::sim::setSerialNumber(memory, QStringLiteral("948GH3d0012001"));
    memory.setByte(PagerField::rfDelay, 50);
    memory.setWord16(PagerField::f1CallTones + 4, 10000);
    memory.storeImageSum();
    return memory;
}

class CliPager : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        previousDirectory = QDir::currentPath();
        // errtbl.tbl goes to the directory the program runs in.
        QDir::setCurrent(dir.path());
    }
    void TearDown() override { QDir::setCurrent(previousDirectory); }

    void startCradle(const TPagerImage& memory, const kz::sim::CradleFaults& faults = {}) {
        cradle = std::make_unique<kz::sim::PtyCradle>(memory);
        cradle->model().setFaults(faults);
        ASSERT_TRUE(cradle->start()) << cradle->errorString().toStdString();
    }

    int run(QStringList arguments, bool terminal = false) {
        outText.clear();
        errText.clear();
        QTextStream out(&outText);
        QTextStream err(&errText);
        cli::Console console{out, err, terminal};
        return cli::run(arguments, console);
    }
    // The arguments that reach the cradle.
    QStringList port() const { return {QStringLiteral("-p"), cradle->portPath()}; }

    QString path(const QString& name) const { return dir.filePath(name); }
    void writeFile(const QString& name, const QByteArray& bytes) const {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray readFile(const QString& name) const {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    QString previousDirectory;
    std::unique_ptr<kz::sim::PtyCradle> cradle;
    QString outText;
    QString errText;
};
