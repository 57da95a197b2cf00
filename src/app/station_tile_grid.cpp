#include "station_tile_grid.h"

#include <algorithm>

namespace kz {

int tileColumns(int count, QSize area) {
    if (count <= 1)
        return 1;
    // The tile's type unit: its width over 16, its height over 11 (StationTile::scaleType).
    auto unit = [&](int columns) {
        const int rows = (count + columns - 1) / columns;
        return std::min(area.width() / (16.0 * columns), area.height() / (11.0 * rows));
    };
    int best = 1;
    for (int columns = 2; columns <= count; ++columns)
        if (unit(columns) > unit(best))
            best = columns;
    return best;
}

} // namespace kz
