#pragma once
// The look shared by the game's interface pictures: a bright palette and the raised,
// glossy "candy" surface of its buttons and badges.

#include "image.h"
#include "shapes.h"

namespace artgen {

// The colours of one raised surface: the lit top, the shaded bottom of its face, and the
// darker edge below it that makes it stand up from the screen.
struct Candy {
  Color light, dark, edge;
};

namespace palette {
inline const Candy kGreen{hex(0x8BE85F), hex(0x3DB22F), hex(0x268A1F)};
inline const Candy kOrange{hex(0xFFCB52), hex(0xFF8C1A), hex(0xD0620A)};
inline const Candy kBlue{hex(0x6FD0FF), hex(0x2D8BF0), hex(0x1C5FC2)};
inline const Candy kRed{hex(0xFF8A80), hex(0xEE4343), hex(0xB52A2A)};
inline const Candy kGrey{hex(0xDDE2E8), hex(0xA9B2BF), hex(0x7C8695)};
inline const Candy kPurple{hex(0xB08CFF), hex(0x7252E8), hex(0x4D33B0)};

inline const Color kMarkRed = hex(0xF43B3B);
inline const Color kFoundGreen = hex(0x2FCB55);
inline const Color kOutlineWhite = hex(0xFFFFFF);
inline const Color kCream = hex(0xFFF9EE);
inline const Color kShadow = hex(0x2A1A4A, 0.28f);
// The main menu's sky, top, middle and bottom; the game's icon has it too.
inline const Color kMenuSkyTop = hex(0x62CFFF);
inline const Color kMenuSkyMiddle = hex(0x8FB4FF);
inline const Color kMenuSkyBottom = hex(0xB592FF);
}  // namespace palette

// Draws a raised surface: `face` (a shape, distances in pixels) stands `depth` pixels
// above its edge colour and is shaded from light at `top` to dark at `bottom`.
template <typename Shape>
void drawCandy(Image& image, Shape&& face, float top, float bottom, float depth,
               const Candy& candy) {
  fillShape(
      image,
      [&](Vec2 p) {
        return face(Vec2{p.x, p.y - depth});
      },
      solid(candy.edge));
  fillShape(image, face, verticalGradient(candy.light, candy.dark, top, bottom));
}

// A soft white sheen over the upper part of a surface, fading out downwards.
template <typename Shape>
void drawGloss(Image& image, Shape&& sheen, float top, float bottom, float strength = 0.55f) {
  fillShape(image, sheen, verticalGradient(hex(0xFFFFFF, strength), hex(0xFFFFFF, 0), top, bottom));
}

}  // namespace artgen
