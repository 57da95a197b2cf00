#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QUrlQuery>

#include <map>
#include <optional>

// The parameters of a request's address, checked before anything is asked of the records: a
// request that names a parameter its address does not take, names one twice, or gives a value
// that is none is refused with the reason.
namespace kz::web {

class QueryValues {
public:
    // Nothing, with the reason, when `query` names a parameter that is not among `allowed`, or
    // names one twice.
    static std::optional<QueryValues> read(const QUrlQuery& query, const QStringList& allowed,
                                           QString* reason);

    std::optional<QString> value(const QString& name) const;

private:
    std::map<QString, QString> values_;
};

// The day `text` names, YYYY-MM-DD; nothing, with the reason naming `name`, for any other text.
std::optional<QDate> parseDay(const QString& name, const QString& text, QString* reason);

} // namespace kz::web
