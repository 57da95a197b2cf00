#pragma once

#include "record_store.h"
#include "scratch_database.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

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

// Several processes claim the same serial numbers at the same moment.
class ClaimRace : public StoreCases {};

inline std::string backendTestName(const ::testing::TestParamInfo<Backend>& info) {
    return backendName(info.param);
}
