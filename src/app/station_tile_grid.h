#pragma once

#include <QSize>

namespace kz {

// How many columns `count` tiles take in `area` so that their type can be largest: a tile's type
// grows with the smaller of its width and its height (in the tile's proportions), so the
// columns are the ones whose tiles come nearest to those proportions without wasting rows.
int tileColumns(int count, QSize area);

} // namespace kz
