/*
 * Maps each attempt kind and result to the fixed name the database stores, and back, by a linear
 * search of two constant tables. It also sorts results into failures and the rest. Both directions
 * read the same table, so a pair added to a table converts both ways.
 */
#include "attempt.h"

#include <array>
#include <utility>

namespace kz::records {

namespace {

// The names are what the database holds: changing one makes older records unreadable.
constexpr std::array kKinds{
    std::pair{AttemptKind::SerialRun, "serial-run"},
    std::pair{AttemptKind::Write, "write"},
    std::pair{AttemptKind::Program, "program"},
    std::pair{AttemptKind::Release, "release"},
};

// Kept in the order of the enumeration, which resultNames passes on unchanged.
constexpr std::array kResults{
    std::pair{AttemptResult::Success, "success"},
    std::pair{AttemptResult::WriteFail, "write-fail"},
    std::pair{AttemptResult::VerifyFail, "verify-fail"},
    std::pair{AttemptResult::SingleChannelRefused, "single-channel-refused"},
    std::pair{AttemptResult::NoProgrammer, "no-programmer"},
    std::pair{AttemptResult::VersionReadFail, "version-read-fail"},
    std::pair{AttemptResult::HeaderReadFail, "header-read-fail"},
    std::pair{AttemptResult::SerialReadFail, "serial-read-fail"},
    std::pair{AttemptResult::SerialChecksumError, "serial-checksum-error"},
    std::pair{AttemptResult::DuplicateRefused, "duplicate-refused"},
    std::pair{AttemptResult::Interrupted, "interrupted"},
    std::pair{AttemptResult::Released, "released"},
};

template <typename Table, typename Value> QString nameIn(const Table& table, Value value) {
    for (const auto& [v, name] : table)
        if (v == value)
            return QString::fromLatin1(name);
    // A value missing from its table gives an empty text instead of failing.
    return {};
}

template <typename Value, typename Table>
std::optional<Value> valueIn(const Table& table, const QString& name) {
    // The match is exact and case-sensitive: "Success" or " success" gives nothing.
    for (const auto& [v, n] : table)
        if (name == QLatin1String(n))
            return v;
    return std::nullopt;
}

} // namespace

QString kindName(AttemptKind kind) {
    return nameIn(kKinds, kind);
}

std::optional<AttemptKind> kindFromName(const QString& name) {
    return valueIn<AttemptKind>(kKinds, name);
}

QString resultName(AttemptResult result) {
    return nameIn(kResults, result);
}

std::optional<AttemptResult> resultFromName(const QString& name) {
    return valueIn<AttemptResult>(kResults, name);
}

QStringList resultNames() {
    QStringList names;
    for (const auto& [result, name] : kResults)
        names << QString::fromLatin1(name);
    return names;
}

bool countsAsFailure(AttemptResult result) {
    switch (result) {
    case AttemptResult::Success:
    case AttemptResult::DuplicateRefused:
    case AttemptResult::Interrupted:
    case AttemptResult::Released:
        return false;
    // Every other result counts as a failure, including any added to the enumeration without a
    // case here.
    default:
        return true;
    }
}

} // namespace kz::records
