// The window's first frame, through the real player: it shows the whole menu, in the player's
// language, however the start-up work is ordered (the scene loaded while the window opens, the
// pictures under the menu left undrawn, the sound device opened on its own thread). Its
// screenshot (that frame's drawing made again at exit) is compared with the frame shown half a
// second later, when every start-up job is long done.

#include "engine/decoders.h"
#include "engine/file_io.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class FirstFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("picpuzzle-first-frame-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the player in a window on SDL's offscreen driver for `frames` frames; the screenshot
  // of its last frame, and what was on screen.
  struct Shown {
    engine::Sprite::Pixels shot;
    nlohmann::json screen;
  };
  Shown show(int frames, const std::string& lang) {
    const auto name = lang + "-" + std::to_string(frames);
    const std::string command =
        "SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy "
        "ASAN_OPTIONS=detect_leaks=0 " +
        std::string(PICPUZZLE_PLAYER) + " --seed 5 --lang " + lang + " --frames " +
        std::to_string(frames) + " --data-dir '" + (dir_ / name).string() + "' --screenshot '" +
        (dir_ / (name + ".png")).string() + "' --dump-screen '" +
        (dir_ / (name + ".json")).string() + "' > /dev/null 2>&1";
    Shown shown;
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::string error;
    auto png = engine::files::readAll(dir_ / (name + ".png"), &error);
    auto pixels = png ? engine::decodePng(*png, error) : std::nullopt;
    if (!pixels) {
      ADD_FAILURE() << error;
      return shown;
    }
    shown.shot = std::move(*pixels);
    auto json = engine::files::readAll(dir_ / (name + ".json"), &error);
    if (json) shown.screen = nlohmann::json::parse(json->begin(), json->end(), nullptr, false);
    return shown;
  }

  fs::path dir_;
};

// The share of pixels whose channels all lie within `tolerance` of the other picture's.
double alike(const engine::Sprite::Pixels& a, const engine::Sprite::Pixels& b, int tolerance) {
  if (a.width != b.width || a.height != b.height || a.rgba.empty()) return 0;
  std::size_t same = 0;
  for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
    bool near = true;
    for (std::size_t c = 0; c < 3; ++c)
      near = near && std::abs(a.rgba[i + c] - b.rgba[i + c]) <= tolerance;
    same += near;
  }
  return double(same) / double(a.rgba.size() / 4);
}

std::string shownText(const nlohmann::json& screen, const std::string& path) {
  if (!screen.contains("texts")) return "";
  for (const auto& t : screen["texts"]) {
    if (t.value("path", "") == path) return t.value("text", "");
  }
  return "";
}

TEST_F(FirstFrame, ShowsTheWholeMenuInThePlayersLanguage) {
  const std::string label = "Canvas/mainPanel/Button menu_timed_run/Label";
  std::vector<std::string> labels;
  for (const char* lang : {"en_US", "zh_CN"}) {
    SCOPED_TRACE(lang);
    const Shown first = show(1, lang), later = show(30, lang);
    EXPECT_GT(alike(first.shot, later.shot, 8), 0.97)
        << "the first frame is the menu a player sees half a second later";
    labels.push_back(shownText(first.screen, label));
    EXPECT_FALSE(labels.back().empty());
    EXPECT_EQ(labels.back(), shownText(later.screen, label));
  }
  EXPECT_NE(labels[0], labels[1]) << "the first frame speaks the player's language";
}

}  // namespace
