#pragma once

// The simulated cradle's faults, one at a time, as the tables of failure cases name them.
#include "cradle_model.h"

namespace cradle_faults {

// Answers `requests` requests, then falls silent for good (0: a cradle with no programmer).
inline kz::sim::CradleFaults silentAfter(int requests) {
    kz::sim::CradleFaults f;
    f.silentAfter = requests;
    return f;
}
// Answers `requests` requests, then cuts the line.
inline kz::sim::CradleFaults cutAfter(int requests) {
    kz::sim::CradleFaults f;
    f.disconnectAfter = requests;
    return f;
}
// Replies to reads at `address` carry a wrong sum.
inline kz::sim::CradleFaults badSumAt(int address) {
    kz::sim::CradleFaults f;
    f.badSumAt = address;
    return f;
}
// The write of the block at `address` is refused.
inline kz::sim::CradleFaults refuseAt(int address) {
    kz::sim::CradleFaults f;
    f.refuseWriteAt = address;
    return f;
}
// The block at `address` is acknowledged but stored with its first byte changed.
inline kz::sim::CradleFaults misstoreAt(int address) {
    kz::sim::CradleFaults f;
    f.misstoreAt = address;
    return f;
}

} // namespace cradle_faults
