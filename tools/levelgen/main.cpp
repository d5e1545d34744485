// levelgen: writes the picture-difference levels into the resource store folder given on the
// command line, from the pictures artgen put there: the numbered levels "GameObject/Level/N"
// of single-picture play and the timed run, and the easy levels of the first two saved levels,
// "GameObject/level1/NN" and "GameObject/Level2/NN". Each level comes from its own seed, so
// the same pictures always give the same levels.

#include "artgen/parallel.h"
#include "content_writer.h"
#include "engine/file_io.h"
#include "game_content.h"
#include "level_plan.h"
#include "level_template.h"
#include "picture_shelf.h"
#include "screen_layout.h"

#include <fmt/format.h>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

namespace {

using levelgen::DifferenceKind;
using levelgen::LevelRecipe;

// Single-picture play looks for ten differences, so every numbered level has more.
LevelRecipe numberedLevel(int number) {
  LevelRecipe r;
  r.columns = 7;
  r.rows = 5;
  r.differences = 10 + number % 3;
  r.shared = 15 + number % 4;
  r.smallest = 92;
  r.largest = 110;
  r.kinds = {DifferenceKind::OtherPicture, DifferenceKind::OtherPicture, DifferenceKind::Missing,
             DifferenceKind::Darkened,     DifferenceKind::Faded,        DifferenceKind::Smaller};
  return r;
}

// The very first pictures: few, large objects, and differences nobody can miss.
LevelRecipe firstEasyLevel() {
  LevelRecipe r;
  r.columns = 6;
  r.rows = 3;
  r.differences = 3;
  r.shared = 15;
  r.smallest = 120;
  r.largest = 132;
  r.kinds = {DifferenceKind::OtherPicture, DifferenceKind::Missing};
  return r;
}

LevelRecipe secondEasyLevel() {
  LevelRecipe r;
  r.columns = 6;
  r.rows = 4;
  r.differences = 4;
  r.shared = 16;
  r.smallest = 112;
  r.largest = 128;
  r.kinds = {DifferenceKind::OtherPicture, DifferenceKind::Missing, DifferenceKind::Darkened};
  return r;
}

// Each folder of easy levels holds more than a run at its saved level takes: five right
// answers win, and every wrong answer or time-out brings one more picture.
constexpr int kEasyLevels = 12;

std::uint64_t seedOf(std::uint64_t series, int number) {
  return series * 1'000'003u + static_cast<std::uint64_t>(number);
}

struct LevelJob {
  std::string folder, name;
  LevelRecipe recipe;
  std::uint64_t seed;
};

void generate(const std::string& resourcesDir) {
  // The most pictures a level shows: every object once, and a second picture per difference.
  constexpr std::size_t kNeeded = 18 + 2 * 12;
  const auto pictures = content::listPictures(resourcesDir, {"找分类", "Pic"}, kNeeded);
  content::ContentWriter writer(resourcesDir);

  std::vector<LevelJob> jobs;
  for (int n = 1; n <= content::kDifferenceLevels; ++n) {
    jobs.push_back({"GameObject/Level", std::to_string(n), numberedLevel(n), seedOf(1, n)});
  }
  // Two-digit names, so the store's byte order is the order they are played in.
  for (int n = 1; n <= kEasyLevels; ++n) {
    const std::string name = fmt::format("{:02}", n);
    jobs.push_back({"GameObject/level1", name, firstEasyLevel(), seedOf(2, n)});
    jobs.push_back({"GameObject/Level2", name, secondEasyLevel(), seedOf(3, n)});
  }
  // Each level comes from its own seed, so they are laid out and made into text on every core
  // at once; written in order.
  std::vector<std::string> texts(jobs.size());
  artgen::forEachInParallel(jobs.size(), [&](std::size_t i) {
    const auto plan =
        levelgen::planLevel(jobs[i].recipe, pictures, content::layout::kPictureSize, jobs[i].seed);
    texts[i] = content::contentText(levelgen::levelTemplate(jobs[i].name, plan));
  });
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    writer.writeTemplateText(jobs[i].folder + "/" + jobs[i].name, texts[i]);
  }
  for (const char* folder : {"GameObject/Level", "GameObject/level1", "GameObject/Level2"}) {
    if (const int removed = writer.removeOthersIn(folder); removed > 0) {
      fmt::print(stderr, "levelgen: removed {} old file(s) from {}\n", removed, folder);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  engine::files::setLockWait(engine::files::kBuildToolLockWaitMilliseconds);
  if (argc != 2) {
    fmt::print(stderr, "usage: levelgen <resources folder>\n");
    return 2;
  }
  try {
    generate(argv[1]);
  } catch (const std::exception& e) {
    fmt::print(stderr, "levelgen: {}\n", e.what());
    return 1;
  }
  return 0;
}
