// What C libraries print to stderr while the audio device is looked for goes to the log.

#include "backends/sdl/stderr_capture.h"
#include "engine/log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

using engine::sdl::StderrCapture;

TEST(StderrCapture, CatchesWritesOfEveryKindAndGivesStderrBack) {
  std::string caught;
  {
    StderrCapture capture;
    std::fprintf(stderr, "ALSA lib pcm.c:2666:(snd_pcm_open_noupdate) Unknown PCM default\n");
    const char raw[] = "written to the descriptor\n";
    ASSERT_EQ(write(STDERR_FILENO, raw, sizeof raw - 1), static_cast<ssize_t>(sizeof raw - 1));
    caught = capture.finish();
    EXPECT_EQ(capture.finish(), "") << "finishing twice gives nothing more";
  }
  EXPECT_EQ(caught,
            "ALSA lib pcm.c:2666:(snd_pcm_open_noupdate) Unknown PCM default\n"
            "written to the descriptor\n");

  // stderr is the terminal's again: a second capture sees only its own lines.
  testing::internal::CaptureStderr();
  std::fprintf(stderr, "after\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "after\n");
}

// The capture runs on the audio device's thread while the game starts: what the engine itself
// tells the terminal meanwhile is not swallowed.
TEST(StderrCapture, TheEngineLogsOwnLinesStillReachTheTerminal) {
  engine::log::setStderrEnabled(true);
  testing::internal::CaptureStderr();
  std::string caught;
  {
    StderrCapture capture;
    std::fprintf(stderr, "ALSA lib noise\n");
    engine::log::warning("a warning for the player");
    caught = capture.finish();
  }
  engine::log::warning("after the capture");
  const std::string terminal = testing::internal::GetCapturedStderr();
  EXPECT_EQ(caught, "ALSA lib noise\n");
  EXPECT_EQ(terminal, "[warning] a warning for the player\n[warning] after the capture\n");
}

TEST(StderrCapture, CaughtLinesBecomeInformationLines) {
  engine::log::setStderrEnabled(false);
  engine::LogCapture log;
  engine::sdl::logLines("audio: ", "first\n\nsecond");
  EXPECT_EQ(log.lines(engine::LogLevel::Info),
            (std::vector<std::string>{"audio: first", "audio: second"}));
}

}  // namespace
