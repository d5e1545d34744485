// The sound switch through the real player: switched off in the settings, it stays off after
// a restart, and a recording of a whole run then holds no tap sound; with only the music off
// the same run is heard.

#include "engine/decoders.h"
#include "engine/file_io.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

class SoundSwitch : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("picpuzzle-sound-switch-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the player headless in the data folder `data`; its exit status.
  int play(const std::string& data, const std::string& args) {
    std::string command = std::string(PICPUZZLE_PLAYER) + " --headless --seed 3 --data-dir '" +
                          (dir_ / data).string() + "' " + args + " > /dev/null 2>&1";
    return std::system(command.c_str());
  }
  // The loudest sample of a recording.
  float peak(const std::string& file) {
    std::string error;
    auto bytes = engine::files::readAll(dir_ / file, &error);
    if (!bytes) {
      ADD_FAILURE() << error;
      return -1;
    }
    auto audio = engine::decodeAudio(*bytes, error);
    if (!audio) {
      ADD_FAILURE() << error;
      return -1;
    }
    EXPECT_GT(audio->samples.size(), 44100u) << "a run lasts longer than a second";
    float loudest = 0;
    for (float s : audio->samples) loudest = std::max(loudest, std::abs(s));
    return loudest;
  }

  fs::path dir_;
};

TEST_F(SoundSwitch, SwitchedOffItStaysOffAndARunMakesNoTapSound) {
  const std::string settings = "--frames 100 --press SettingsButton --press MusicToggle@30";
  ASSERT_EQ(play("quiet", settings + " --press SoundToggle@60"), 0);
  ASSERT_EQ(play("heard", settings), 0);
  const std::string run = "--autoplay 1 --accuracy 0.7 --audio-out ";
  ASSERT_EQ(play("quiet", run + "'" + (dir_ / "quiet.wav").string() + "'"), 0);
  ASSERT_EQ(play("heard", run + "'" + (dir_ / "heard.wav").string() + "'"), 0);
  EXPECT_EQ(peak("quiet.wav"), 0) << "no music and no tap sounds";
  EXPECT_GT(peak("heard.wav"), 0.05f) << "the taps of the same run are heard";
}

}  // namespace
