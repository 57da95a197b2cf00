#include "record_store.h"

#include "attempt_rows.h"
#include "schema.h"
#include "store_connection.h"
#include "store_url.h"

#include <QSqlQuery>
#include <QVariant>

namespace kz::records {

struct RecordStore::Private {
    std::unique_ptr<StoreConnection> connection;
    QString name;
    QString error;

    // Notes a failure of `what` ("cannot store the attempt") for errorString().
    void fail(const QString& what, const QString& reason) {
        error = QStringLiteral("%1: %2: %3").arg(name, what, reason);
    }
};

RecordStore::RecordStore() : d_(std::make_unique<Private>()) {}

RecordStore::~RecordStore() = default;

std::unique_ptr<RecordStore> RecordStore::open(const QString& url, QString* error,
                                               StoreAccess access) {
    QString reason;
    const auto location = parseStoreUrl(url, &reason);
    if (!location) {
        if (error)
            *error = reason;
        return nullptr;
    }
    std::unique_ptr<RecordStore> store(new RecordStore);
    store->d_->name = location->displayName();
    store->d_->connection = std::make_unique<StoreConnection>(*location, access);
    StoreConnection& connection = *store->d_->connection;
    std::optional<qint64> identity;
    if (!connection.open(&reason) || !prepareSchema(connection, &reason) ||
        !connection.configure(&reason) || !(identity = identityOf(connection, &reason))) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(store->d_->name, reason);
        return nullptr;
    }
    connection.rememberIdentity(*identity);
    return store;
}

QString RecordStore::name() const {
    return d_->name;
}

QString RecordStore::errorString() const {
    return d_->error;
}

namespace {

// An attempt without a time began now.
void stampTime(Attempt& attempt) {
    if (!attempt.time.isValid())
        attempt.time = QDateTime::currentDateTimeUtc();
}

// The attempt that holds a serial number: its id (0 when none does) and whether it ended.
struct Holding {
    qint64 id = 0;
    bool ended = false;
};

// Who holds `serial`; nothing on a failure.
std::optional<Holding> holding(StoreConnection& connection, const QString& serial,
                               QString* reason) {
    QSqlQuery* query = connection.run(
        QStringLiteral("SELECT id, result FROM attempts WHERE claim = ?"),
        [&](QSqlQuery& q) { q.bindValue(0, serial); }, reason);
    if (!query)
        return std::nullopt;
    Holding holder;
    if (query->next()) {
        holder.id = query->value(0).toLongLong();
        holder.ended = query->value(1).toString() != resultName(AttemptResult::Interrupted);
    }
    query->finish();
    return holder;
}

// Inserts `attempt` in the open transaction; sets its id. An attempt that begins (`alive`) gets
// its first sign of life.
bool insertAttempt(StoreConnection& connection, Attempt& attempt, bool claim, bool alive,
                   QString* reason) {
    QSqlQuery* query = connection.run(
        kInsertAttempt.arg(alive ? connection.nowMs() : QStringLiteral("NULL")),
        [&](QSqlQuery& q) { bindAttempt(q, attempt, claim); }, reason);
    if (!query)
        return false;
    const bool returned = query->next();
    const qint64 id = returned ? query->value(0).toLongLong() : 0;
    query->finish();
    if (!returned) {
        *reason = QStringLiteral("the database returned no id for the new row");
        return false;
    }
    attempt.id = id;
    return true;
}

} // namespace

