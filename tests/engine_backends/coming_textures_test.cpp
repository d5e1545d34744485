// What the engine tells a backend about the textures coming: the first scene's at the
// attachment (prepare, with what the first frame will show), each later load once, in the
// next frame's draw list.

#include "backends/backend_attachment.h"
#include "engine/decoders.h"
#include "engine/file_io.h"
#include "engine/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "testing/harness.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Sources = std::vector<std::shared_ptr<const engine::Sprite::Source>>;

// Keeps what each call brought, one entry for each prepare() and present(), so the index in
// `coming` is the frame number counted from 0.
class RecordingBackend final : public engine::Backend {
 public:
  bool pumpEvents(engine::Input&) override { return true; }
  void prepare(const engine::DrawList& firstFrame) override {
    // Copying the list shares ownership, so the sources outlive the draw list and their addresses
    // can be compared later.
    prepared.push_back(firstFrame.comingTextures);
    for (const auto& item : firstFrame.items) {
      if (item.quad.sprite) firstFrameSprites.push_back(item.quad.sprite->source().get());
    }
  }
  void present(const engine::DrawList& frame) override { coming.push_back(frame.comingTextures); }
  engine::AudioSink* audioSink() override { return nullptr; }
  bool saveScreenshot(const std::filesystem::path&) override { return false; }

  std::vector<Sources> prepared, coming;
  std::vector<const engine::Sprite::Source*> firstFrameSprites;
};

// A store folder of small pictures, gone after the test.
class PictureFolder {
 public:
  // The process id in the name keeps test programs running at the same time out of each other's
  // folders.
  PictureFolder()
      : root_(std::filesystem::temp_directory_path() /
              ("coming-textures-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(root_);
    std::string error;
    // 4 x 4 pixels of four bytes, all 255: an opaque white picture.
    const std::vector<std::uint8_t> rgba(4 * 4 * 4, 255);
    const auto png = engine::encodePng(4, 4, rgba, error);
    for (const char* name : {"menu", "picture_a", "picture_b"}) {
      // If encoding failed, `png` is empty and the write is skipped. EXPECT is used because
      // gtest's fatal ASSERT cannot stand in a constructor.
      EXPECT_TRUE(
          png && engine::files::writeAtomically(root_ / (std::string(name) + ".png"), *png, &error))
          << error;
    }
  }
  ~PictureFolder() { std::filesystem::remove_all(root_); }
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

// The address serves as the picture's identity: loading a cached path again gives the same one.
const engine::Sprite::Source* sourceOf(engine::Resources& store, const char* path) {
  return store.load<engine::Sprite>(path)->source().get();
}

std::vector<const engine::Sprite::Source*> addresses(const Sources& sources) {
  std::vector<const engine::Sprite::Source*> out;
  for (const auto& s : sources) out.push_back(s.get());
  return out;
}

TEST(ComingTextures, TheFirstSceneIsPreparedAndEachLaterLoadComesOnceInTheNextFrame) {
  // Declared before the harness, so the files are removed after the engine that reads them is
  // gone.
  PictureFolder folder;
  engine::testing::Harness::Options options;
  options.resourceRoots = {folder.root()};
  engine::testing::Harness h(options);
  engine::Resources& store = h.engine().resources();
  // Switched on before the first load, so that the menu's picture is among those announced.
  store.decodeSpritesAhead(true);
  RecordingBackend backend;

  // The scene as loaded: a canvas showing the menu's picture.
  auto& canvas = h.scene().createObject("Canvas");
  canvas.addComponent<engine::RectTransform>();
  canvas.addComponent<engine::Canvas>();
  auto& picture = h.scene().createObject("Menu", &canvas.transform());
  picture.addComponent<engine::RectTransform>().setSizeDelta({200, 200});
  picture.addComponent<engine::Image>().sprite = store.load<engine::Sprite>("menu");
  const auto* menu = sourceOf(store, "menu");
  // Attaching is what calls prepare(), so the scene has to be complete by now. The menu's picture
  // was loaded twice but is listed once.
  const engine::BackendAttachment attachment(h.engine(), backend);
  ASSERT_EQ(backend.prepared.size(), 1u);
  EXPECT_EQ(addresses(backend.prepared[0]), std::vector{menu});
  EXPECT_EQ(backend.firstFrameSprites, std::vector{menu}) << "what the first frame will show";

  // Frame 0 brings nothing, as the menu's picture was already announced in prepare().
  h.step();
  const auto* a = sourceOf(store, "picture_a");
  const auto* b = sourceOf(store, "picture_b");
  sourceOf(store, "picture_a");  // cached: not coming again
  // Both new pictures are loaded between frames 0 and 1, so frame 1 lists them and frame 2 is
  // empty again.
  h.step(2);
  ASSERT_EQ(backend.coming.size(), 3u);
  EXPECT_TRUE(backend.coming[0].empty());
  EXPECT_EQ(addresses(backend.coming[1]), (std::vector{a, b})) << "in load order";
  EXPECT_TRUE(backend.coming[2].empty());
  EXPECT_EQ(backend.prepared.size(), 1u);
}

// Headless, sprites are never decoded and nothing is coming.
TEST(ComingTextures, NothingComesWithoutDecodingAhead) {
  PictureFolder folder;
  engine::testing::Harness::Options options;
  options.resourceRoots = {folder.root()};
  engine::testing::Harness h(options);
  RecordingBackend backend;
  const engine::BackendAttachment attachment(h.engine(), backend);
  // Without decodeSpritesAhead(), a load after the attachment is not announced, though prepare()
  // and present() are still called.
  sourceOf(h.engine().resources(), "menu");
  h.step();
  ASSERT_EQ(backend.coming.size(), 1u);
  EXPECT_TRUE(backend.coming[0].empty());
  EXPECT_TRUE(backend.prepared.at(0).empty());
}

}  // namespace
