#pragma once

#include "record_store.h"
#include "shift_plan.h"

#include <QDateTime>
#include <QJsonObject>

#include <optional>

// A shift or a day of the whole line as the dashboard shows it.
namespace kz::web {

// The object of `period` at `now`:
//   label, from, until (UTC);
//   passed, failed, yield (passed among passed and failed; null without either), unitsPerHour
//   (the pagers programmed from the period's first attempt to its last, or to now while it
//   lasts; null after less than five minutes of work);
//   hours: for each hour of the period its start (UTC), its local clock time ("06:00"), passed
//   and failed;
//   reasons: the failures by their reason in words (the result's name where an attempt has
//   none), each with its count, the most frequent first.
// Nothing when the records cannot be read (the store's errorString() says why).
std::optional<QJsonObject> periodSummary(records::RecordStore& store, const Period& period,
                                         const QDateTime& now);

} // namespace kz::web
