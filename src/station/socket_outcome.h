#pragma once

#include <QMetaType>
#include <QString>

namespace kz {

// How one pager at one socket of a station ended.
struct SocketOutcome {
    int socket = -1;
    QString port;
    QString serial;
    // The result word of the production records ("success", "write-fail", ...), or
    // "not-recorded" when the attempt could not be recorded (and so was not made).
    QString result;
    qint64 durationMs = 0;
    // What the operator needs to know of a failure: the message it gave, or its outcome.
    QString reason;
    // The production records failed this unit (could not be opened, asked or written), naming
    // them and the cause; empty when they did not. The station takes no new unit after it: a
    // unit must not leave the line without its record.
    QString recordsFailure;
    bool succeeded() const { return result == QStringLiteral("success"); }
    // Its number was refused before anything was written (programmed before, or claimed by
    // another station first): the pager is still blank and can take another number.
    bool refusedBeforeWriting() const { return result == QStringLiteral("duplicate-refused"); }
};

} // namespace kz

Q_DECLARE_METATYPE(kz::SocketOutcome)