RecordStore::Begin RecordStore::begin(Attempt& attempt, SerialClaim claim) {
    const QString what = QStringLiteral("cannot record the start of the attempt");
    if (claim.claim && attempt.serial.isEmpty()) {
        d_->fail(what, QStringLiteral("an attempt without a serial number cannot claim one"));
        return Begin::Failed;
    }
    StoreConnection& connection = *d_->connection;
    QString reason;
    if (!connection.stillAtItsPath(&reason) || !connection.beginWrite(&reason)) {
        d_->fail(what, reason);
        return Begin::Failed;
    }
    if (claim.claim) {
        const auto holder = holding(connection, attempt.serial, &reason);
        if (!holder) {
            connection.rollback();
            d_->fail(what, reason);
            return Begin::Failed;
        }
        // A rework takes the number over only from an attempt that ended: one that is
        // unfinished may still be writing its pager at another station, and only a recorded
        // release frees its number.
        if (holder->id != 0 && (holder->id != claim.replacing || !holder->ended)) {
            connection.rollback();
            return Begin::SerialTaken;
        }
        if (holder->id != 0) {
            QSqlQuery* release = connection.run(
                QStringLiteral("UPDATE attempts SET claim = NULL WHERE id = ?"),
                [&](QSqlQuery& q) { q.bindValue(0, holder->id); }, &reason);
            if (!release) {
                connection.rollback();
                d_->fail(what, reason);
                return Begin::Failed;
            }
        }
    }
    stampTime(attempt);
    Attempt stored = attempt;
    stored.result = AttemptResult::Interrupted;
    stored.replaces = claim.claim ? claim.replacing : 0;
    if (!insertAttempt(connection, stored, claim.claim, true, &reason)) {
        connection.rollback();
        // The unique index on the claim turns away the second of two stations that both found
        // the serial number free at the same moment: that is a taken serial number, not a
        // failure of the database.
        QString ignored;
        if (claim.claim) {
            const auto holder = holding(connection, attempt.serial, &ignored);
            if (holder && holder->id != 0 && holder->id != claim.replacing)
                return Begin::SerialTaken;
        }
        d_->fail(what, reason);
        return Begin::Failed;
    }
    if (!connection.commit(&reason)) {
        d_->fail(what, reason);
        return Begin::Failed;
    }
    attempt.id = stored.id;
    attempt.result = AttemptResult::Interrupted;
    attempt.replaces = stored.replaces;
    return Begin::Begun;
}

bool RecordStore::finish(const Attempt& attempt) {
    const QString what = QStringLiteral("cannot record the end of attempt %1").arg(attempt.id);
    StoreConnection& connection = *d_->connection;
    QString reason;
    if (!connection.stillAtItsPath(&reason) || !connection.beginWrite(&reason)) {
        d_->fail(what, reason);
        return false;
    }
    // A failed attempt never programmed the serial number: it is free again. A programmed one
    // keeps it, and so does one stopped while it wrote: its pager may hold the number, and only
    // a recorded release frees it. Either way the attempt shows no more sign of life.
    const bool keepsClaim =
        attempt.result == AttemptResult::Success || attempt.result == AttemptResult::Interrupted;
    const QString sql =
        QStringLiteral("UPDATE attempts SET result = ?, duration_ms = ?, reason = ?, "
                       "alive_ms = NULL%1 WHERE id = ? AND result = ?")
            .arg(keepsClaim ? QString() : QStringLiteral(", claim = NULL"));
    QSqlQuery* update = connection.run(
        sql,
        [&](QSqlQuery& q) {
            q.bindValue(0, resultName(attempt.result));
            q.bindValue(1, attempt.durationMs);
            q.bindValue(2, attempt.reason.isNull() ? QStringLiteral("") : attempt.reason);
            q.bindValue(3, attempt.id);
            q.bindValue(4, resultName(AttemptResult::Interrupted));
        },
        &reason);
    if (!update) {
        connection.rollback();
        d_->fail(what, reason);
        return false;
    }
    if (update->numRowsAffected() != 1) {
        connection.rollback();
        d_->fail(what, QStringLiteral("the records hold no such unfinished attempt"));
        return false;
    }
    if (!connection.commit(&reason) || !connection.stillAtItsPath(&reason)) {
        d_->fail(what, reason);
        return false;
    }
    return true;
}

bool RecordStore::add(Attempt& attempt) {
    const QString what = QStringLiteral("cannot store the attempt");
    StoreConnection& connection = *d_->connection;
    QString reason;
    if (!connection.stillAtItsPath(&reason) || !connection.beginWrite(&reason)) {
        d_->fail(what, reason);
        return false;
    }
    stampTime(attempt);
    Attempt stored = attempt;
    if (!insertAttempt(connection, stored, false, false, &reason)) {
        connection.rollback();
        d_->fail(what, reason);
        return false;
    }
    if (!connection.commit(&reason) || !connection.stillAtItsPath(&reason)) {
        d_->fail(what, reason);
        return false;
    }
    attempt.id = stored.id;
    return true;
}

