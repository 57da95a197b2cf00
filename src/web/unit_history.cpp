/*
 * Reads every attempt the store holds for one serial number and converts each with attemptJson,
 * keeping the store's order. It wraps them with the serial in compact JSON, or returns nothing
 * when the read fails.
 */
#include "unit_history.h"

#include "records_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kz::web {

std::optional<QByteArray> unitHistory(records::RecordStore& store, const QString& serial) {
    const auto attempts = store.history({.serial = serial});
    if (!attempts)
        return std::nullopt;
    QJsonArray array;
    for (const records::Attempt& a : *attempts)
        array.append(records::attemptJson(a));
    return QJsonDocument(
               QJsonObject{{QStringLiteral("serial"), serial}, {QStringLiteral("attempts"), array}})
        .toJson(QJsonDocument::Compact);
}

} // namespace kz::web
