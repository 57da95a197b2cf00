#pragma once

// kz904-cli program run in the test's process against several simulated cradles, each with an
// operator who puts a new pager in once one got its serial number: the program's output, the
// production records and the day's log, as the tests of `program` read them.
#include "cli_fixture.h"
#include "record_store.h"

#include <QDate>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <map>
#include <vector>

class CliProgram : public CliPager {
protected:
    // Cradles whose operator puts a new pager in once one got its serial number; each pager
    // has a firmware version of its own, so that its header can be told apart.
    void startCradles(int count, const std::vector<kz::sim::CradleFaults>& faults = {},
                      const std::map<int, TPagerImage>& memories = {}) {
        for (int i = 0; i < count; ++i) {
            TPagerImage memory = kz::sim::defaultCradleMemory();
            kz::sim::setFirmware(memory, 2, 2, i);
            if (const auto own = memories.find(i); own != memories.end())
                memory = own->second;
            memory.storeImageSum();
            auto cradle = std::make_unique<kz::sim::PtyCradle>(memory);
            kz::sim::CradleFaults f = static_cast<std::size_t>(i) < faults.size()
                                          ? faults[static_cast<std::size_t>(i)]
                                          : kz::sim::CradleFaults{};
            f.newPagerAfterProgramming = true;
            cradle->model().setFaults(f);
            ASSERT_TRUE(cradle->start()) << cradle->errorString().toStdString();
            cradles.push_back(std::move(cradle));
        }
    }
    QStringList ports() const {
        QStringList arguments;
        for (const auto& cradle : cradles)
            arguments << "-p" << cradle->portPath();
        return arguments;
    }
    // The template: the built-in configuration with a change of its own.
    TPagerImage writeTemplate() {
        TPagerImage image = kz::sim::defaultCradleMemory();
        image.setByte(PagerField::rfDelay, 40);
        writeFile("fleet.tbl", bytesOf(image));
        return image;
    }
    // The pagers' JSON lines, by serial number.
    std::map<QString, QJsonObject> outcomes() const {
        std::map<QString, QJsonObject> bySerial;
        for (const QString& line : outText.split('\n', Qt::SkipEmptyParts)) {
            const QJsonObject object = QJsonDocument::fromJson(line.toUtf8()).object();
            bySerial[object["serial"].toString() + "/" + object["port"].toString()] = object;
        }
        return bySerial;
    }
    QStringList results() const {
        QStringList words;
        for (const QString& line : outText.split('\n', Qt::SkipEmptyParts))
            words << QJsonDocument::fromJson(line.toUtf8()).object()["result"].toString();
        words.sort();
        return words;
    }
    std::vector<kz::records::Attempt> records() const {
        QString error;
        const auto store = kz::records::RecordStore::open(path("production.sqlite"), &error);
        EXPECT_TRUE(store) << error.toStdString();
        return store ? store->history({}).value_or(std::vector<kz::records::Attempt>{})
                     : std::vector<kz::records::Attempt>{};
    }
    QStringList logLines() const {
        const QString name = QDate::currentDate().toString("yyyy-MM-dd") + ".log";
        return QString::fromLatin1(readFile(name)).split("\r\n", Qt::SkipEmptyParts);
    }
    int requestsToAll() const {
        int requests = 0;
        for (const auto& cradle : cradles)
            requests += cradle->model().requestCount();
        return requests;
    }

    std::vector<std::unique_ptr<kz::sim::PtyCradle>> cradles;
};
