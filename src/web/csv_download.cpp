/*
 * Streams a range of attempts as a CSV reply while a thread of its own reads the database. read
 * opens the store read-only and has the server's thread send the answer's head (opened). It then
 * writes attempts through a HistoryWriter into a QBuffer and posts each piece of about 64 KiB to
 * handOn. room_ starts with four permits. The reader takes one per piece in mayHandOn, and drain
 * gives them back once the socket holds less than 256 KiB unsent. givenUp_ is shared by both
 * threads; a disconnect, destruction or a stall sets it and releases permits so the reader stops.
 */
#include "csv_download.h"

#include "http_reply.h"
#include "records_text.h"
#include "store_access.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QTextStream>

namespace kz::web {

namespace {

constexpr qint64 kPieceBytes = 64 * 1024;
// With four permits and pieces of 64 KiB, the reader runs at most about 256 KiB ahead of the last
// drain.
constexpr int kPiecesAhead = 4;
// The bytes the connection may hold unsent before the reader waits.
constexpr qint64 kUnsentBytes = 256 * 1024;
// A browser that takes nothing for this long has gone: the download is given up.
constexpr int kStalledMs = 60000;

} // namespace

CsvDownload::CsvDownload(const QString& url, const records::HistoryFilter& filter, QString fileName,
                         std::shared_ptr<Reply> reply, QObject* parent)
    : QObject(parent), reply_(std::move(reply)), fileName_(std::move(fileName)),
      room_(kPiecesAhead) {
    if (QTcpSocket* socket = reply_->socket()) {
        connect(socket, &QTcpSocket::bytesWritten, this, &CsvDownload::drain);
        connect(socket, &QTcpSocket::disconnected, this, [this] {
            givenUp_ = true;
            // Releasing every permit wakes a reader waiting in mayHandOn, so it sees givenUp_ at
            // once.
            room_.release(kPiecesAhead);
        });
    }
    thread_ = QThread::create([this, url, filter] { read(url, filter); });
    thread_->setObjectName(QStringLiteral("csv download"));
    thread_->start();
}

CsvDownload::~CsvDownload() {
    givenUp_ = true;
    room_.release(kPiecesAhead);
    // The thread uses this object's members, so it must have returned before they go.
    thread_->wait();
    delete thread_;
}

bool CsvDownload::mayHandOn() {
    // The deadline is set anew for each piece, so the 60 s count the time without progress, not
    // the whole download.
    const QDeadlineTimer stalled(kStalledMs);
    while (!givenUp_) {
        if (room_.tryAcquire(1, 100))
            return !givenUp_;
        if (stalled.hasExpired())
            givenUp_ = true;
    }
    return false;
}

void CsvDownload::read(const QString& url, const records::HistoryFilter& filter) {
    QString error;
    const auto store = records::RecordStore::open(url, &error, records::StoreAccess::ReadOnly);
    if (!store) {
        QMetaObject::invokeMethod(this, [this, error] { finish(false, error); });
        return;
    }
    // The head is sent only after the store opened, so a failure to open can still be answered
    // with a 503 and its reason.
    QMetaObject::invokeMethod(this, [this] { opened(); });
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QTextStream out(&buffer);
    records::HistoryWriter writer(out, records::HistoryFormat::Csv);
    const auto handOnBuffer = [&] {
        out.flush();
        if (buffer.size() == 0)
            return true;
        if (!mayHandOn())
            return false;
        const QByteArray piece = buffer.data();
        // The buffer is emptied and rewound so that the next attempts start a new piece at offset
        // 0.
        buffer.buffer().clear();
        buffer.seek(0);
        QMetaObject::invokeMethod(this, [this, piece] { handOn(piece); });
        return true;
    };
    const bool read = store->eachAttempt(filter, [&](const records::Attempt& attempt) {
        writer.add(attempt);
        out.flush();
        // Returning false stops eachAttempt. A piece is handed on as soon as the buffer reaches 64
        // KiB, so pieces are a little over that size.
        return buffer.size() < kPieceBytes || handOnBuffer();
    });
    writer.finish();
    // The last partial piece follows writer.finish(). givenUp_ is checked again because the
    // browser can leave while that piece is being handed on.
    const bool complete = read && !givenUp_ && handOnBuffer() && !givenUp_;
    if (!read)
        error = store->errorString();
    QMetaObject::invokeMethod(this, [this, complete, error] { finish(complete, error); });
}

void CsvDownload::opened() {
    reply_->begin(Status::Ok, "text/csv; charset=utf-8",
                  {{"Content-Disposition", "attachment; filename=\"" + fileName_.toUtf8() + '"'}});
    begun_ = true;
}

void CsvDownload::handOn(const QByteArray& piece) {
    reply_->piece(piece);
    // owed_ collects pieces until the socket has room, then drain returns them all at once.
    ++owed_;
    drain();
}

void CsvDownload::drain() {
    if (owed_ > 0 && reply_->waiting() < kUnsentBytes) {
        room_.release(owed_);
        owed_ = 0;
    }
}

// opened is posted before finish, so begun_ is true whenever the store opened. sendError is
// reached only when opening failed.
void CsvDownload::finish(bool complete, const QString& error) {
    if (complete)
        reply_->end();
    else if (begun_)
        reply_->abort();
    else
        reply_->sendError(Status::ServiceUnavailable, error, false);
    emit ended();
    deleteLater();
}

} // namespace kz::web
