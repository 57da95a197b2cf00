// An unfinished attempt and its serial number: signs of life, rework that never takes over an
// attempt that may still be writing, and the recorded release of one a stopped station left.
#include "record_printers.h"
#include "store_cases.h"

using kz::records::Attempt;
using kz::records::AttemptKind;
using kz::records::AttemptResult;
using kz::records::RecordStore;

namespace {

const QString kSerial = QStringLiteral("948GH3d0012001");

// The station of `id` beat last `seconds` ago, as the database's clock has it.
bool silentFor(ScratchDatabase& db, qint64 id, int seconds) {
    return db.exec(QStringLiteral("UPDATE attempts SET alive_ms = alive_ms - ? WHERE id = ?"),
                   {qint64(seconds) * 1000, id});
}

// A supervisor's release of kSerial.
Attempt release(const char* reason) {
    Attempt r;
    r.serial = kSerial;
    r.station = QStringLiteral("S9");
    r.operatorName = QStringLiteral("supervisor");
    r.toolVersion = QStringLiteral("1.0.8");
    r.reason = QString::fromUtf8(reason);
    return r;
}

TEST_P(StoreCases, AnUnfinishedAttemptIsReleasedOnlyOnceItsStationIsSilent) {
    auto store = openStore();
    ASSERT_TRUE(store);
    Attempt begun = attempt("2026-12-13T08:00:00.000Z", kSerial);
    ASSERT_EQ(store->begin(begun, {true, 0}), RecordStore::Begin::Begun);

    // A rework never takes over an attempt that has not ended, even one it names.
    Attempt rework = attempt("2026-12-13T08:00:05.000Z", kSerial, "S2");
    rework.rework = true;
    EXPECT_EQ(store->begin(rework, {true, begun.id}), RecordStore::Begin::SerialTaken);

    Attempt early = release("station 1 lost power");
    RecordStore::Release refused = store->release(early);
    EXPECT_EQ(refused.kind, RecordStore::Release::Alive);
    EXPECT_EQ(refused.holder.id, begun.id);
    EXPECT_LT(refused.silentMs, kz::records::kAliveWindowMs);
    EXPECT_EQ(early.id, 0);

    // Its station beats, then stops (a crash): 31 s without a sign of life.
    ASSERT_TRUE(store->heartbeat(begun.id, 2500));
    ASSERT_TRUE(silentFor(*db_, begun.id, 31));
    Attempt late = release("station 1 lost power");
    const RecordStore::Release released = store->release(late);
    ASSERT_EQ(released.kind, RecordStore::Release::Released) << qPrintable(store->errorString());
    EXPECT_GE(released.silentMs, 31000);
    EXPECT_NE(late.id, 0);

    const auto rows = store->history({kSerial, {}, {}, {}});
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    const Attempt& stopped = rows->at(0);
    EXPECT_EQ(stopped.result, AttemptResult::Interrupted) << "the stopped attempt stays as it was";
    EXPECT_EQ(stopped.durationMs, 2500) << "its duration up to its last sign of life";
    const Attempt& act = rows->at(1);
    EXPECT_EQ(act.kind, AttemptKind::Release);
    EXPECT_EQ(act.result, AttemptResult::Released);
    EXPECT_EQ(act.replaces, begun.id);
    EXPECT_EQ(act.reason, "station 1 lost power");
    EXPECT_EQ(act.station, "S9");
    EXPECT_EQ(act.operatorName, "supervisor");
    EXPECT_FALSE(store->claimHolder(kSerial)) << "the number is free";

    Attempt again = attempt("2026-12-13T08:10:00.000Z", kSerial, "S2");
    EXPECT_EQ(store->begin(again, {true, 0}), RecordStore::Begin::Begun);
}

TEST_P(StoreCases, OnlyAnUnfinishedAttemptIsReleased) {
    auto store = openStore();
    ASSERT_TRUE(store);
    Attempt free = release("checked");
    EXPECT_EQ(store->release(free).kind, RecordStore::Release::Free);

    Attempt programmed = attempt("2026-12-13T08:00:00.000Z", kSerial);
    ASSERT_EQ(store->begin(programmed, {true, 0}), RecordStore::Begin::Begun);
    programmed.result = AttemptResult::Success;
    ASSERT_TRUE(store->finish(programmed));
    Attempt r = release("checked");
    const RecordStore::Release ended = store->release(r);
    EXPECT_EQ(ended.kind, RecordStore::Release::Ended);
    EXPECT_EQ(ended.holder.id, programmed.id);
    EXPECT_EQ(store->history({kSerial, {}, {}, {}})->size(), 1u) << "a refusal records nothing";

    // A programmed unit is reworked on purpose instead, and the rework names what it replaced.
    Attempt rework = attempt("2026-12-13T09:00:00.000Z", kSerial, "S2");
    rework.rework = true;
    ASSERT_EQ(store->begin(rework, {true, programmed.id}), RecordStore::Begin::Begun);
    EXPECT_EQ(store->claimHolder(kSerial)->replaces, programmed.id);
}

// A unit stopped on purpose while it wrote (a second signal) keeps its number, since its pager
// may hold it; it shows no more sign of life, so it can be released at once.
TEST_P(StoreCases, AnAttemptStoppedWhileWritingKeepsItsNumberUntilReleased) {
    auto store = openStore();
    ASSERT_TRUE(store);
    Attempt begun = attempt("2026-12-13T08:00:00.000Z", kSerial);
    ASSERT_EQ(store->begin(begun, {true, 0}), RecordStore::Begin::Begun);
    begun.result = AttemptResult::Interrupted;
    begun.durationMs = 1234;
    begun.reason = QStringLiteral("stopped by a second signal");
    ASSERT_TRUE(store->finish(begun)) << qPrintable(store->errorString());
    const auto holder = store->claimHolder(kSerial);
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->id, begun.id);
    EXPECT_EQ(holder->reason, "stopped by a second signal");
    EXPECT_EQ(holder->durationMs, 1234);
    Attempt r = release("pager checked");
    EXPECT_EQ(store->release(r).kind, RecordStore::Release::Released);
}

} // namespace
