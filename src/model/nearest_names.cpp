/*
 * Suggests the names a mistyped one most likely meant. A dynamic-programming table counts the
 * edits between two lowercased names. nearestNames keeps the candidates at the smallest count
 * found, as long as that count is within a third of the name's length, and suggestionOf words them
 * as a parenthesised hint.
 */
#include "nearest_names.h"

#include <algorithm>
#include <vector>

namespace kz {

namespace {

// Typing mistakes between a and b, case ignored: letters missing, added or changed, and two
// neighbours swapped (optimal string alignment distance).
int mistakes(const QString& a, const QString& b) {
    const QString x = a.toLower();
    const QString y = b.toLower();
    const auto n = static_cast<std::size_t>(x.size());
    const auto m = static_cast<std::size_t>(y.size());
    // d[i][j] holds the mistakes between the first i letters of x and the first j letters of y;
    // row 0 and column 0 count pure insertions or deletions.
    std::vector<std::vector<int>> d(n + 1, std::vector<int>(m + 1));
    for (std::size_t i = 0; i <= n; ++i)
        d[i][0] = static_cast<int>(i);
    for (std::size_t j = 0; j <= m; ++j)
        d[0][j] = static_cast<int>(j);
    for (std::size_t i = 1; i <= n; ++i)
        for (std::size_t j = 1; j <= m; ++j) {
            const int change =
                x[static_cast<qsizetype>(i - 1)] == y[static_cast<qsizetype>(j - 1)] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
            // A swap of two neighbours costs one: "ab" against "ba" gives d[2][2] = d[0][0] + 1 =
            // 1 instead of 2.
            if (i > 1 && j > 1 &&
                x[static_cast<qsizetype>(i - 1)] == y[static_cast<qsizetype>(j - 2)] &&
                x[static_cast<qsizetype>(i - 2)] == y[static_cast<qsizetype>(j - 1)])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[n][m];
}

} // namespace

QStringList nearestNames(const QString& name, const QStringList& known, int most) {
    // Only the nearest: a name one slip away is meant rather than one two slips away.
    int nearest = std::max(1, static_cast<int>(name.size()) / 3);
    QStringList names;
    for (const QString& candidate : known) {
        const int distance = mistakes(name, candidate);
        // A strictly nearer candidate drops the names gathered so far and lowers the bar. A
        // six-letter name starts with a bar of 2, so "Monitr" keeps "Monitor" at distance 1.
        if (distance < nearest) {
            nearest = distance;
            names.clear();
        }
        if (distance == nearest && names.size() < most && !names.contains(candidate))
            names << candidate;
    }
    return names;
}

QString suggestionOf(const QString& name, const QStringList& known) {
    QStringList names = nearestNames(name, known);
    if (names.isEmpty())
        return {};
    const QString last = names.takeLast();
    return QStringLiteral(" (did you mean %1?)")
        .arg(names.isEmpty() ? last
                             : names.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last);
}

} // namespace kz
