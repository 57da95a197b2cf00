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
    if (!connection.open(&reason) || !prepareSchema(connection, &reason) ||
        !connection.configure(&reason)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(store->d_->name, reason);
        return nullptr;
    }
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

// The id of the attempt that holds `serial`: 0 when none does, nothing on a failure.
std::optional<qint64> holderId(StoreConnection& connection, const QString& serial,
                               QString* reason) {
    QSqlQuery* query = connection.run(
        QStringLiteral("SELECT id FROM attempts WHERE claim = ?"),
        [&](QSqlQuery& q) { q.bindValue(0, serial); }, reason);
    if (!query)
        return std::nullopt;
    const qint64 id = query->next() ? query->value(0).toLongLong() : 0;
    query->finish();
    return id;
}

// Inserts `attempt` in the open transaction; sets its id.
bool insertAttempt(StoreConnection& connection, Attempt& attempt, bool claim, QString* reason) {
    QSqlQuery* query = connection.run(
        kInsertAttempt, [&](QSqlQuery& q) { bindAttempt(q, attempt, claim); }, reason);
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
    if (!connection.beginWrite(&reason)) {
        d_->fail(what, reason);
        return Begin::Failed;
    }
    if (claim.claim) {
        const auto holder = holderId(connection, attempt.serial, &reason);
        if (!holder) {
            connection.rollback();
            d_->fail(what, reason);
            return Begin::Failed;
        }
        if (*holder != 0 && *holder != claim.replacing) {
            connection.rollback();
            return Begin::SerialTaken;
        }
        if (*holder != 0) {
            QSqlQuery* release = connection.run(
                QStringLiteral("UPDATE attempts SET claim = NULL WHERE id = ?"),
                [&](QSqlQuery& q) { q.bindValue(0, *holder); }, &reason);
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
    if (!insertAttempt(connection, stored, claim.claim, &reason)) {
        connection.rollback();
        // The unique index on the claim turns away the second of two stations that both found
        // the serial number free at the same moment: that is a taken serial number, not a
        // failure of the database.
        QString ignored;
        if (claim.claim) {
            const auto holder = holderId(connection, attempt.serial, &ignored);
            if (holder && *holder != 0 && *holder != claim.replacing)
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
    return Begin::Begun;
}

bool RecordStore::finish(const Attempt& attempt) {
    const QString what = QStringLiteral("cannot record the end of attempt %1").arg(attempt.id);
    StoreConnection& connection = *d_->connection;
    QString reason;
    if (!connection.beginWrite(&reason)) {
        d_->fail(what, reason);
        return false;
    }
    // An attempt that did not succeed never programmed the serial number: it is free again.
    const QString sql =
        attempt.result == AttemptResult::Success
            ? QStringLiteral("UPDATE attempts SET result = ?, duration_ms = ? WHERE id = ?")
            : QStringLiteral(
                  "UPDATE attempts SET result = ?, duration_ms = ?, claim = NULL WHERE id = ?");
    QSqlQuery* update = connection.run(
        sql,
        [&](QSqlQuery& q) {
            q.bindValue(0, resultName(attempt.result));
            q.bindValue(1, attempt.durationMs);
            q.bindValue(2, attempt.id);
        },
        &reason);
    if (!update) {
        connection.rollback();
        d_->fail(what, reason);
        return false;
    }
    if (update->numRowsAffected() != 1) {
        connection.rollback();
        d_->fail(what, QStringLiteral("the records hold no such attempt"));
        return false;
    }
    if (!connection.commit(&reason)) {
        d_->fail(what, reason);
        return false;
    }
    return true;
}

bool RecordStore::add(Attempt& attempt) {
    const QString what = QStringLiteral("cannot store the attempt");
    StoreConnection& connection = *d_->connection;
    QString reason;
    if (!connection.beginWrite(&reason)) {
        d_->fail(what, reason);
        return false;
    }
    stampTime(attempt);
    Attempt stored = attempt;
    if (!insertAttempt(connection, stored, false, &reason)) {
        connection.rollback();
        d_->fail(what, reason);
        return false;
    }
    if (!connection.commit(&reason)) {
        d_->fail(what, reason);
        return false;
    }
    attempt.id = stored.id;
    return true;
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
