#pragma once

#include "station_sockets.h"

#include <QColor>
#include <QString>

// What a socket's tile shows, decided from the socket's state alone: the tile draws the whole of
// it at every change, so nothing of an earlier state can stay behind on it.
namespace kz {

// One colour for the whole tile per state, readable from a few steps away.
enum class TileState {
    Idle, // takes no pager (the station stopped)
    WaitingForLabel,
    Programming, // with its progress
    Pass,
    Fail,
    Attention, // the operator must answer a question before the pager goes on
};

struct TileLook {
    TileState state = TileState::Idle;
    QString headline; // "PASS", "FAIL", "Scan a label", ...
    QString serial;   // the number of the pager in the socket; empty when there is none
    QString detail;   // the reason, or what the operator does next
    int percent = -1; // the progress while programming, 0..100; -1: none
    // The operator's actions the tile offers.
    bool nextPager = false;
    bool retry = false;
    bool programAgain = false;
    bool skip = false;

    bool operator==(const TileLook&) const = default;
};

TileLook tileLook(const SocketView& view);

QColor tileBackground(TileState state);
QColor tileForeground(TileState state);

} // namespace kz
