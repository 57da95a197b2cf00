/*
 * Makes, loads, checks and carries the dashboard's access secret. A token comes either from random
 * bytes (generate) or from a checked first line of a file (readFile). matches then compares what a
 * request presents against it. cookie writes the Set-Cookie value, and fromCookieHeader finds that
 * same pair again in a request's Cookie header, so both depend on kCookieName.
 */
#include "access_token.h"

#include <QFile>
#include <QRandomGenerator>

#include <array>

namespace kz::web {

namespace {

// fromCookieHeader looks for exactly this name followed by '=', and the match is case-sensitive.
const QByteArray kCookieName = QByteArrayLiteral("kz904_dashboard");
// A wall screen keeps its access across restarts of its browser; a new token (a new start
// without --token-file) makes it ask again.
constexpr int kCookieSeconds = 400 * 24 * 3600;

bool isTokenCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

} // namespace

AccessToken AccessToken::generate() {
    std::array<quint32, 8> random{};
    QRandomGenerator::system()->fillRange(random.data(), random.size());
    // sizeof random covers the whole array, 8 × 4 = 32 bytes, so every generated value feeds the
    // token.
    const QByteArray bytes(reinterpret_cast<const char*>(random.data()), sizeof random);
    return AccessToken(
        bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

std::optional<AccessToken> AccessToken::readFile(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: cannot read the token: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    // Only the first line counts, and it is read with a length bound. trimmed drops its line break
    // and the blanks around it.
    const QByteArray token = file.readLine(4096).trimmed();
    if (token.size() < kShortest) {
        *error = QStringLiteral("%1: the token on its first line has %2 characters; it needs at "
                                "least %3")
                     .arg(path)
                     .arg(token.size())
                     .arg(kShortest);
        return std::nullopt;
    }
    for (const char c : token)
        if (!isTokenCharacter(c)) {
            *error = QStringLiteral("%1: the token may hold only letters, digits and the "
                                    "characters - . _ ~")
                         .arg(path);
            return std::nullopt;
        }
    return AccessToken(token);
}

bool AccessToken::matches(const QByteArray& given) const {
    // Every byte is compared whatever the others were, so that the time of a refusal does not
    // tell how much of a guess was right.
    unsigned difference = given.size() == token_.size() ? 0 : 1;
    for (qsizetype i = 0; i < token_.size(); ++i)
        difference |= static_cast<unsigned char>(token_[i]) ^
                      static_cast<unsigned char>(i < given.size() ? given[i] : 0);
    return difference == 0;
}

QByteArray AccessToken::cookie() const {
    // Yields "kz904_dashboard=TOKEN; Path=/; HttpOnly; SameSite=Strict; Max-Age=34560000", which
    // is 400 days.
    return kCookieName + '=' + token_ +
           "; Path=/; HttpOnly; SameSite=Strict; Max-Age=" + QByteArray::number(kCookieSeconds);
}

QByteArray AccessToken::fromCookieHeader(const QByteArray& header) {
    // "a=1; kz904_dashboard=xyz" splits into "a=1" and " kz904_dashboard=xyz", and the second
    // gives "xyz". If the name appears twice, the first one wins. An empty or unmatched header
    // gives an empty token, which matches refuses because the sizes differ.
    for (const QByteArray& pair : header.split(';')) {
        const QByteArray trimmed = pair.trimmed();
        if (trimmed.startsWith(kCookieName + '='))
            return trimmed.mid(kCookieName.size() + 1);
    }
    return {};
}

} // namespace kz::web
