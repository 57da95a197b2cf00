/*
 * Reads a request's query into a map from name to value, refusing unknown and repeated names, and
 * checks the form of day values strictly.
 */
#include "query_values.h"

#include <QRegularExpression>

namespace kz::web {

std::optional<QueryValues> QueryValues::read(const QUrlQuery& query, const QStringList& allowed,
                                             QString* reason) {
    QueryValues values;
    for (const auto& [name, value] : query.queryItems(QUrl::FullyDecoded)) {
        // An empty allowed list means the address takes no parameter, and the reason says so.
        if (!allowed.contains(name)) {
            *reason = allowed.isEmpty()
                          ? QStringLiteral("this address takes no parameter ('%1')").arg(name)
                          : QStringLiteral("unknown parameter '%1' (this address takes %2)")
                                .arg(name, allowed.join(QStringLiteral(", ")));
            return std::nullopt;
        }
        // emplace keeps the first value and reports the clash, so "?day=a&day=b" is refused.
        if (!values.values_.emplace(name, value).second) {
            *reason = QStringLiteral("the parameter '%1' is given twice").arg(name);
            return std::nullopt;
        }
    }
    return values;
}

std::optional<QString> QueryValues::value(const QString& name) const {
    const auto found = values_.find(name);
    if (found == values_.end())
        return std::nullopt;
    return found->second;
}

std::optional<QDate> parseDay(const QString& name, const QString& text, QString* reason) {
    // The pattern fixes the form to four, two and two digits. isValid() then refuses a day that
    // does not exist, such as one in a 13th month.
    static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d$"));
    const QDate day = QDate::fromString(text, Qt::ISODate);
    if (form.match(text).hasMatch() && day.isValid())
        return day;
    *reason = QStringLiteral("%1: '%2' is no day (YYYY-MM-DD)").arg(name, text);
    return std::nullopt;
}

} // namespace kz::web
