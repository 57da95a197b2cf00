#include "store_url.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace kz::records {

namespace {

const QString kUsage = QStringLiteral(
    "use sqlite:PATH, a file path, or postgresql://USER[:PASSWORD]@HOST[:PORT]/DBNAME");

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// "%40" -> "@", as UTF-8. Refuses a '%' that does not start two hexadecimal digits and bytes
// that are no UTF-8: such a URL was typed wrong, and guessing would log in as someone else.
std::optional<QString> percentDecoded(const QString& text) {
    QByteArray bytes;
    const QByteArray utf8 = text.toUtf8();
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        if (utf8[i] != '%') {
            bytes += utf8[i];
            continue;
        }
        if (i + 2 >= utf8.size())
            return std::nullopt;
        const int high = hexDigit(utf8[i + 1]);
        const int low = hexDigit(utf8[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes += static_cast<char>(high * 16 + low);
        i += 2;
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString decoded = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return decoded;
}

// The URL as a message may show it: whatever stands between the user's ':' and the '@' goes.
QString withoutPassword(const QString& url) {
    const qsizetype start = url.indexOf(QLatin1String("://"));
    const qsizetype at = url.lastIndexOf(u'@');
    if (start < 0 || at < start)
        return url;
    const qsizetype colon = url.indexOf(u':', start + 3);
    if (colon < 0 || colon > at)
        return url;
    return url.left(colon) + url.mid(at);
}

std::optional<StoreLocation> refuse(const QString& url, const QString& reason, QString* error) {
    if (error)
        *error = QStringLiteral("%1: %2").arg(withoutPassword(url), reason);
    return std::nullopt;
}

std::optional<StoreLocation> parsePostgres(const QString& url, qsizetype schemeEnd,
                                           QString* error) {
    const QString rest = url.mid(schemeEnd + 3);
    if (rest.contains(u'?') || rest.contains(u'#'))
        return refuse(
            url, QStringLiteral("options after the database name are not supported; ") + kUsage,
            error);
    const qsizetype at = rest.lastIndexOf(u'@');
    if (at < 0)
        return refuse(url, QStringLiteral("no user given; ") + kUsage, error);
    const qsizetype slash = rest.indexOf(u'/', at);
    if (slash < 0)
        return refuse(url, QStringLiteral("no database name given; ") + kUsage, error);

    StoreLocation location;
    location.kind = StoreLocation::Kind::Postgres;
    const QString userInfo = rest.left(at);
    const qsizetype colon = userInfo.indexOf(u':');
    const auto user = percentDecoded(colon < 0 ? userInfo : userInfo.left(colon));
    if (!user)
        return refuse(url, QStringLiteral("the user name has a malformed %-escape"), error);
    if (user->isEmpty())
        return refuse(url, QStringLiteral("no user given; ") + kUsage, error);
    location.user = *user;
    if (colon >= 0) {
        const auto password = percentDecoded(userInfo.mid(colon + 1));
        if (!password)
            return refuse(url, QStringLiteral("the password has a malformed %-escape"), error);
        // An empty password is the same as none: libpq then looks for one itself.
        if (!password->isEmpty())
            location.password = *password;
    }

    QString hostPort = rest.mid(at + 1, slash - at - 1);
    QString portText;
    if (hostPort.startsWith(u'[')) { // [::1]:5433
        const qsizetype close = hostPort.indexOf(u']');
        if (close < 0)
            return refuse(url, QStringLiteral("the host's '[' is not closed"), error);
        location.host = hostPort.mid(1, close - 1);
        const QString after = hostPort.mid(close + 1);
        if (!after.isEmpty() && !after.startsWith(u':'))
            return refuse(url, QStringLiteral("unexpected text after the host"), error);
        portText = after.mid(1);
        if (after.startsWith(u':') && portText.isEmpty())
            return refuse(url, QStringLiteral("the port is empty"), error);
    } else {
        const qsizetype portColon = hostPort.indexOf(u':');
        location.host = portColon < 0 ? hostPort : hostPort.left(portColon);
        if (portColon >= 0) {
            portText = hostPort.mid(portColon + 1);
            if (portText.isEmpty())
                return refuse(url, QStringLiteral("the port is empty"), error);
        }
    }
    if (location.host.isEmpty())
        return refuse(url, QStringLiteral("no host given; ") + kUsage, error);
    if (!portText.isEmpty()) {
        static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
        const int port = digits.match(portText).hasMatch() ? portText.toInt() : 0;
        if (port < 1 || port > 65535)
            return refuse(
                url,
                QStringLiteral("the port \"%1\" is not a number from 1 to 65535").arg(portText),
                error);
        location.port = port;
    }

    const auto database = percentDecoded(rest.mid(slash + 1));
    if (!database)
        return refuse(url, QStringLiteral("the database name has a malformed %-escape"), error);
    if (database->isEmpty())
        return refuse(url, QStringLiteral("no database name given; ") + kUsage, error);
    if (database->contains(u'/'))
        return refuse(url, QStringLiteral("the database name holds a '/'"), error);
    location.database = *database;
    return location;
}

} // namespace

QString StoreLocation::displayName() const {
    if (kind == Kind::Sqlite)
        return path;
    const QString shownHost = host.contains(u':') ? QStringLiteral("[%1]").arg(host) : host;
    // One arg() for all: a '%' in a name must not be taken for a place holder.
    return QStringLiteral("postgresql://%1@%2:%3/%4")
        .arg(user, shownHost, QString::number(port), database);
}

std::optional<StoreLocation> parseStoreUrl(const QString& url, QString* error) {
    if (url.trimmed().isEmpty())
        return refuse(QStringLiteral("(no database)"),
                      QStringLiteral("no database given; ") + kUsage, error);
    // A scheme is letters before "://": a Windows path "C:\records.sqlite" has none.
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*)://"));
    if (const auto match = scheme.match(url); match.hasMatch()) {
        const QString name = match.captured(1).toLower();
        if (name == QLatin1String("postgresql") || name == QLatin1String("postgres"))
            return parsePostgres(url, match.capturedLength(1), error);
        return refuse(
            url, QStringLiteral("\"%1\" databases are not supported; ").arg(name) + kUsage, error);
    }
    StoreLocation location;
    location.path = url.startsWith(QLatin1String("sqlite:")) ? url.mid(7) : url;
    if (location.path.isEmpty())
        return refuse(url, QStringLiteral("no file given after \"sqlite:\"; ") + kUsage, error);
    return location;
}

} // namespace kz::records
