/*
 * Checks how a BackendAttachment ties a backend to the engine for as long as the attachment lives:
 * events pumped into the input, draw lists presented and the audio sink set. A counting backend
 * with switchable answers takes the place of a real one, the harness steps the frames, and the
 * counts show what was asked of it. The sink is connected at construction or in a later frame,
 * depending on when the backend reports it ready. A last test covers making backends by name.
 */
#include "backends/backend_attachment.h"
#include "backends/backend_factory.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_sink.h"
#include "testing/harness.h"

#include <gtest/gtest.h>

namespace {

class CountingSink final : public engine::AudioSink {
 public:
  int sampleRate() const override { return 48000; }
  // Counts floats, so both channels of the stereo sound are included.
  void submit(std::span<const float> stereo) override { submitted += stereo.size(); }
  std::size_t submitted = 0;
};

// A backend that counts what the engine asks of it.
class CountingBackend final : public engine::Backend {
 public:
  bool pumpEvents(engine::Input& input) override {
    ++pumps;
    // A press in every pump gives the attachment's extra input callback something to find if it
    // runs second.
    input.pointerPressed({10, 20});
    return !quit;
  }
  void present(const engine::DrawList&) override { ++presents; }
  bool inBackground() const override { return background; }
  // The sink is returned even while `sinkReady` is false, so readiness has to be asked for
  // separately.
  engine::AudioSink* audioSink() override { return &sink; }
  bool audioSinkReady() const override { return sinkReady; }
  bool showsFrames() const override { return shows; }
  bool saveScreenshot(const std::filesystem::path&) override { return false; }

  int pumps = 0, presents = 0;
  bool quit = false, background = false, shows = true, sinkReady = true;
  CountingSink sink;
};

TEST(BackendAttachment, ConnectsInputPresenterAndSoundTogetherAndDisconnectsThemTogether) {
  engine::testing::Harness h;
  CountingBackend backend;
  int moreInput = 0;
  {
    const engine::BackendAttachment attachment(h.engine(), backend, [&](engine::Input& input) {
      ++moreInput;
      EXPECT_TRUE(input.pointerPressedThisFrame()) << "the backend's input comes first";
    });
    EXPECT_EQ(h.engine().audio().sink(), &backend.sink);
    h.step(2);
    EXPECT_EQ(backend.pumps, 2);
    EXPECT_EQ(backend.presents, 2);
    EXPECT_EQ(moreInput, 2);
    EXPECT_FALSE(attachment.quitRequested());

    // The frame that learns of the quit is still presented, background or not, which is why both
    // counts end at 3.
    backend.quit = true;
    backend.background = true;
    h.step();
    EXPECT_TRUE(attachment.quitRequested());
    EXPECT_TRUE(h.engine().applicationPaused()) << "a window in the background pauses the game";
  }
  // The inner scope has ended the attachment, so the next step leaves all the counts alone.
  EXPECT_EQ(h.engine().audio().sink(), nullptr);
  h.step();
  EXPECT_EQ(backend.pumps, 3);
  EXPECT_EQ(backend.presents, 3);
  EXPECT_EQ(moreInput, 3);
}

TEST(BackendAttachment, SoundComesFromTheFirstFrameThatFindsTheAudioDeviceOpen) {
  engine::testing::Harness h;
  CountingBackend backend;
  backend.sinkReady = false;
  const engine::BackendAttachment attachment(h.engine(), backend);
  EXPECT_EQ(h.engine().audio().sink(), nullptr) << "the device is still being opened";
  h.step(2);
  EXPECT_EQ(h.engine().audio().sink(), nullptr);
  EXPECT_EQ(backend.presents, 2) << "frames do not wait for the device";

  backend.sinkReady = true;
  h.step();
  EXPECT_EQ(h.engine().audio().sink(), &backend.sink);
  EXPECT_GT(backend.sink.submitted, 0u) << "that very frame's sound is played";
}

TEST(BackendAttachment, ASinkSetWhileTheDeviceWasOpeningKeepsTheSound) {
  engine::testing::Harness h;
  CountingBackend backend;
  backend.sinkReady = false;
  CountingSink recording;
  const engine::BackendAttachment attachment(h.engine(), backend);
  // With the place already taken, the backend's sink becoming ready must not replace it.
  h.engine().audio().setSink(&recording);
  h.step();
  backend.sinkReady = true;
  h.step(2);
  EXPECT_EQ(h.engine().audio().sink(), &recording);
  EXPECT_EQ(backend.sink.submitted, 0u);
}

TEST(BackendAttachment, ABackendThatShowsNothingGetsNoDrawList) {
  engine::testing::Harness h;
  CountingBackend backend;
  backend.shows = false;
  const engine::BackendAttachment attachment(h.engine(), backend);
  h.step();
  EXPECT_EQ(backend.pumps, 1);
  EXPECT_EQ(backend.presents, 0);
}

TEST(BackendFactory, MakesTheNullBackendAndNamesAnUnknownOne) {
  std::string error;
  auto null = engine::makeBackend("null", error);
  ASSERT_NE(null, nullptr);
  EXPECT_FALSE(null->showsFrames());
  EXPECT_EQ(null->audioSink(), nullptr);

  // A failure is a null pointer plus a message listing the names that exist.
  EXPECT_EQ(engine::makeBackend("metal", error), nullptr);
  EXPECT_EQ(error, "there is no backend named \"metal\" (null, sdl)");
}

}  // namespace
