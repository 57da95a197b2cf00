#pragma once

#include <QtGlobal>

namespace kz::web {

// What the dashboard allows one connection, so that a client that sends too much or too slowly
// cannot tie up the server's memory or its connections.
struct ConnectionLimits {
    // A request, its head and body together. The dashboard's requests are short addresses; it
    // takes no uploads.
    qint64 requestBytes = 16 * 1024;
    // From the first byte of a request to its last.
    int requestMs = 10000;
    // Between the answer of one request and the first byte of the next (a page asks every few
    // seconds, on the same connection).
    int idleMs = 60000;
};

} // namespace kz::web
