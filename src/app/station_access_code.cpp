/*
 * Checks and replaces the station's supervisor code. While the settings hold no hash, any code
 * that TPasswordDlg::isAdvanceAccessCode accepts passes. Once change() has stored a random salt
 * and the SHA-256 hex of salt plus code, only a code that gives the same digest passes.
 */
#include "station_access_code.h"

#include "password_dialog.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QSettings>

namespace kz {

namespace {

const QString kHashKey = QStringLiteral("station/accessCodeSha256");
const QString kSaltKey = QStringLiteral("station/accessCodeSalt");

QByteArray digest(const QByteArray& salt, const QString& code) {
    // The salt comes first and the code's UTF-8 bytes after it. accepts() compares this hex text
    // with the stored value, so both must be built the same way.
    return QCryptographicHash::hash(salt + code.toUtf8(), QCryptographicHash::Sha256).toHex();
}

} // namespace

StationAccessCode::StationAccessCode(QSettings* settings) : settings_(settings) {}

bool StationAccessCode::isOwnCode() const {
    return settings_ && !settings_->value(kHashKey).toByteArray().isEmpty();
}

bool StationAccessCode::accepts(const QString& code) const {
    if (!isOwnCode())
        return TPasswordDlg::isAdvanceAccessCode(code);
    // The salt is stored as hex and is turned back into its raw bytes here before hashing.
    const QByteArray salt = QByteArray::fromHex(settings_->value(kSaltKey).toByteArray());
    return digest(salt, code) == settings_->value(kHashKey).toByteArray();
}

bool StationAccessCode::change(const QString& code, QString* refusal) {
    if (!settings_) {
        *refusal = QStringLiteral("this station keeps no settings");
        return false;
    }
    if (code.size() < kShortest) {
        *refusal = QStringLiteral("an access code has at least %1 characters").arg(kShortest);
        return false;
    }
    QByteArray salt(16, '\0');
    // Four random 32-bit words fill the 16 bytes. A new salt is drawn on every change, so the same
    // code kept twice gives two different stored hashes.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), salt.size() / 4);
    settings_->setValue(kSaltKey, salt.toHex());
    settings_->setValue(kHashKey, digest(salt, code));
    settings_->sync();
    // sync() writes the settings out, and status() tells whether that failed; a failure reaches
    // the caller as a refusal.
    if (settings_->status() != QSettings::NoError) {
        *refusal =
            QStringLiteral("the settings file %1 cannot be written").arg(settings_->fileName());
        return false;
    }
    return true;
}

} // namespace kz
