#pragma once

#include "comm_port.h"
#include "message_service.h"
#include "pager_image.h"
#include "pager_operations.h"
#include "programmer_link.h"
#include "recorded_attempts.h"
#include "socket_outcome.h"
#include "socket_stops.h"
#include "station_host.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace kz {

// What one socket of a station works with.
struct SocketSetup {
    QString port; // the cradle's device path
    // The template as Open shows it in the window (the bytes every unit starts from), the editor
    // state that gives, and the SHA-256 of the file's own bytes, which the records name.
    TPagerImage templateImage;
    EditorState templateState;
    QString templateSha256;
    QString templateFile;

    // Takes the table file `file` (its 512 bytes) as the template.
    void useTemplate(const TPagerImage& file);
    QString directory; // the day's production log
    QString databaseUrl;
    QString station;
    QString operatorName;
    // The answer to "programmed before: program it again?": No unless the operator allowed it
    // beforehand; or, with askOperator, the operator's answer given when it comes up.
    bool allowReprogram = false;
    bool askOperator = false;
    LinkTiming timing;
};

// One socket: its own port, pager operations, records connection and copy of the template,
// living in a thread of its own. It runs the serial-number run for one pager at a time and
// reports through queued signals only.
class SocketWorker final : public QObject, public MessageService {
    Q_OBJECT
public:
    SocketWorker(int index, SocketSetup setup);
    ~SocketWorker() override;

    // What other threads ask of this worker (no more pagers, stop at once): shared, so that
    // it outlives the worker for whoever asks.
    const std::shared_ptr<SocketStops>& stops() const { return stops_; }

    // MessageService, for this worker's thread: every message is kept for the outcome; the
    // reprogram question is answered as the setup says (asking the operator and waiting for
    // the answer, when it says so), every other question with No.
    MessageButton show(const Message& message) override;

public slots:
    // Programs the pager in the cradle with `serial` from a fresh copy of the template, then
    // emits programmed(); once stopped at once, it only says so ("not-recorded").
    void program(const QString& serial);
    // Waits until the pager in the cradle is another than the one programmed last (the
    // operator took it out and put a new one in), then emits nextPager().
    void awaitNextPager();

signals:
    void progressed(int socket, const QString& state, int gauge, int gaugeMaximum);
    void programmed(const kz::SocketOutcome& outcome);
    void nextPager(int socket);
    // The pager's run waits for the operator's answer to `question` (SocketStops::answer).
    void questionAsked(int socket, const QString& question);

private:
    QString reasonOfFailure() const;
    void reportProgress(const StationHost& host);

    // The port, the operations and the records connection belong to the worker's thread: they
    // are made there, at the first pager, and go with the worker there.
    struct Parts {
        Parts(const SocketSetup& setup, const StopRequest& stopNow);
        TCommPort port;
        StationHost host;
        PagerOperations operations;
        RecordedAttempts records;
    };
    Parts& parts();

    int index_;
    SocketSetup setup_;
    std::unique_ptr<Parts> parts_;
    QStringList shown_;
    QString reportedState_;
    bool programming_ = false; // a pager's run is under way
    QElapsedTimer reported_;
    QByteArray lastSerialBlock_;
    std::shared_ptr<SocketStops> stops_ = std::make_shared<SocketStops>();
};

} // namespace kz
