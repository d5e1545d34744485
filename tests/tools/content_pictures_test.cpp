// The pictures artgen made: every sprite the game loads is there, at its size, as RGBA.

#include "built_content.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;

  std::uint8_t alpha(int x, int y) const { return rgba[4 * (y * width + x) + 3]; }
};

// Decodes a PNG that must be stored as 8-bit RGBA; fails the test otherwise.
std::optional<Picture> readRgbaPng(const fs::path& file) {
  png_image header{};
  header.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&header, file.c_str())) {
    ADD_FAILURE() << file << ": " << header.message;
    return std::nullopt;
  }
  if (header.format != PNG_FORMAT_RGBA) {
    ADD_FAILURE() << file << " is not stored as 8-bit RGBA";
    png_image_free(&header);
    return std::nullopt;
  }
  Picture picture{static_cast<int>(header.width), static_cast<int>(header.height), {}};
  picture.rgba.resize(PNG_IMAGE_SIZE(header));
  if (!png_image_finish_read(&header, nullptr, picture.rgba.data(), 0, nullptr)) {
    ADD_FAILURE() << file << ": " << header.message;
    return std::nullopt;
  }
  return picture;
}

// The sprite files of a resource folder in the resource store's listing order (byte order
// of the file names).
std::vector<fs::path> spritesIn(std::string_view folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(builtContent(folder))) {
    if (entry.path().extension() == ".png") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end(),
            [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
  return files;
}

// The picture shrunk to 32 x 32 by averaging: enough to tell two pictures apart at a glance,
// and cheap to compare many times.
std::vector<float> thumbnail(const Picture& p) {
  constexpr int kSide = 32;
  std::vector<float> out(kSide * kSide * 4);
  const int block = p.width / kSide;
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      for (int c = 0; c < 4; ++c) {
        out[((y / block) * kSide + x / block) * 4 + c] += p.rgba[4 * (y * p.width + x) + c];
      }
    }
  }
  for (float& v : out) v /= static_cast<float>(block * block);
  return out;
}

double meanDifference(const std::vector<float>& a, const std::vector<float>& b) {
  double sum = 0;
  for (std::size_t i = 0; i < a.size(); ++i) sum += std::abs(a[i] - b[i]);
  return sum / static_cast<double>(a.size());
}

// Checks a picture shows one thing in the middle of a transparent square: clear corners,
// and its opaque part centred with room around it.
void expectCentredOnTransparent(const Picture& p, const fs::path& file) {
  int x0 = p.width, y0 = p.height, x1 = -1, y1 = -1;
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      if (p.alpha(x, y) > 0) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
    }
  }
  ASSERT_GE(x1, 0) << file << " is empty";
  const int left = x0, right = p.width - 1 - x1, top = y0, bottom = p.height - 1 - y1;
  EXPECT_GE(std::min({left, right, top, bottom}), 4) << file << " touches its edge";
  EXPECT_LE(std::abs(left - right), 2) << file << " is not centred across";
  EXPECT_LE(std::abs(top - bottom), 2) << file << " is not centred up and down";
}

// Checks every sprite of a folder is a `size` x `size` picture centred on transparency and
// different from all the others; returns how many were.
std::size_t expectDistinctSquares(const std::vector<fs::path>& files, int size) {
  std::vector<std::vector<float>> seen;
  std::vector<fs::path> seenFiles;
  for (const fs::path& file : files) {
    const auto picture = readRgbaPng(file);
    if (!picture) continue;
    EXPECT_EQ(picture->width, size) << file;
    EXPECT_EQ(picture->height, size) << file;
    if (picture->width != size || picture->height != size) continue;
    expectCentredOnTransparent(*picture, file);
    const std::vector<float> look = thumbnail(*picture);
    for (std::size_t i = 0; i < seen.size(); ++i) {
      // Two different emoji differ by well over 10 of 255 per channel on average; a copy,
      // or a recolouring too faint to see, by far less than 5.
      EXPECT_GT(meanDifference(seen[i], look), 5.0)
          << seenFiles[i] << " and " << file << " look the same";
    }
    seen.push_back(look);
    seenFiles.push_back(file);
  }
  return seen.size();
}

