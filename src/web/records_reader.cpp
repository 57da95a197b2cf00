#include "records_reader.h"

#include "record_store.h"
#include "store_access.h"

#include <QElapsedTimer>
#include <QPointer>

#include <memory>

namespace kz::web {

// Lives on the records' thread and owns the store there: a store belongs to the thread that
// opened it.
class RecordsReader::Worker final : public QObject {
public:
    Worker(QString url, int retryMs) : url_(std::move(url)), retryMs_(retryMs) {}

    Answer run(const Question& question) {
        Answer answer;
        if (store() && (answer.bytes = question(*store_))) {
            unreachableSince_ = QDateTime();
            return answer;
        }
        if (store_) {
            // The connection is made anew for the next question: a file replaced, a server
            // restarted, a network that was down.
            error_ = store_->errorString();
            store_.reset();
            opened_.start();
        }
        if (!unreachableSince_.isValid())
            unreachableSince_ = QDateTime::currentDateTimeUtc();
        answer.error = error_;
        answer.unreachableSince = unreachableSince_;
        return answer;
    }

private:
    records::RecordStore* store() {
        if (store_)
            return store_.get();
        // A database that just failed is not asked again at once: every page's next question
        // would otherwise wait for another connection attempt to time out.
        if (opened_.isValid() && !opened_.hasExpired(retryMs_))
            return nullptr;
        opened_.start();
        store_ = records::RecordStore::open(url_, &error_, records::StoreAccess::ReadOnly);
        return store_.get();
    }

    QString url_;
    int retryMs_;
    std::unique_ptr<records::RecordStore> store_;
    QElapsedTimer opened_;
    QString error_;
    QDateTime unreachableSince_;
};

RecordsReader::RecordsReader(QString url, int retryMs, QObject* parent)
    : QObject(parent), worker_(new Worker(std::move(url), retryMs)) {
    thread_.setObjectName(QStringLiteral("records"));
    worker_->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
    thread_.start();
}

RecordsReader::~RecordsReader() {
    thread_.quit();
    thread_.wait();
}

void RecordsReader::ask(Question question, QObject* context, Answered answered) {
    // The answer goes back by way of this object, which outlives the records' thread, and only
    // there, on the asker's thread, is `context` looked at.
    QMetaObject::invokeMethod(
        worker_,
        [this, question = std::move(question), context = QPointer<QObject>(context),
         answered = std::move(answered)] {
            const Answer answer = worker_->run(question);
            QMetaObject::invokeMethod(this, [context, answered, answer] {
                if (context)
                    answered(answer);
            });
        },
        Qt::QueuedConnection);
}

} // namespace kz::web
