#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace kz {

class LocalConnection;
class LocalListener;

// Keeps one copy of the program per user. The first copy listens on a local socket named after
// the application title and the user; a later copy connects, asks it to come to the front, hears
// whether it did, and ends without showing a window.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& key, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when another copy answered and was asked to come to the front: this copy must end.
    // Otherwise this copy becomes the one that listens.
    bool anotherCopyIsRunning();

    // What the running copy did with the request, as this copy tells its user on the terminal.
    enum class Answer {
        BroughtToFront, // its window is in front now
        Closing,        // its window is closing and stays so
        None,           // no answer within the time (it is busy starting, say)
    };
    // After anotherCopyIsRunning() returned true: waits at most `timeoutMs` for the answer.
    Answer answerOfTheRunningCopy(int timeoutMs);

    // The listening copy: how it comes to the front when a later copy asks; false when it will
    // not (its window is closing). Without it the request is taken as done.
    void setBringToFront(std::function<bool()> bringToFront);

    static QString serverNameFor(const QString& key);

signals:
    // A later copy asked this one to come to the front.
    void activationRequested();

private:
    void answer(LocalConnection* connection);

    QString serverName_;
    LocalListener* server_ = nullptr;
    std::unique_ptr<LocalConnection> request_; // a later copy's connection to the running one
    std::function<bool()> bringToFront_;
};

} // namespace kz
