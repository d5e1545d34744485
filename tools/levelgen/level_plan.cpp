#include "level_plan.h"

#include "draws.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <optional>
#include <stdexcept>

namespace levelgen {

namespace {

// Kept free round the picture's edge and between neighbouring places.
constexpr float kEdgeMargin = 24;
constexpr float kPlaceGap = 14;

const engine::Color kShadowTint{0.3f, 0.3f, 0.38f, 1};
const engine::Color kFadedTint{1, 1, 1, 0.3f};
constexpr float kSmallerScale = 0.58f;

// Gives the difference its second look, made from the first; `spare` gives a picture no other
// object of the level shows.
void makeDifferent(Piece& piece, DifferenceKind kind, Draws& draws,
                   const std::function<std::string()>& spare) {
  Look other = piece.upper;
  switch (kind) {
    case DifferenceKind::OtherPicture:
      other.sprite = spare();
      break;
    case DifferenceKind::Missing:
      other.sprite.clear();
      break;
    case DifferenceKind::Darkened:
      other.tint = kShadowTint;
      break;
    case DifferenceKind::Faded:
      other.tint = kFadedTint;
      break;
    case DifferenceKind::Smaller:
      other.size *= kSmallerScale;
      break;
  }
  // Either picture may be the one that differs from what the other shows.
  if (draws.chance(0.5f)) {
    piece.lower = other;
  } else {
    piece.lower = piece.upper;
    piece.upper = other;
  }
}

}  // namespace

std::optional<int> quarterOf(engine::Vec2 centre) {
  if (centre.x == 0 || centre.y == 0) return std::nullopt;
  return (centre.y > 0 ? 0 : 2) + (centre.x > 0 ? 1 : 0);
}

LevelPlan planLevel(const LevelRecipe& recipe, const std::vector<std::string>& pictures,
                    engine::Vec2 pictureSize, std::uint64_t seed) {
  const int places = recipe.columns * recipe.rows;
  const int objects = recipe.shared + recipe.differences;
  if (objects > places) throw std::invalid_argument("a level asks for more objects than places");
  if (recipe.kinds.empty()) throw std::invalid_argument("a level needs kinds of difference");

  Draws draws(seed);
  LevelPlan plan;
  plan.scenery = planScenery(pictureSize, draws);

  std::vector<std::string> unused = pictures;
  draws.shuffle(unused);
  auto spare = [&]() {
    if (unused.empty())
      throw std::invalid_argument("a level asks for more pictures than there are");
    std::string sprite = unused.back();
    unused.pop_back();
    return sprite;
  };

  // The places taken, at random, drawn row by row from the top, so the lists of differences
  // follow the picture too.
  std::vector<int> order(static_cast<std::size_t>(places));
  std::iota(order.begin(), order.end(), 0);
  draws.shuffle(order);
  order.resize(static_cast<std::size_t>(objects));
  std::sort(order.begin(), order.end());

  // Every other row is set half a place to the right, so the objects do not stand in
  // columns.
  const float cellW =
      (pictureSize.x - 2 * kEdgeMargin) / (static_cast<float>(recipe.columns) + 0.5f);
  const float cellH = (pictureSize.y - 2 * kEdgeMargin) / static_cast<float>(recipe.rows);
  const float largest = std::min({recipe.largest, cellW - kPlaceGap, cellH - kPlaceGap});
  for (int place : order) {
    const int column = place % recipe.columns, row = place / recipe.columns;
    // Whole pixels: the files stay short and both pictures line up exactly.
    const float size = std::floor(draws.uniform(std::min(recipe.smallest, largest), largest));
    const float slackX = (cellW - kPlaceGap - size) / 2, slackY = (cellH - kPlaceGap - size) / 2;
    const float stagger = row % 2 == 1 ? 0.5f : 0.f;
    const engine::Vec2 cellCentre{
        -pictureSize.x / 2 + kEdgeMargin + cellW * (static_cast<float>(column) + 0.5f + stagger),
        pictureSize.y / 2 - kEdgeMargin - cellH * (static_cast<float>(row) + 0.5f)};
    Piece piece;
    piece.centre = {std::round(cellCentre.x + draws.uniform(-slackX, slackX)),
                    std::round(cellCentre.y + draws.uniform(-slackY, slackY))};
    piece.upper = {spare(), size};
    piece.lower = piece.upper;
    plan.pieces.push_back(std::move(piece));
  }

  // The differences, spread over the picture: taken from its quarters in turn (in an order of
  // the level's own), so no quarter holds more than its share.
  std::vector<std::vector<std::size_t>> byQuarter(4);
  for (std::size_t i = 0; i < plan.pieces.size(); ++i) {
    if (auto quarter = quarterOf(plan.pieces[i].centre)) byQuarter[*quarter].push_back(i);
  }
  std::vector<int> quarters{0, 1, 2, 3};
  draws.shuffle(quarters);
  for (auto& pieces : byQuarter) draws.shuffle(pieces);
  for (int chosen = 0; chosen < recipe.differences;) {
    bool took = false;
    for (int quarter : quarters) {
      auto& pieces = byQuarter[static_cast<std::size_t>(quarter)];
      if (chosen == recipe.differences || pieces.empty()) continue;
      plan.pieces[pieces.back()].difference = true;
      pieces.pop_back();
      ++chosen;
      took = true;
    }
    if (!took) throw std::invalid_argument("a level asks for more differences than places");
  }
  for (Piece& piece : plan.pieces) {
    if (piece.difference) makeDifferent(piece, draws.pick(recipe.kinds), draws, spare);
  }
  return plan;
}

}  // namespace levelgen
