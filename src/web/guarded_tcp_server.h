#pragma once

#include "connection_limits.h"

#include <QTcpServer>

// The dashboard's listening socket: every connection it accepts gets its ConnectionGuard before
// the HTTP server sees it.
namespace kz::web {

class GuardedTcpServer final : public QTcpServer {
    Q_OBJECT
public:
    explicit GuardedTcpServer(const ConnectionLimits& limits, QObject* parent = nullptr)
        : QTcpServer(parent), limits_(limits) {}

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    ConnectionLimits limits_;
};

} // namespace kz::web