TEST(ContentPictures, CategoryPicturesAreTheFiftyThreeInHuntOrder) {
  const std::vector<fs::path> files = spritesIn("找分类");
  ASSERT_EQ(files.size(), 53u);
  // The hunt picks pictures by listing position: fruit 0-11, vegetables 12-23, mammals
  // 24-35, fish 36-47, birds 48-52. The two-digit prefix must give that position.
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string name = files[i].filename().string();
    const std::string prefix = (i < 10 ? "0" : "") + std::to_string(i) + "_";
    EXPECT_EQ(name.substr(0, 3), prefix) << name;
  }
  EXPECT_EQ(expectDistinctSquares(files, 256), 53u);
}

TEST(ContentPictures, CardPicturesAreAtLeastTwelveDistinctOnes) {
  const std::vector<fs::path> files = spritesIn("Pic");
  EXPECT_GE(files.size(), 12u);  // names in one folder are distinct by construction
  EXPECT_EQ(expectDistinctSquares(files, 256), files.size());
}

struct SpriteSize {
  std::string_view path;
  int width, height;
};

void PrintTo(const SpriteSize& sprite, std::ostream* out) {
  *out << sprite.path;
}

class ContentSprite : public testing::TestWithParam<SpriteSize> {};

TEST_P(ContentSprite, ExistsAsRgbaAtItsSize) {
  const SpriteSize& expected = GetParam();
  const fs::path file = builtContent(std::string(expected.path) + ".png");
  const auto picture = readRgbaPng(file);
  ASSERT_TRUE(picture) << file;
  EXPECT_EQ(picture->width, expected.width) << file;
  EXPECT_EQ(picture->height, expected.height) << file;
}

INSTANTIATE_TEST_SUITE_P(
    CountdownAndUi, ContentSprite,
    testing::Values(SpriteSize{"Zelvane/10.9 第三 主界面/倒计时3", 256, 256},
                    SpriteSize{"Zelvane/10.9 第三 主界面/倒计时2", 256, 256},
                    SpriteSize{"Zelvane/10.9 第三 主界面/倒计时1", 256, 256},
                    SpriteSize{"UI/button_green", 480, 150},
                    SpriteSize{"UI/button_orange", 480, 150},
                    SpriteSize{"UI/button_blue", 480, 150}, SpriteSize{"UI/button_red", 480, 150},
                    SpriteSize{"UI/button_grey", 480, 150}, SpriteSize{"UI/panel", 512, 512},
                    SpriteSize{"UI/background_menu", 1080, 1920},
                    SpriteSize{"UI/background_game", 1080, 1920}, SpriteSize{"UI/circle", 200, 200},
                    SpriteSize{"UI/cross", 200, 200}, SpriteSize{"UI/found", 160, 160},
                    SpriteSize{"UI/lock", 128, 128}, SpriteSize{"UI/card_back", 240, 320},
                    SpriteSize{"UI/card_face", 240, 320}, SpriteSize{"UI/tile", 256, 256},
                    SpriteSize{"UI/bar_back", 800, 48}, SpriteSize{"UI/bar_fill", 800, 48},
                    SpriteSize{"UI/curtain_top", 1080, 960},
                    SpriteSize{"UI/curtain_bottom", 1080, 960}, SpriteSize{"UI/cover", 400, 300},
                    SpriteSize{"UI/star", 256, 256}, SpriteSize{"UI/sad", 256, 256},
                    SpriteSize{"UI/white", 8, 8}, SpriteSize{"UI/level_button", 160, 160}),
    [](const testing::TestParamInfo<SpriteSize>& param) {
      // "UI/button_green" -> "UI_button_green"; the count-down marks by their digit.
      std::string name(param.param.path);
      if (name.starts_with("Zelvane/")) return "countdown_" + name.substr(name.size() - 1);
      std::replace(name.begin(), name.end(), '/', '_');
      return name;
    });

// Pictures that cover or tint must be solid where they are meant to be.
TEST(ContentPictures, CoveringPicturesAreOpaque) {
  for (std::string_view path : {"UI/white", "UI/background_menu", "UI/background_game",
                                "UI/curtain_top", "UI/curtain_bottom"}) {
    const auto picture = readRgbaPng(builtContent(std::string(path) + ".png"));
    ASSERT_TRUE(picture) << path;
    for (int y = 0; y < picture->height; ++y) {
      for (int x = 0; x < picture->width; ++x) {
        ASSERT_EQ(picture->alpha(x, y), 255) << path << " at " << x << "," << y;
      }
    }
  }
  const auto white = readRgbaPng(builtContent("UI/white.png"));
  ASSERT_TRUE(white);
  EXPECT_TRUE(std::all_of(white->rgba.begin(), white->rgba.end(), [](auto v) { return v == 255; }));
}

}  // namespace
