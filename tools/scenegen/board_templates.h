#pragma once
// The object templates the puzzle boards are built from, under "Prefab/": answer tiles,
// scattered pictures, the two kinds of card and the right/wrong marks.

#include "content_writer.h"
#include "engine/math.h"

namespace content {

// Sizes the board panels' grids give their cells. A tile's collider is authored at the tile's
// size, so every panel that holds tiles uses exactly this cell.
inline constexpr engine::Vec2 kTileSize{230, 230};
inline constexpr engine::Vec2 kScatteredSize{170, 170};
inline constexpr engine::Vec2 kCardSize{300, 400};
inline constexpr engine::Vec2 kSmallCardSize{210, 280};

void writeBoardTemplates(ContentWriter& writer);

}  // namespace content
