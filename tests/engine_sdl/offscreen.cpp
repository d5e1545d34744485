/*
 * Builds small pictures and quads in memory, and runs an SDL backend without a real display so
 * that tests can read back the pixels it drew. Screen's SetUp chooses the drivers before it
 * creates the backend, because SDL reads them when it starts. A test then passes a draw list to
 * show, which goes through present, a PNG file in the test's own folder and the decoder, and looks
 * up colours in the result with at or pixel.
 */
#include "offscreen.h"

#include "engine/decoders.h"
#include "engine/file_io.h"

#include <unistd.h>

#include <cstdlib>
#include <ostream>

namespace sdltest {

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Rgb.
void PrintTo(Rgb c, std::ostream* os) {
  *os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

bool near(Rgb a, Rgb b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

void useOffscreenDrivers() {
  // The final 1 replaces a value already in the environment, while the 0 in the renderer and
  // framebuffer settings below lets such a value win.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // SDL's own software renderer, unless asked for another: the system's OpenGL drivers keep
  // allocations past their unloading, which the leak checker would report as the tests' own.
  setenv("SDL_RENDER_DRIVER", "software", 0);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
}

std::shared_ptr<const engine::Sprite::Pixels> pixels(int width, int height,
                                                     std::initializer_list<Rgb> colours) {
  auto p = std::make_shared<engine::Sprite::Pixels>();
  p->width = width;
  p->height = height;
  for (Rgb c : colours) {
    // Channels are cut to 8 bits, so they must lie in 0 to 255. The number of colours must be
    // width * height, which is not checked here.
    p->rgba.insert(p->rgba.end(), {std::uint8_t(c.r), std::uint8_t(c.g), std::uint8_t(c.b), 255});
  }
  return p;
}

std::shared_ptr<const engine::Sprite::Pixels> bands(std::initializer_list<Rgb> colours,
                                                    int bandWidth) {
  constexpr int kHeight = 4;
  auto p = std::make_shared<engine::Sprite::Pixels>();
  p->width = static_cast<int>(colours.size()) * bandWidth;
  p->height = kHeight;
  // Rows are stored one after another, so the whole run of colours is repeated for each row: five
  // colours at a width of 16 give 80 x 4 pixels.
  for (int y = 0; y < kHeight; ++y) {
    for (Rgb c : colours) {
      for (int x = 0; x < bandWidth; ++x) {
        p->rgba.insert(p->rgba.end(),
                       {std::uint8_t(c.r), std::uint8_t(c.g), std::uint8_t(c.b), 255});
      }
    }
  }
  return p;
}

std::shared_ptr<const engine::Sprite> sprite(std::shared_ptr<const engine::Sprite::Pixels> pixels) {
  return std::make_shared<engine::Sprite>("test", "", std::move(pixels));
}

engine::DrawItem quad(float x0, float y0, float x1, float y1, engine::Color color,
                      std::shared_ptr<const engine::Sprite> picture) {
  engine::DrawItem item;
  item.quad.sprite = std::move(picture);
  // The order is bottom-left, bottom-right, top-right, top-left, provided that x0 < x1 and y0 <
  // y1, with y running upwards.
  item.quad.corners[0] = {x0, y0};
  item.quad.corners[1] = {x1, y0};
  item.quad.corners[2] = {x1, y1};
  item.quad.corners[3] = {x0, y1};
  item.quad.color = color;
  return item;
}

void Screen::SetUp() {
  useOffscreenDrivers();
  engine::log::setStderrEnabled(false);
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  folder_ = std::filesystem::temp_directory_path() /
            ("picpuzzle-sdl-" + std::to_string(getpid()) + "-" + test->name());
  // A parameterised test has a slash in its name, which makes this path two levels deep, so the
  // parent must be created as well.
  std::filesystem::create_directories(folder_);
  backend_ = std::make_unique<engine::SdlBackend>(engine::SdlBackend::Options{kWidth, kHeight});
}

void Screen::TearDown() {
  // The backend goes before the folder it wrote to. The removal takes an error code so that a
  // failed clean-up does not throw.
  backend_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

engine::Sprite::Pixels Screen::show(const engine::DrawList& frame) {
  backend_->present(frame);
  const auto file = folder_ / "shot.png";
  EXPECT_TRUE(backend_->saveScreenshot(file));
  auto bytes = engine::files::readAll(file);
  std::string error;
  // A file that cannot be read skips the decoder. Either failure is recorded by the check below,
  // and the caller gets an empty picture instead of an exception.
  auto shot = bytes ? engine::decodePng(*bytes, error) : std::nullopt;
  EXPECT_TRUE(shot) << error;
  return shot ? std::move(*shot) : engine::Sprite::Pixels{};
}

Rgb Screen::pixel(const engine::Sprite::Pixels& shot, int x, int y) {
  if (x < 0 || y < 0 || x >= shot.width || y >= shot.height) {
    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is outside the screenshot";
    return {};
  }
  // Four bytes per pixel, row by row: pixel (10, 240) of a 330 wide shot starts at (240 * 330 +
  // 10) * 4 = 316840.
  const auto* p = &shot.rgba[(std::size_t(y) * std::size_t(shot.width) + std::size_t(x)) * 4];
  return {p[0], p[1], p[2]};
}

Rgb Screen::at(const engine::Sprite::Pixels& shot, float designX, float designY) {
  // Design point (400, 600) is window pixel 30 + 400 * 0.25 = 130 across and (1920 - 600) * 0.25 =
  // 330 down; fractions are dropped.
  return pixel(shot, static_cast<int>(kLeft + designX * kScale),
               static_cast<int>((1920 - designY) * kScale));
}

}  // namespace sdltest
