#pragma once

#include "record_store.h"

#include <QObject>
#include <QSemaphore>
#include <QString>
#include <QThread>

#include <atomic>
#include <memory>

// One download of attempts as CSV, the same lines `kz904-cli history --csv` writes (formula-safe
// fields), streamed: a thread of its own reads the attempts on a connection of its own as the
// database returns them and hands them on in pieces, never more than a few pieces ahead of what
// the browser has taken. A million attempts cost the memory of a few pieces, and the other pages
// are answered meanwhile. A download the records fail in the middle ends without the end of its
// answer, so that the browser reports it incomplete.
namespace kz::web {

class Reply;

class CsvDownload final : public QObject {
    Q_OBJECT
public:
    // Starts at once; the object deletes itself when the download has ended.
    CsvDownload(const QString& url, const records::HistoryFilter& filter, QString fileName,
                std::shared_ptr<Reply> reply, QObject* parent = nullptr);
    ~CsvDownload() override;

signals:
    void ended();

private:
    // On the download's thread.
    void read(const QString& url, const records::HistoryFilter& filter);
    // Waits until the browser has taken enough for one more piece; false when the download is
    // given up meanwhile.
    bool mayHandOn();

    // On the server's thread.
    void opened();
    void handOn(const QByteArray& piece);
    void finish(bool complete, const QString& error);
    // Lets the reader go on once the connection has taken most of what it was given.
    void drain();

    std::shared_ptr<Reply> reply_;
    QString fileName_;
    QThread* thread_ = nullptr;
    QSemaphore room_;
    int owed_ = 0; // pieces written whose room is not yet given back
    std::atomic<bool> givenUp_{false};
    bool begun_ = false;
};

} // namespace kz::web
