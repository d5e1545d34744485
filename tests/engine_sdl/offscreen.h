#pragma once
// What the SDL backend tests share: SDL pointed at its offscreen video and dummy audio
// drivers, a backend with a window of a chosen size, and its screenshots read back.

#include "backends/sdl/sdl_backend.h"
#include "engine/assets.h"
#include "engine/log.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>

namespace sdltest {

struct Rgb {
  int r = 0, g = 0, b = 0;
  friend bool operator==(Rgb, Rgb) = default;
};
void PrintTo(Rgb c, std::ostream* os);

// Plain colours the tests draw with.
inline constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};

// Whether every channel is within `tolerance` of the other's.
bool near(Rgb a, Rgb b, int tolerance = 3);

// Sets SDL's drivers (offscreen video, software renderer, dummy audio); call before anything
// starts SDL.
void useOffscreenDrivers();

// A picture made in code: `width` x `height` pixels of the colours given row by row.
std::shared_ptr<const engine::Sprite::Pixels> pixels(int width, int height,
                                                     std::initializer_list<Rgb> colours);
// A picture of vertical bands, one per colour, each `bandWidth` pixels wide. (SDL's software
// renderer samples a few-pixel texture half a texel off, so pictures here are not tiny.)
std::shared_ptr<const engine::Sprite::Pixels> bands(std::initializer_list<Rgb> colours,
                                                    int bandWidth = 16);
std::shared_ptr<const engine::Sprite> sprite(std::shared_ptr<const engine::Sprite::Pixels> pixels);

// A quad on the design rectangle [x0, x1] x [y0, y1], corners in authored order.
engine::DrawItem quad(float x0, float y0, float x1, float y1, engine::Color color,
                      std::shared_ptr<const engine::Sprite> picture = nullptr);

class Screen : public ::testing::Test {
 public:
  // The window pixel over a design point, and one by window position.
  static Rgb at(const engine::Sprite::Pixels& shot, float designX, float designY);
  static Rgb pixel(const engine::Sprite::Pixels& shot, int x, int y);

 protected:
  // 330 x 480 points: the design screen at a quarter of its size, with bars of 30 points on
  // the left and the right.
  static constexpr int kWidth = 330, kHeight = 480;
  static constexpr float kScale = 0.25f, kLeft = 30;

  void SetUp() override;
  void TearDown() override;

  engine::SdlBackend& backend() { return *backend_; }
  engine::LogCapture& log() { return log_; }
  const std::filesystem::path& folder() const { return folder_; }

  // Presents the frame and returns what the screenshot of it shows.
  engine::Sprite::Pixels show(const engine::DrawList& frame);

 private:
  engine::LogCapture log_;
  std::filesystem::path folder_;
  std::unique_ptr<engine::SdlBackend> backend_;
};

}  // namespace sdltest
