#pragma once

#include "attempt_journal.h"
#include "cradle_model.h"

#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// Production records in memory for the link's tests: it keeps what the operations recorded, how
// many blocks the cradle had stored at each call (so a test sees that an attempt was recorded
// as begun before the first frame that writes), and fails or refuses where a test says so.
class RecordingJournal final : public kz::AttemptJournal {
public:
    struct Entry {
        kz::AttemptFacts facts;
        std::optional<kz::AttemptEnd> end; // none while begun and not finished
        bool begun = false;
        std::size_t blocksStoredAtBegin = 0;
        qint64 durationMs = -1;
        QString interruption; // why it was interrupted on purpose
    };

    // The cradle whose stored blocks are counted; none: not counted.
    std::function<std::size_t()> storedBlocks;

    bool readyFails = false;
    bool holderFails = false;
    std::optional<kz::EarlierAttempt> holder;
    kz::AttemptJournal::Begin beginAnswer = kz::AttemptJournal::Begin::Begun;
    std::optional<kz::EarlierAttempt> taker;
    bool finishFails = false;
    QString lastFinishReason;
    bool addFails = false;

    // Runs after each call is recorded in `calls`, with its name (to look at the operation at
    // that moment, or to act in the middle of it).
    std::function<void(const QString& call)> onCall;

    std::vector<Entry> entries;
    QStringList calls; // "ready", "holderOf:SERIAL", "begin", "finish", "add", "interrupt"

    bool ready() override {
        record("ready");
        return !readyFails;
    }
    Holder holderOf(const QString& serial) override {
        record("holderOf:" + serial);
        return Holder{holderFails, holderFails ? std::nullopt : holder};
    }
    Begin begin(const kz::AttemptFacts& facts, std::optional<kz::EarlierAttempt>* t) override {
        record("begin");
        if (beginAnswer == Begin::SerialTaken)
            *t = taker;
        if (beginAnswer != Begin::Begun)
            return beginAnswer;
        entries.push_back({facts, std::nullopt, true, storedBlocks ? storedBlocks() : 0, -1, {}});
        return Begin::Begun;
    }
    bool finish(kz::AttemptEnd end, qint64 durationMs, const QString& reason) override {
        lastFinishReason = reason;
        record("finish");
        if (finishFails || entries.empty())
            return false;
        entries.back().end = end;
        entries.back().durationMs = durationMs;
        return true;
    }
    bool add(const kz::AttemptFacts& facts, kz::AttemptEnd end, qint64 durationMs) override {
        record("add");
        if (addFails)
            return false;
        entries.push_back({facts, end, false, 0, durationMs, {}});
        return true;
    }
    bool interrupt(const kz::AttemptFacts& facts, const QString& reason,
                   qint64 durationMs) override {
        record("interrupt");
        if (entries.empty() || !entries.back().begun || entries.back().end)
            entries.push_back({facts, std::nullopt, false, 0, -1, {}});
        entries.back().end = kz::AttemptEnd::Interrupted;
        entries.back().durationMs = durationMs;
        entries.back().interruption = reason;
        return true;
    }
    QString errorString() const override {
        return QStringLiteral("records.sqlite: disk I/O error");
    }

private:
    void record(const QString& call) {
        calls << call;
        if (onCall)
            onCall(call);
    }
};
