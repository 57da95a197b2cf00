#pragma once

#include "attempt_journal.h"
#include "record_store.h"

#include <QElapsedTimer>
#include <QTimer>

#include <functional>
#include <memory>

// The pager operations' attempts in the production records: the glue between what the
// operations know (the pager, the port) and a record store (the database), with the station,
// the operator and the tool version of this program. The store is opened at the first attempt
// and kept; one that could not be opened is tried again at the next.
namespace kz {

// The records' result for how an attempt ended.
records::AttemptResult recordedResultOf(AttemptEnd end);

class RecordedAttempts final : public AttemptJournal {
public:
    RecordedAttempts(QString databaseUrl, QString station, QString operatorName);
    ~RecordedAttempts() override;

    // The table file the configuration came from, asked at each attempt (empty: none). Its
    // SHA-256 is that of the file's bytes as read at the attempt, unless `sha256` names the
    // bytes the caller loaded once (a station programs every unit from one copy).
    void setTemplateSource(std::function<QString()> source, QString sha256 = {}) {
        templateSource_ = std::move(source);
        templateSha256_ = std::move(sha256);
    }

    bool ready() override;
    Holder holderOf(const QString& serial) override;
    Begin begin(const AttemptFacts& facts, std::optional<EarlierAttempt>* taker) override;
    bool finish(AttemptEnd end, qint64 durationMs, const QString& reason) override;
    bool add(const AttemptFacts& facts, AttemptEnd end, qint64 durationMs) override;
    bool interrupt(const AttemptFacts& facts, const QString& reason, qint64 durationMs) override;
    // Why the last attempt was interrupted on purpose; empty when it was not.
    QString interruption() const { return interruption_; }
    QString errorString() const override { return error_; }

    // How often a begun attempt shows that its station is alive while it writes.
    static constexpr int kHeartbeatMs = 2000;

private:
    records::Attempt rowOf(const AttemptFacts& facts) const;
    bool failed();
    void beat();

    QString url_;
    QString station_;
    QString operator_;
    std::function<QString()> templateSource_;
    QString templateSha256_;
    std::unique_ptr<records::RecordStore> store_;
    records::Attempt begun_;
    QElapsedTimer begunClock_;
    // Made in the thread of the first attempt, the thread the journal serves.
    std::unique_ptr<QTimer> heartbeat_;
    QString error_;
    QString interruption_;
};

} // namespace kz
