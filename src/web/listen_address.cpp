/*
 * Parses ADDRESS:PORT text into a ListenAddress and turns one back into the address a browser
 * opens.
 */
#include "listen_address.h"

#include <QSysInfo>

namespace kz::web {

QString ListenAddress::url(quint16 listeningPort) const {
    QString host;
    if (address == QHostAddress::Any || address == QHostAddress::AnyIPv4 ||
        address == QHostAddress::AnyIPv6)
        host = QSysInfo::machineHostName();
    else if (address.protocol() == QAbstractSocket::IPv6Protocol)
        host = u'[' + address.toString() + u']';
    else
        host = address.toString();
    return QStringLiteral("http://%1:%2/").arg(host).arg(listeningPort);
}

std::optional<ListenAddress> parseListenAddress(const QString& text, QString* reason) {
    // Splitting at the last colon keeps the colons of an IPv6 address in the host: "[::]:8904"
    // gives "[::]" and "8904".
    const qsizetype colon = text.lastIndexOf(u':');
    QString host = text.left(colon);
    const QString portText = text.mid(colon + 1);
    const bool bracketed = host.startsWith(u'[') && host.endsWith(u']');
    if (bracketed)
        host = host.mid(1, host.size() - 2);
    bool number = false;
    const uint port = portText.toUInt(&number);
    ListenAddress listen;
    const bool known = listen.address.setAddress(host);
    const bool ipv6 = listen.address.protocol() == QAbstractSocket::IPv6Protocol;
    // The comparison ipv6 != bracketed refuses an IPv6 address given without brackets, and
    // brackets put around an IPv4 address.
    if (colon < 0 || !number || port > 65535 || !known || ipv6 != bracketed) {
        *reason = QStringLiteral("'%1' is no ADDRESS:PORT (for example 0.0.0.0:8904, "
                                 "192.168.1.20:8904 or [::]:8904)")
                      .arg(text);
        return std::nullopt;
    }
    listen.port = static_cast<quint16>(port);
    return listen;
}

} // namespace kz::web
