#pragma once

#include "record_store.h"
#include "scratch_database.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The cases every database the store supports must pass, run once per backend: each backend's
// test file instantiates them (sqlite_store_test.cpp, postgres_store_test.cpp).
class StoreCases : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        db_.emplace(GetParam());
        KZ_REQUIRE_DATABASE(*db_);
    }

    std::unique_ptr<kz::records::RecordStore> openStore() {
        QString error;
        auto store = kz::records::RecordStore::open(db_->url(), &error);
        EXPECT_TRUE(store) << qPrintable(error);
        return store;
    }

    std::optional<ScratchDatabase> db_;
};

// A finished attempt of `serial` with fixed values, for the cases that need rows of their own.
inline kz::records::Attempt sampleAttempt(const char* serial) {
    kz::records::Attempt a;
    a.time = QDateTime::fromString(QStringLiteral("2026-12-13T09:00:00.000Z"), Qt::ISODateWithMs);
    a.station = QStringLiteral("S1");
    a.serial = QString::fromLatin1(serial);
    a.result = kz::records::AttemptResult::Success;
    return a;
}

inline QDateTime utc(const char* text) {
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODateWithMs);
}

// A finished attempt with every field set.
inline kz::records::Attempt
attempt(const char* time, const QString& serial, const char* station = "S1",
        const char* operatorName = "ann",
        kz::records::AttemptResult result = kz::records::AttemptResult::Success) {
    kz::records::Attempt a;
    a.time = utc(time);
    a.station = QString::fromUtf8(station);
    a.port = QStringLiteral("/dev/ttyUSB0");
    a.operatorName = QString::fromUtf8(operatorName);
    a.kind = kz::records::AttemptKind::SerialRun;
    a.serial = serial;
    a.result = result;
    a.durationMs = 7400;
    a.firmware = QStringLiteral("1.2.1");
    a.configurationSha256 = QString(64, u'a');
    a.toolVersion = QStringLiteral("1.0.8");
    a.templateFile = QStringLiteral("fleet.tbl");
    return a;
}

// A day of a small line: five attempts, added out of time order.
inline std::map<char, kz::records::Attempt> addSampleDay(kz::records::RecordStore& store) {
    using kz::records::AttemptResult;
    std::map<char, kz::records::Attempt> added{
        {'a', attempt("2026-12-13T10:00:00.000Z", "A", "S1", "ann")},
        {'b', attempt("2026-12-12T23:59:59.999Z", "B", "S2", "bob", AttemptResult::WriteFail)},
        {'c', attempt("2026-12-13T10:00:00.001Z", "A", "S2", "ann", AttemptResult::VerifyFail)},
        {'d', attempt("2026-12-14T00:00:00.000Z", "A", "S1", "bob")},
        {'e', attempt("2026-12-13T12:00:00.000Z", "C", "S1", "ann")},
    };
    for (auto& [letter, a] : added)
        EXPECT_TRUE(store.add(a)) << letter << ": " << qPrintable(store.errorString());
    return added;
}

// The letters of addSampleDay() of the attempts found, in their order.
inline std::string letters(const std::vector<kz::records::Attempt>& found,
                           const std::map<char, kz::records::Attempt>& added) {
    std::string text;
    for (const kz::records::Attempt& a : found)
        for (const auto& [letter, known] : added)
            if (known.id == a.id)
                text += letter;
    return text;
}

// Several processes claim the same serial numbers at the same moment.
class ClaimRace : public StoreCases {};

inline std::string backendTestName(const ::testing::TestParamInfo<Backend>& info) {
    return backendName(info.param);
}