bool RecordStore::heartbeat(qint64 id, qint64 durationMs) {
    // One statement, committed on its own: a sign of life never waits for a transaction.
    QString reason;
    QSqlQuery* update = d_->connection->run(
        QStringLiteral("UPDATE attempts SET alive_ms = %1, duration_ms = ? WHERE id = ? AND "
                       "alive_ms IS NOT NULL")
            .arg(d_->connection->nowMs()),
        [&](QSqlQuery& q) {
            q.bindValue(0, durationMs);
            q.bindValue(1, id);
        },
        &reason);
    if (!update) {
        d_->fail(QStringLiteral("cannot record that attempt %1 goes on").arg(id), reason);
        return false;
    }
    update->finish();
    return true;
}

RecordStore::Release RecordStore::release(Attempt& release, qint64 aliveWindowMs) {
    const QString what = QStringLiteral("cannot release Serial No. %1").arg(release.serial);
    StoreConnection& connection = *d_->connection;
    Release outcome;
    QString reason;
    if (!connection.stillAtItsPath(&reason) || !connection.beginWrite(&reason)) {
        d_->fail(what, reason);
        outcome.kind = Release::Failed;
        return outcome;
    }
    const auto failed = [&](const QString& why) {
        connection.rollback();
        d_->fail(what, why);
        outcome.kind = Release::Failed;
        return outcome;
    };
    QSqlQuery* query = connection.run(
        QStringLiteral("SELECT %1, alive_ms, %2 FROM attempts WHERE claim = ?")
            .arg(kAttemptColumns, connection.nowMs()),
        [&](QSqlQuery& q) { q.bindValue(0, release.serial); }, &reason);
    if (!query)
        return failed(reason);
    if (!query->next()) {
        query->finish();
        connection.rollback();
        outcome.kind = Release::Free;
        return outcome;
    }
    const auto holder = attemptFromRow(*query, &reason);
    const int aliveColumn = kAttemptColumns.count(u',') + 1;
    const QVariant alive = query->value(aliveColumn);
    const qint64 now = query->value(aliveColumn + 1).toLongLong();
    query->finish();
    if (!holder)
        return failed(reason);
    outcome.holder = *holder;
    if (holder->result != AttemptResult::Interrupted) {
        connection.rollback();
        outcome.kind = Release::Ended;
        return outcome;
    }
    if (!alive.isNull()) {
        outcome.silentMs = now - alive.toLongLong();
        if (outcome.silentMs < aliveWindowMs) {
            connection.rollback();
            outcome.kind = Release::Alive;
            return outcome;
        }
    }
    QSqlQuery* free = connection.run(
        QStringLiteral("UPDATE attempts SET claim = NULL, alive_ms = NULL WHERE id = ?"),
        [&](QSqlQuery& q) { q.bindValue(0, holder->id); }, &reason);
    if (!free)
        return failed(reason);
    free->finish();
    stampTime(release);
    release.kind = AttemptKind::Release;
    release.result = AttemptResult::Released;
    release.replaces = holder->id;
    Attempt stored = release;
    if (!insertAttempt(connection, stored, false, false, &reason))
        return failed(reason);
    if (!connection.commit(&reason) || !connection.stillAtItsPath(&reason)) {
        d_->fail(what, reason);
        outcome.kind = Release::Failed;
        return outcome;
    }
    release.id = stored.id;
    outcome.kind = Release::Released;
    return outcome;
}

std::optional<Attempt> RecordStore::claimHolder(const QString& serial, bool* failed) {
    if (failed)
        *failed = true;
    const QString what = QStringLiteral("cannot look up who holds the serial number");
    QString reason;
    QSqlQuery* query = d_->connection->run(
        QStringLiteral("SELECT %1 FROM attempts WHERE claim = ?").arg(kAttemptColumns),
        [&](QSqlQuery& q) { q.bindValue(0, serial); }, &reason);
    if (!query) {
        d_->fail(what, reason);
        return std::nullopt;
    }
    std::optional<Attempt> holder;
    if (query->next()) {
        holder = attemptFromRow(*query, &reason);
        if (!holder) {
            query->finish();
            d_->fail(what, reason);
            return std::nullopt;
        }
    }
    query->finish();
    if (failed)
        *failed = false;
    return holder;
}

StoreConnection& RecordStore::connection() {
    return *d_->connection;
}

void RecordStore::fail(const QString& what, const QString& reason) {
    d_->fail(what, reason);
}

} // namespace kz::records
