#pragma once

#include "access_token.h"
#include "connection_limits.h"
#include "shift_plan.h"

#include <QString>

#include <optional>

namespace kz::web {

struct DashboardSettings {
    // The production records, as --database names them.
    QString recordsUrl;
    // Asked of every request when set: given once in the address, then kept in a cookie.
    std::optional<AccessToken> token;
    ShiftPlan shifts;
    ConnectionLimits limits;
    // Downloads of attempts at the same time, each with a connection and a thread of its own.
    int downloadsAtOnce = 4;
    // After the records failed, how long the next question waits before they are opened again.
    int recordsRetryMs = 5000;
};

} // namespace kz::web
