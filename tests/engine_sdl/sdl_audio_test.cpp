// Sound out through SDL's dummy audio driver, and a machine without sound.

#include "backends/sdl/sdl_audio_sink.h"
#include "offscreen.h"

#include <gtest/gtest.h>

#include <vector>

namespace sdltest {
namespace {

using engine::sdl::SdlAudioSink;

class SdlAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    useOffscreenDrivers();
    engine::log::setStderrEnabled(false);
  }
  engine::LogCapture log_;
};

TEST_F(SdlAudio, QueueNeverHoldsMoreThanItsLimit) {
  auto sink = SdlAudioSink::open();
  ASSERT_NE(sink, nullptr);
  EXPECT_EQ(sink->sampleRate(), 48000);

  // A short first block goes in whole, after a little silence.
  sink->submit(std::vector<float>(480 * 2, 0.25f));
  EXPECT_GT(sink->queuedSeconds(), 0.009);
  EXPECT_LE(sink->queuedSeconds(), SdlAudioSink::kMaxQueuedSeconds);

  // A second of sound at once: only what fits in the limit is kept.
  sink->submit(std::vector<float>(48000 * 2, 0.25f));
  EXPECT_LE(sink->queuedSeconds(), SdlAudioSink::kMaxQueuedSeconds + 1e-9);
  EXPECT_GT(sink->queuedSeconds(), SdlAudioSink::kMaxQueuedSeconds - 0.05);
  // Half a stereo frame is never queued.
  sink->submit(std::vector<float>(3, 0.25f));
  EXPECT_TRUE(log_.entries().empty());
}

TEST_F(SdlAudio, TheBackendOpensTheDeviceOnItsOwnThreadAndHandsItOverOnceOpen) {
  engine::SdlBackend backend(engine::SdlBackend::Options{100, 100});
  // Frames go on while the device is opened; asking for the sink waits for it.
  engine::AudioSink* sink = backend.audioSink();
  ASSERT_NE(sink, nullptr);
  EXPECT_TRUE(backend.audioSinkReady());
  EXPECT_EQ(backend.audioSink(), sink);
  sink->submit(std::vector<float>(480 * 2, 0.25f));
  EXPECT_GT(static_cast<engine::sdl::SdlAudioSink*>(sink)->queuedSeconds(), 0.009);
  EXPECT_TRUE(log_.lines(engine::LogLevel::Warning).empty());
  EXPECT_EQ(log_.count("playing without sound"), 0);
}

TEST_F(SdlAudio, WithoutAnAudioDeviceTheGameSaysOnceAtInformationLevelThatItIsSilent) {
  setenv("SDL_AUDIODRIVER", "no-such-audio-driver", 1);
  EXPECT_EQ(SdlAudioSink::open(), nullptr);
  EXPECT_TRUE(log_.lines(engine::LogLevel::Warning).empty()) << "nothing for the terminal";
  EXPECT_EQ(log_.count("playing without sound"), 1);
  EXPECT_EQ(log_.lines(engine::LogLevel::Info).size(), 1u);

  engine::SdlBackend backend(engine::SdlBackend::Options{100, 100});
  EXPECT_EQ(backend.audioSink(), nullptr);
  EXPECT_EQ(log_.count("playing without sound"), 2);
}

}  // namespace
}  // namespace sdltest
