#pragma once

#include <QString>

class QSettings;

namespace kz {

// The supervisor's access code of the production station: it guards the set-up (ports,
// template) and programming a serial number a second time. Until a supervisor sets one of the
// station's own in the set-up, it is the Advance access code. The settings keep only a salted
// SHA-256 of it, never the code.
class StationAccessCode {
public:
    static constexpr int kShortest = 4;

    // `settings` not owned; none: the Advance access code, unchangeable.
    explicit StationAccessCode(QSettings* settings);

    bool accepts(const QString& code) const;
    bool isOwnCode() const;
    // Keeps `code` as the station's code. False, with the reason, when it is shorter than
    // kShortest characters or cannot be kept.
    bool change(const QString& code, QString* refusal);

private:
    QSettings* settings_;
};

} // namespace kz
