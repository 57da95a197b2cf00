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

// Several processes claim the same serial numbers at the same moment.
class ClaimRace : public StoreCases {};

inline std::string backendTestName(const ::testing::TestParamInfo<Backend>& info) {
    return backendName(info.param);
}
