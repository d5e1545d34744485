/*
 * Builds the landscape behind a level as a flat list of coloured rectangles, ordered so that later
 * shapes paint over earlier ones. planScenery picks a theme, places the horizon in a frame centred
 * on the origin, and passes both through the add functions, which append to the one list. They
 * share a single Draws, so adding, removing or reordering a draw changes what every later step
 * gets from the same seed.
 */
#include "scenery.h"

#include "scene_object.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace levelgen {

namespace {

using content::hex;
using engine::Color;
using engine::Vec2;

struct Theme {
  unsigned skyTop, skyHorizon;
  unsigned farHill, nearHill;
  unsigned groundFar, groundNear, tuft;
  unsigned sun, sunCore;
  bool night = false;
  // A band of sea along the horizon instead of hills.
  bool sea = false;
  unsigned seaColour = 0;
};

// Rows are filled by position, so the order of Theme's fields matters. A short row leaves night,
// sea and seaColour at their defaults. The beach can hold 0 for both hill colours because hills
// are skipped when sea is set.
constexpr std::array<Theme, 6> kThemes{{
    // Spring meadow.
    {0x6FC3F2, 0xD2EEFF, 0x86C96F, 0x63B158, 0x7CC85F, 0x9BD977, 0x5FA84A, 0xFFD23F, 0xFFF1A8},
    // Evening in the hills.
    {0xF78C6B, 0xFFD6A5, 0xA46D97, 0x7E5B8E, 0x5E9A64, 0x79B46E, 0x4E8455, 0xFFE27A, 0xFFF5C9},
    // Beach.
    {0x58BDF5, 0xC4EAFF, 0, 0, 0xEFD39A, 0xF6E2B4, 0xD8B577, 0xFFD23F, 0xFFF1A8, false, true,
     0x2F9FD8},
    // Snow.
    {0x74B2E4, 0xDCEDFA, 0xCADDF0, 0xACC6E4, 0xE1EAF5, 0xF5F8FC, 0xB9CCE2, 0xFFE08A, 0xFFF6D2},
    // Autumn.
    {0x8FCBEF, 0xE4F3FC, 0xD99A55, 0xC07A3E, 0xD9A85C, 0xE8BF72, 0xB58540, 0xFFCF4A, 0xFFEFB0},
    // Night.
    {0x1C2657, 0x46579A, 0x2E4C6A, 0x24405A, 0x2F5D4D, 0x3C7160, 0x2A4F42, 0xF2EDC2, 0xFFFBE3,
     true},
}};

Color mix(Color a, Color b, float t) {
  return {engine::lerp(a.r, b.r, t), engine::lerp(a.g, b.g, t), engine::lerp(a.b, b.b, t),
          engine::lerp(a.a, b.a, t)};
}

Color withAlpha(Color c, float alpha) {
  c.a = alpha;
  return c;
}

// Edges and horizon height measured from the picture's centre, with y growing upwards.
struct Frame {
  float left, right, bottom, top, horizon;
};

// Bands from the top down, each a step nearer the pale horizon colour.
void addSky(std::vector<Shape>& out, const Theme& theme, const Frame& f) {
  constexpr int kBands = 7;
  const float band = (f.top - f.horizon) / kBands;
  for (int i = 0; i < kBands; ++i) {
    // Dividing by one less than the band count makes t run from exactly 0 to exactly 1: the first
    // band gets skyTop, the fourth the even mix (3 / 6 = 0.5), the last skyHorizon.
    const float t = static_cast<float>(i) / (kBands - 1);
    const float y = f.top - band * (static_cast<float>(i) + 0.5f);
    // A pixel of overlap, so no seam shows between the bands.
    out.push_back({"Sky",
                   {0, y},
                   {f.right - f.left, band + 2},
                   mix(hex(theme.skyTop), hex(theme.skyHorizon), t)});
  }
}

// Two squares turned against each other: a round-ish disc with eight points.
void addDisc(std::vector<Shape>& out, const char* name, Vec2 centre, float size, Color color) {
  out.push_back({name, centre, {size, size}, color});
  out.push_back({name, centre, {size, size}, color, 45});
}

// The sun with its rays; at night a smaller, paler moon.
void addSun(std::vector<Shape>& out, const Theme& theme, const Frame& f, Draws& draws) {
  const float size = draws.uniform(100, 135) * (theme.night ? 0.7f : 1.f);
  // The turned square's corners reach about 0.71 of size from the centre, so 0.75 keeps the disc
  // inside the picture: at size 120 they reach 85 and the margin is 90.
  const float margin = size * 0.75f;
  // Braces evaluate their draws left to right, which keeps x before y on every compiler. In a low
  // sky, horizon + 180 can pass top - margin; the min then closes the range to a single height
  // instead of inverting it.
  const Vec2 centre{draws.uniform(f.left + margin, f.right - margin),
                    draws.uniform(std::min(f.horizon + 180, f.top - margin), f.top - margin)};
  addDisc(out, theme.night ? "Moon" : "Sun", centre, size, hex(theme.sun));
  // Turned by 22.5 degrees, the core's corners fall between the eight points of the disc. They
  // reach 0.48 of size, just inside the disc's squares.
  out.push_back({theme.night ? "Moon" : "Sun",
                 centre,
                 {size * 0.68f, size * 0.68f},
                 hex(theme.sunCore),
                 22.5f});
}

void addStars(std::vector<Shape>& out, const Frame& f, Draws& draws) {
  for (int i = 0; i < 18; ++i) {
    const float size = draws.uniform(5, 9);
    out.push_back(
        {"Star",
         {draws.uniform(f.left + 12, f.right - 12), draws.uniform(f.horizon + 40, f.top - 12)},
         {size, size},
         hex(0xFFFFFF, draws.uniform(0.55f, 0.95f)),
         45});
  }
}

// A cloud of three soft white blocks.
void addClouds(std::vector<Shape>& out, const Frame& f, Draws& draws) {
  const int clouds = draws.between(2, 3);
  for (int i = 0; i < clouds; ++i) {
    // The margins follow from the width: the base reaches 0.5 w sideways and the left puff 0.32 w
    // upwards, inside the 0.55 w and 0.42 w kept free. The height range needs a sky of at least
    // 110 + 0.42 w, about 207 for the widest cloud.
    const float w = draws.uniform(150, 230);
    const Vec2 c{draws.uniform(f.left + w * 0.55f, f.right - w * 0.55f),
                 draws.uniform(f.horizon + 110, f.top - w * 0.42f)};
    const Color white = hex(0xFFFFFF, 0.9f);
    out.push_back({"Cloud", c, {w, w * 0.26f}, white});
    out.push_back({"Cloud", {c.x - w * 0.16f, c.y + w * 0.17f}, {w * 0.46f, w * 0.3f}, white});
    out.push_back({"Cloud", {c.x + w * 0.18f, c.y + w * 0.13f}, {w * 0.36f, w * 0.26f}, white});
  }
}

// Hills: squares turned on a corner and squashed, their lower halves under the ground.
void addHills(std::vector<Shape>& out, const Theme& theme, const Frame& f, Draws& draws) {
  const int hills = draws.between(3, 4);
  for (int i = 0; i < hills; ++i) {
    // The last hill is the near one, so it is painted over the far ones; its lower squash limit
    // also keeps it flatter.
    const bool far = i < hills - 1;
    const Vec2 squash{draws.uniform(1.5f, 2.3f), draws.uniform(0.45f, far ? 0.85f : 0.6f)};
    // Half the square's diagonal; the hill stands that far (squashed) above the horizon and
    // reaches as far below it, which must stay inside the picture.
    float half = draws.uniform(170, 270);
    // Each limit is divided by the squash because half is measured before squashing. In a 1000 x
    // 500 picture with 200 below the horizon, half 270 and squash {2, 0.8} become 192 / 0.8 = 240
    // here; the sky limit, 230 / 0.8 = 287.5, changes nothing; the width limit gives 450 / 2 =
    // 225.
    half = std::min(half, (f.horizon - f.bottom - 8) / squash.y);
    half = std::min(half, (f.top - f.horizon - 70) / squash.y);
    half = std::min(half, (f.right - f.left) * 0.45f / squash.x);
    // The width limit holds reach to 45% of the picture, so the range for the centre cannot
    // invert. With half 225 and squash.x 2, reach is 450 and x falls between -50 and 50.
    const float reach = half * squash.x;
    const Vec2 centre{draws.uniform(f.left + reach, f.right - reach), f.horizon};
    const float side = half * std::sqrt(2.f);
    out.push_back(
        {"Hill", centre, {side, side}, hex(far ? theme.farHill : theme.nearHill), 45, squash});
  }
}

void addGround(std::vector<Shape>& out, const Theme& theme, const Frame& f, Draws& draws) {
  const float width = f.right - f.left;
  float groundTop = f.horizon;
  if (theme.sea) {
    constexpr float kSea = 80;
    out.push_back({"Sea", {0, f.horizon - kSea / 2}, {width, kSea}, hex(theme.seaColour)});
    // The surf straddles the lower edge of the sea; the ground added next covers about half of it.
    out.push_back({"Surf", {0, f.horizon - kSea}, {width, 6}, hex(0xFFFFFF, 0.8f)});
    groundTop = f.horizon - kSea;
  }
  constexpr float kFarBand = 46;
  // The extra unit of height spills half a unit over each edge and hides the seams.
  out.push_back(
      {"Ground", {0, groundTop - kFarBand / 2}, {width, kFarBand + 1}, hex(theme.groundFar)});
  const float nearTop = groundTop - kFarBand;
  out.push_back({"Ground",
                 {0, (nearTop + f.bottom) / 2},
                 {width, nearTop - f.bottom},
                 hex(theme.groundNear)});
  // Tufts stay 14 clear of both edges of the near ground, so that strip must be more than 28 high.
  for (int i = 0; i < 10; ++i) {
    const float w = draws.uniform(26, 48);
    out.push_back(
        {"Tuft",
         {draws.uniform(f.left + w, f.right - w), draws.uniform(f.bottom + 14, nearTop - 14)},
         {w, 7},
         withAlpha(hex(theme.tuft), 0.7f)});
  }
}

}  // namespace

std::vector<Shape> planScenery(Vec2 pictureSize, Draws& draws) {
  const Theme& theme = kThemes[static_cast<std::size_t>(draws.between(0, kThemes.size() - 1))];
  Frame f{-pictureSize.x / 2, pictureSize.x / 2, -pictureSize.y / 2, pictureSize.y / 2, 0};
  // The horizon needs bottom, so it is set after the frame is built; the 0 above is only a
  // placeholder.
  f.horizon = f.bottom + pictureSize.y * draws.uniform(0.4f, 0.5f);
  std::vector<Shape> shapes;
  addSky(shapes, theme, f);
  // Stars come before the moon so that it hides those behind it, and clouds after the sun so that
  // they can drift across it. The ground must stay last, since it buries the lower halves of the
  // hills.
  if (theme.night) addStars(shapes, f, draws);
  addSun(shapes, theme, f, draws);
  if (!theme.night) addClouds(shapes, f, draws);
  if (!theme.sea) addHills(shapes, theme, f, draws);
  addGround(shapes, theme, f, draws);
  return shapes;
}

}  // namespace levelgen
