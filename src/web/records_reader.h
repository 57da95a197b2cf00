#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QThread>

#include <functional>
#include <optional>

namespace kz::records {
class RecordStore;
}

// The dashboard's one connection to the production records, read-only, on a thread of its own: a
// database that is slow to answer or gone (a server that does not answer takes seconds to give
// up) never holds up the pages and files the server hands out meanwhile. Questions are answered
// one after another, in the order they were asked.
namespace kz::web {

class RecordsReader final : public QObject {
    Q_OBJECT
public:
    struct Answer {
        std::optional<QByteArray> bytes; // what the question made of the records
        QString error;                   // why the records could not be read
        QDateTime unreachableSince;      // since when they cannot, UTC; invalid while they can
    };
    // Runs on the records' thread; nothing when the records failed it (the store's
    // errorString() then says why).
    using Question = std::function<std::optional<QByteArray>(records::RecordStore&)>;
    using Answered = std::function<void(const Answer&)>;

    // The records at `url` (as --database names them), opened when first asked, and again after
    // a failure, at most every `retryMs`.
    explicit RecordsReader(QString url, int retryMs = 5000, QObject* parent = nullptr);
    ~RecordsReader() override;

    // Asks `question`; `answered` runs on the thread of `context`, unless `context` is gone.
    void ask(Question question, QObject* context, Answered answered);

private:
    class Worker;
    QThread thread_;
    Worker* worker_;
};

} // namespace kz::web
