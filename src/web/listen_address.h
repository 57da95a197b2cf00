#pragma once

#include <QHostAddress>
#include <QString>

#include <optional>

namespace kz::web {

// Where the dashboard listens: this computer only unless told otherwise.
inline constexpr quint16 kDefaultPort = 8904;

struct ListenAddress {
    QHostAddress address{QHostAddress::LocalHost};
    quint16 port = kDefaultPort;

    // Whether only this computer can reach it (127.0.0.0/8, ::1).
    bool isThisComputerOnly() const { return address.isLoopback(); }
    // The address a browser opens, given the port listened on: the computer's name for an
    // address of every interface.
    QString url(quint16 listeningPort) const;
};

// "ADDRESS:PORT": an IPv4 address, or an IPv6 address in brackets ("[::]:8904"), and a port
// (0: one the system chooses). Nothing, with the reason, for any other text.
std::optional<ListenAddress> parseListenAddress(const QString& text, QString* reason);

} // namespace kz::web
