#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The secret a dashboard that listens beyond this computer asks of every request: given once in
// the address (?token=...), then kept by the browser in a cookie that no script of a page can read
// (HttpOnly) and that no other site's page sends along (SameSite=Strict).
namespace kz::web {

class AccessToken {
public:
    // The shortest token a file may hold: fewer characters are guessed too soon.
    static constexpr int kShortest = 16;

    explicit AccessToken(QByteArray token) : token_(std::move(token)) {}

    // 32 random bytes of the system's generator, as 43 characters of base64url.
    static AccessToken generate();
    // The first line of `path`, without blanks around it. Nothing, with the reason, when the file
    // cannot be read, or its token is shorter than kShortest or holds a character other than
    // letters, digits and "-._~" (which an address and a cookie carry as they are).
    static std::optional<AccessToken> readFile(const QString& path, QString* error);

    const QByteArray& text() const { return token_; }
    // Compares in a time that does not depend on where `given` first differs.
    bool matches(const QByteArray& given) const;

    // The cookie that keeps the token, as a Set-Cookie value.
    QByteArray cookie() const;
    // The token a request's Cookie header carries; empty when it carries none.
    static QByteArray fromCookieHeader(const QByteArray& header);

private:
    QByteArray token_;
};

} // namespace kz::web
