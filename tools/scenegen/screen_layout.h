#pragma once
// Where the game screen's parts lie, shared by the scene and the level generator. Positions
// are relative to the centre of the 1080 x 1920 design screen, y up.

#include "engine/math.h"

namespace content::layout {

inline constexpr engine::Vec2 kScreenSize{1080, 1920};

// The strip across the top: the run's clocks in a timed run, the rules in single-picture play.
inline constexpr engine::Vec2 kHeaderCentre{0, 790};
inline constexpr engine::Vec2 kHeaderSize{1040, 290};
// In the middle of the strip, above the run bar: the picture clock's 3-2-1 mark and the
// right and wrong marks of the answers.
inline constexpr engine::Vec2 kMarkCentre{0, 830};

// The play area below it, where every board and picture lies.
inline constexpr engine::Vec2 kPlayCentre{0, -80};
inline constexpr engine::Vec2 kPlaySize{1040, 1440};

// The board panel of the category tiles and the count buttons, in the lower half of the play
// area.
inline constexpr engine::Vec2 kTilePanelCentre{0, -350};
inline constexpr engine::Vec2 kTilePanelSize{1000, 600};

// A picture-difference level, placed at the play area's centre: two pictures of this size,
// the upper one's centre this far above the level's centre and the lower one's as far below.
inline constexpr engine::Vec2 kPictureSize{1000, 700};
inline constexpr float kPictureOffset = 360;

}  // namespace content::layout
