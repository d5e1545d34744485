/*
 * Exercises the paths by which objects and assets come into being: cloning, scene and template
 * files, the resource store, stored settings, and the rotation and clone table beneath them. Most
 * tests write small files into the fixture's folder, load them through the store and check the
 * result together with the log, since a bad file is expected to give an empty result and a counted
 * message instead of a failure. The recorder components write to one shared journal, which shows
 * whether components came alive. Tests that need an engine with resources of its own build a
 * second harness over the same folder.
 */
#include "engine/clone_map.h"
#include "engine/decoders.h"
#include "engine/engine.h"
#include "engine/file_io.h"
#include "engine/resources.h"
#include "engine/scene_file.h"
#include "engine/settings.h"
#include "recorder.h"
#include "store_fixture.h"
#include "testing/harness.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using engine::GameObject;
using enginetest::Holder;
using enginetest::journal;
using enginetest::Recorder;
namespace fs = std::filesystem;

class Files : public enginetest::StoreFixture {
 protected:
  void SetUp() override {
    // The journal outlives a single test, so entries left by an earlier one would break the checks
    // that expect it empty. The base SetUp has to be called by hand because this override replaces
    // it.
    journal().clear();
    StoreFixture::SetUp();
  }
};

TEST_F(Files, CloningCopiesFieldsAndRemapsReferencesInsideTheCopy) {
  auto& outside = h.scene().createObject("outside");
  auto& root = h.scene().createObject("card");
  auto& face = h.scene().createObject("face", &root.transform());
  auto& rec = face.addComponent<Recorder>();
  rec.label = "face";
  auto& holder = root.addComponent<Holder>();
  // One reference of each form, to an object, a component, a transform and a list of objects, so
  // that remapping is checked for each. face lies inside the cloned tree and outside does not.
  holder.target = &face;
  holder.recorder = &rec;
  holder.place = &outside.transform();
  holder.list = {&face, &outside};
  holder.number = 7;
  face.setTag("Right");

  auto& copy = h.scene().instantiate(root);
  EXPECT_EQ(copy.name(), "card(Clone)");
  ASSERT_EQ(copy.transform().childCount(), 1);
  GameObject* copiedFace = &copy.transform().child(0)->gameObject();
  EXPECT_EQ(copiedFace->name(), "face") << "only the root is renamed";
  EXPECT_EQ(copiedFace->tag(), "Right");
  auto* h2 = copy.getComponent<Holder>();
  ASSERT_NE(h2, nullptr);
  EXPECT_EQ(h2->number, 7);
  EXPECT_EQ(h2->target.get(), copiedFace);
  EXPECT_EQ(h2->recorder.get(), copiedFace->getComponent<Recorder>());
  EXPECT_EQ(h2->recorder->label, "face");
  EXPECT_EQ(h2->place.get(), &outside.transform()) << "references outside the copy stay";
  ASSERT_EQ(h2->list.size(), 2u);
  EXPECT_EQ(h2->list[0].get(), copiedFace);
  EXPECT_EQ(h2->list[1].get(), &outside);
  EXPECT_NE(std::find(journal().begin(), journal().end(), "face.create"), journal().end());
}

TEST_F(Files, AFolderListsInByteOrderOfItsPathsWithSubfolders) {
  // Order is by bytes and not by number: "10" sorts before "2" because '1' is less than '2', and
  // after "1", which is its prefix.
  write("Level/2.txt", "two");
  write("Level/10.txt", "ten");
  write("Level/1.txt", "one");
  write("Level/b/x.txt", "bx");
  write("Level/a.png", "not a text asset");
  // Shares the leading letters "Level" without being in that folder, so a bare prefix match would
  // wrongly list it.
  write("Levels/other.txt", "not in the folder");
  auto all = store().loadAll<engine::TextAsset>("Level");
  std::vector<std::string> paths;
  for (auto& a : all) paths.push_back(a->path());
  EXPECT_EQ(paths, (std::vector<std::string>{"Level/1", "Level/10", "Level/2", "Level/b/x"}));
  EXPECT_EQ(all[1]->text(), "ten");
}

TEST_F(Files, AFolderIsCountedFromTheIndexWithoutReadingItsFiles) {
  // The contents are no PNG at all, so any attempt to decode them would leave a "damaged" line in
  // the log; the count of zero below relies on that.
  write("Pictures/b.png", "not decoded: no warning");
  write("Pictures/a.png", "nor this one");
  write("Pictures/notes.txt", "another kind");
  EXPECT_EQ(store().paths<engine::Sprite>("Pictures"),
            (std::vector<std::string>{"Pictures/a", "Pictures/b"}));
  EXPECT_EQ(h.log().count("damaged"), 0) << "nothing was decoded";
  EXPECT_TRUE(store().paths<engine::Sprite>("../").empty());
}

// A sprite's size comes from its header; its pixels are decoded when first asked for (the
// drawing backend asks; headless, nothing does), once.
TEST_F(Files, ASpriteIsDecodedWhenItsPixelsAreFirstAskedFor) {
  std::string error;
  engine::Sprite::Pixels::Bytes rgba(7 * 3 * 4, 200);
  auto png = engine::encodePng(7, 3, rgba, error);
  ASSERT_TRUE(png) << error;
  // The same 20 bytes that are cut from the second file matter here: a PNG's closing chunk takes
  // the last 12, so the cut reaches into the chunk before it while the size at the front stays
  // readable.
  write("whole.png", std::string_view(reinterpret_cast<const char*>(png->data()), png->size()));
  // Cut inside the picture data: the header still reads.
  write("cut.png", std::string_view(reinterpret_cast<const char*>(png->data()), png->size() - 20));

  auto whole = store().load<engine::Sprite>("whole");
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(whole->width(), 7);
  EXPECT_EQ(whole->height(), 3);
  const auto& pixels = whole->texture();
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(pixels->rgba, rgba);
  EXPECT_EQ(whole->texture().get(), pixels.get()) << "decoded once";

  auto cut = store().load<engine::Sprite>("cut");
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(cut->width(), 7);
  EXPECT_EQ(h.log().count("damaged"), 0) << "nothing decoded yet";
  // Asked for twice on purpose: the failure has to be remembered, or the second call would decode
  // again and log a second warning.
  EXPECT_EQ(cut->texture(), nullptr);
  EXPECT_EQ(cut->texture(), nullptr);
  EXPECT_EQ(h.log().count("damaged"), 1) << "said once, when first drawn";
}

// A window's player decodes sprites on worker threads as they load; a draw asking for the
// pixels meanwhile gets the same, whole decode.
TEST_F(Files, SpritesDecodedAheadOnWorkersGiveTheSamePixels) {
  std::string error;
  engine::Sprite::Pixels::Bytes rgba(32 * 32 * 4);
  // The byte pattern wraps at 256 and changes from byte to byte, so pixels that are shifted,
  // partial or taken from elsewhere would not compare equal.
  for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 7);
  auto png = engine::encodePng(32, 32, rgba, error);
  ASSERT_TRUE(png) << error;
  for (int i = 0; i < 12; ++i) {
    write("Ahead/" + std::to_string(i) + ".png",
          std::string_view(reinterpret_cast<const char*>(png->data()), png->size()));
  }
  // Turned on before the load, since sprites are queued for the workers as they load. The loop
  // below may then ask for pixels that a worker has finished, is decoding or has not reached, and
  // must get the same bytes each time.
  store().decodeSpritesAhead(true);
  auto sprites = store().loadAll<engine::Sprite>("Ahead");
  ASSERT_EQ(sprites.size(), 12u);
  for (const auto& sprite : sprites) {
    ASSERT_NE(sprite->texture(), nullptr);
    EXPECT_EQ(sprite->texture()->rgba, rgba);
  }
  // Turning decoding ahead off with work still queued is safe; what was not decoded yet
  // decodes when asked for.
  for (int i = 0; i < 12; ++i) {
    write("Later/" + std::to_string(i) + ".png",
          std::string_view(reinterpret_cast<const char*>(png->data()), png->size()));
  }
  // These files were written after the store had listed its folder, and new files are not seen
  // until a rescan.
  store().rescan();
  auto later = store().loadAll<engine::Sprite>("Later");
  store().decodeSpritesAhead(false);
  for (const auto& sprite : later) EXPECT_EQ(sprite->texture()->rgba, rgba);
}

// 16-bit mono PCM WAV bytes of a sawtooth: frame i is saw(i).
std::string sawtoothWav(int rate, int frames) {
  std::string out;
  // Writes the low bytes of v first, as WAV's little-endian fields need: put(36, 4) appends 36, 0,
  // 0, 0.
  auto put = [&out](std::uint32_t v, int bytes) {
    for (int b = 0; b < bytes; ++b) out.push_back(static_cast<char>((v >> (8 * b)) & 0xff));
  };
  const std::uint32_t data = std::uint32_t(frames) * 2;
  out += "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
  // for the data header make 36, and the samples follow.
  put(36 + data, 4);
  out += "WAVEfmt ";
  put(16, 4);
  put(1, 2);  // PCM
  put(1, 2);  // mono
  put(std::uint32_t(rate), 4);
  // Bytes per second, then bytes per frame, then bits per sample. One channel of 16 bits makes 2
  // bytes a frame, so a change of format has to alter all three together.
  put(std::uint32_t(rate) * 2, 4);
  put(2, 2);
  put(16, 2);
  out += "data";
  put(data, 4);
  // Samples climb by 16 from -8000 to 7984 and repeat every 1000 frames. Going through int16_t and
  // uint16_t keeps a negative sample's 16-bit pattern before put() splits it.
  for (int i = 0; i < frames; ++i) put(std::uint16_t(std::int16_t((i % 1000) * 16 - 8000)), 2);
  return out;
}

float saw(std::int64_t i) {
  // Dividing by 32768 maps 16-bit samples to the range from -1 up to just under 1: saw(1234) is
  // (234 * 16 - 8000) / 32768, about -0.13.
  return float((i % 1000) * 16 - 8000) / 32768.0f;
}

// The music loop is long: it streams, decoded in blocks as it is reached, in any order; an
// effect is short and decoded whole.
TEST_F(Files, ALongClipStreamsAndAShortOneIsDecodedWhole) {
  write("music.wav", sawtoothWav(8000, 8000 * 12));
  write("effect.wav", sawtoothWav(8000, 8000));
  auto music = store().load<engine::AudioClip>("music");
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->streamed());
  EXPECT_TRUE(music->samples().empty()) << "nothing decoded on loading";
  EXPECT_EQ(music->frames(), 8000 * 12);
  EXPECT_DOUBLE_EQ(music->length(), 12.0);
  const auto block = engine::AudioClip::kBlockFrames;
  // The order jumps forwards and backwards and touches both sides of a block edge, the middle of
  // later blocks and the last frame, 95999. A decoder that could only run forwards, or was one off
  // at an edge, would give a wrong sample.
  const std::int64_t frames[] = {0, block - 1, block,         50000 + block, 50000,
                                 1, 95999,     block * 3 + 7, block - 1};
  for (std::int64_t frame : frames) {
    EXPECT_FLOAT_EQ(music->sample(frame, 0), saw(frame)) << "frame " << frame;
  }
  auto effect = store().load<engine::AudioClip>("effect");
  ASSERT_NE(effect, nullptr);
  EXPECT_FALSE(effect->streamed());
  ASSERT_EQ(effect->samples().size(), 8000u);
  EXPECT_FLOAT_EQ(effect->sample(1234, 0), saw(1234));
}

// A clip or a text asked for asynchronously is read and decoded on a worker; the request still
// loads at the next frame's start and ends at that frame's end, and every holder sees one
// asset (a load() that came first keeps its copy).
TEST_F(Files, AsynchronousLoadsDecodeOnAWorkerAndKeepTheirFrames) {
  write("effect.wav", sawtoothWav(8000, 8000));
  write("other.wav", sawtoothWav(8000, 800));
  write("notes.txt", "a text");
  write("broken.wav", "RIFF, and then nothing of a sound");
  // Asynchronous loads go through an engine's own resources, so this harness gets the fixture's
  // folder as its root.
  engine::testing::Harness::Options o;
  o.resourceRoots = {root_};
  engine::testing::Harness withStore(o);
  auto& resources = withStore.engine().resources();
  auto effect = resources.loadAsync<engine::AudioClip>("effect");
  auto text = resources.loadAsync<engine::TextAsset>("notes");
  auto broken = resources.loadAsync<engine::AudioClip>("broken");
  auto other = resources.loadAsync<engine::AudioClip>("other");
  // Loaded at once while the asynchronous request is still pending. The request must end with this
  // very object and not with a second copy decoded on the worker.
  auto otherAtOnce = resources.load<engine::AudioClip>("other");
  // Progress stays at zero until a frame runs, however quickly the workers finish, so what a test
  // or game sees does not depend on thread timing.
  for (const auto& r : {effect, text, broken, other}) EXPECT_EQ(r->progress(), 0.0f);
  withStore.step();
  for (const auto& r : {effect, text, broken, other}) EXPECT_TRUE(r->isDone());

  auto clip = effect->assetAs<engine::AudioClip>();
  ASSERT_TRUE(clip);
  ASSERT_EQ(clip->samples().size(), 8000u);
  EXPECT_FLOAT_EQ(clip->sample(1234, 0), saw(1234));
  EXPECT_EQ(resources.load<engine::AudioClip>("effect"), clip) << "kept in the store's cache";
  ASSERT_TRUE(text->assetAs<engine::TextAsset>());
  EXPECT_EQ(text->assetAs<engine::TextAsset>()->text(), "a text");
  EXPECT_EQ(other->asset(), otherAtOnce);
  EXPECT_FALSE(broken->asset());
  const auto warnings = withStore.log().lines(engine::LogLevel::Warning);
  // The damaged clip is the one request that fails, and its failure is reported a single time.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("broken.wav"), std::string::npos) << warnings[0];
}

// Reading ahead starts one read of what the store has and nothing holds or reads yet; the next
// load takes it, and a read nobody took can be dropped.
TEST_F(Files, ReadingAheadTakesOnlyWhatTheStoreHasAndTheNextLoadUsesIt) {
  std::string error;
  auto png = engine::encodePng(2, 3, engine::Sprite::Pixels::Bytes(2 * 3 * 4, 90), error);
  ASSERT_TRUE(png) << error;
  for (const char* name : {"a.png", "b.png", "c.png"}) write(name, *png);
  auto& s = store();
  using V = std::vector<std::string>;
  // The result lists the reads that were started, in the order asked for: the repeated "a" counts
  // once, and the missing path and the one leading outside are left out without stopping the rest.
  EXPECT_EQ(s.readAhead(engine::AssetKind::Sprite, V{"a", "missing", "a", "../c", "b"}),
            (V{"a", "b"}));
  EXPECT_EQ(s.readAhead(engine::AssetKind::Sprite, V{"a", "b"}), V{}) << "being read already";
  EXPECT_EQ(s.readAhead(engine::AssetKind::Template, V{"a"}), V{}) << "refers to other assets";
  auto a = s.load<engine::Sprite>("a");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->width(), 2);
  EXPECT_EQ(s.load<engine::Sprite>("a"), a);
  // "a" was taken by the load above and is now held, so "c" is the one left to read.
  EXPECT_EQ(s.readAhead(engine::AssetKind::Sprite, V{"a", "c"}), V{"c"}) << "a is cached";
  s.dropReadAhead(engine::AssetKind::Sprite, "b");
  EXPECT_EQ(s.readAhead(engine::AssetKind::Sprite, V{"b"}), V{"b"}) << "dropped, so read again";
  EXPECT_EQ(s.load<engine::Sprite>("b")->height(), 3);
}

TEST_F(Files, PathsOutsideTheStoreAreRefused) {
  write("ok.txt", "fine");
  // One path for each way out: a parent at the front, a climb that begins inside a folder, an
  // absolute path, a bare parent and a backslash. Each is expected to log its own refusal, which
  // gives the count of 5.
  for (std::string_view bad : {"../x", "a/../../x", "/etc/passwd", "..", "a\\b"}) {
    EXPECT_EQ(store().load<engine::TextAsset>(bad), nullptr) << bad;
  }
  EXPECT_EQ(h.log().count("refused"), 5);
  EXPECT_NE(store().load<engine::TextAsset>("ok"), nullptr);
  EXPECT_TRUE(store().loadAll<engine::TextAsset>("../").empty());
}

TEST_F(Files, MissingOrDamagedAssetsWarnOnceAndComeBackEmpty) {
  write("broken.png", "this is no png");
  write("broken.wav", "RIFF nonsense");
  // The sprite and the clip share the path "broken" but are separate assets, so each gives a
  // warning. With the repeated miss staying silent, four loads make three warnings.
  EXPECT_EQ(store().load<engine::Sprite>("broken"), nullptr);
  EXPECT_EQ(store().load<engine::AudioClip>("broken"), nullptr);
  EXPECT_EQ(store().load<engine::Sprite>("nothing/here"), nullptr);
  EXPECT_EQ(store().load<engine::Sprite>("nothing/here"), nullptr);
  auto warnings = h.log().lines(engine::LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 3u);
  EXPECT_NE(warnings[0].find("broken"), std::string::npos);
  EXPECT_NE(warnings[2].find("nothing/here"), std::string::npos);
}

TEST_F(Files, LoadsAreCachedUntilTheCacheIsCleared) {
  write("t.bytes", "abc");
  auto first = store().load<engine::TextAsset>("t");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, store().load<engine::TextAsset>("t"));
  store().clearCache();
  // first still holds the old object, so its address cannot be reused and a different pointer does
  // prove a new load.
  EXPECT_NE(first, store().load<engine::TextAsset>("t"));
  // The file exists on disk but not yet in the store's index, which is what exists() answers from
  // until rescan().
  write("later.bytes", "new");
  EXPECT_FALSE(store().exists(engine::AssetKind::TextAsset, "later"));
  store().rescan();
  EXPECT_TRUE(store().exists(engine::AssetKind::TextAsset, "later"));
}

TEST_F(Files, AnAtlasCutsNamedRegionsOfOneSharedTexture) {
  std::string error;
  std::vector<std::uint8_t> rgba(64 * 32 * 4, 255);
  auto png = engine::encodePng(64, 32, rgba, error);
  ASSERT_TRUE(png) << error;
  write("UI/icons.png", std::string(png->begin(), png->end()));
  // A region is x, y, width and height in pixels. "star" ends at 8 + 24 = 32, exactly the
  // texture's height, and is still accepted.
  write("UI/icons.atlas.json",
        R"({"texture": "UI/icons", "sprites": {"lock": [0, 0, 32, 32], "star": [32, 8, 16, 24]}})");
  // 60 + 8 = 68 passes the texture's width of 64. One such region makes the whole atlas fail to
  // load.
  write("UI/broken.atlas.json", R"({"texture": "UI/icons", "sprites": {"far": [60, 0, 8, 8]}})");
  auto atlas = store().load<engine::SpriteAtlas>("UI/icons");
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->spriteCount(), 2u);
  auto star = atlas->sprite("star");
  ASSERT_NE(star, nullptr);
  EXPECT_EQ(star->width(), 16);
  EXPECT_EQ(star->height(), 24);
  EXPECT_EQ(star->region().x, 32);
  EXPECT_EQ(star->texture(), atlas->sprite("lock")->texture()) << "one texture for both";
  EXPECT_EQ(atlas->sprite("moon"), nullptr);
  EXPECT_EQ(store().load<engine::SpriteAtlas>("UI/broken"), nullptr);
  EXPECT_TRUE(h.log().contains("outside its texture"));
}

TEST_F(Files, AMalformedSceneFileNamesTheFileLineAndColumn) {
  EXPECT_FALSE(
      engine::loadSceneText(h.scene(), "{\n  \"objects\": [\n    {\"name\": }\n]}", "menu.json"));
  auto errors = h.log().lines(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("menu.json: line 3, column"), std::string::npos) << errors[0];
  // A file that does not parse must leave the scene as it was, with no half-built objects.
  EXPECT_TRUE(h.scene().roots().empty());

  EXPECT_FALSE(engine::loadSceneText(h.scene(), "{\"things\": []}", "other.json"));
  EXPECT_TRUE(h.log().contains("other.json"));
}

TEST_F(Files, ASceneFileResolvesReferencesAndReportsWhatItCannotUse) {
  // Holder refers to object 2 before that object appears in the text, so references can be
  // resolved only after the objects exist. The bad entries, a string for a number, an unknown
  // field, an unknown id and an unknown type, must each be reported while the rest still loads.
  constexpr std::string_view kScene = R"({"objects": [
    {"id": 1, "name": "Root", "tag": "Player", "position": [1, 2, 3], "components": [
      {"type": "Holder", "fields": {"target": {"ref": 2}, "recorder": {"ref": 2},
                                     "number": 5, "speed": "fast", "colour": 3,
                                     "place": {"ref": 99}, "list": [{"ref": 1}, null]}},
      {"type": "Spaceship"}],
     "children": [
      {"id": 2, "name": "Child", "active": false,
       "components": [{"type": "Recorder", "id": 3, "fields": {"label": "kid"}}]}]}]})";
  ASSERT_TRUE(engine::loadSceneText(h.scene(), kScene, "level.json"));
  GameObject* root = h.scene().find("Root");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->tag(), "Player");
  EXPECT_EQ(root->transform().localPosition(), (engine::Vec3{1, 2, 3}));
  auto* holder = root->getComponent<Holder>();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->number, 5);
  GameObject* child = &root->transform().child(0)->gameObject();
  EXPECT_EQ(holder->target.get(), child);
  EXPECT_EQ(holder->recorder.get(), child->getComponent<Recorder>()) << "an object id names its "
                                                                        "component of the type";
  EXPECT_EQ(holder->recorder->label, "kid");
  ASSERT_EQ(holder->list.size(), 2u);
  EXPECT_EQ(holder->list[0].get(), root);
  // A null in a list keeps its place as an empty reference, so later entries do not move up.
  EXPECT_FALSE(holder->list[1]);
  EXPECT_TRUE(journal().empty()) << "an inactive object's components do not come alive";

  auto warnings = h.log().lines(engine::LogLevel::Warning);
  // A message counts only if it also names the file, so that a warning can be traced to the scene
  // it came from.
  auto has = [&](std::string_view text) {
    return std::any_of(warnings.begin(), warnings.end(), [&](const std::string& w) {
      return w.find(text) != std::string::npos && w.find("level.json") != std::string::npos;
    });
  };
  EXPECT_TRUE(has("Holder.speed: expected a number"));
  EXPECT_TRUE(has("unknown field \"colour\""));
  EXPECT_TRUE(has("unknown reference id 99"));
  EXPECT_TRUE(has("unknown component type \"Spaceship\""));
  // An exact count, so that a repeated or needless warning fails the test too.
  EXPECT_EQ(warnings.size(), 4u);
}

TEST_F(Files, TemplatesLoadFromTheStoreAndCloneIntoTheScene) {
  write("Prefab/tile.template.json", R"({"object": {"name": "tile", "tag": "Wrong",
      "components": [{"type": "Recorder", "fields": {"label": "tile"}}],
      "children": [{"name": "image"}]}})");
  engine::testing::Harness::Options o;
  o.resourceRoots = {root_};
  engine::testing::Harness withStore(o);
  auto tpl = withStore.engine().resources().load<engine::Template>("Prefab/tile");
  ASSERT_NE(tpl, nullptr);
  EXPECT_TRUE(journal().empty()) << "a template's components never come alive";
  auto& parent = withStore.scene().createObject("Panel");
  auto& tile = withStore.scene().instantiate(*tpl, &parent.transform());
  EXPECT_EQ(tile.name(), "tile(Clone)");
  EXPECT_EQ(tile.tag(), "Wrong");
  EXPECT_EQ(tile.transform().parent(), &parent.transform());
  // The clone alone writes to the journal, create before enable; the template it was made from
  // stays silent.
  EXPECT_EQ(journal(), (std::vector<std::string>{"tile.create", "tile.enable"}));
}

TEST_F(Files, StoredSettingsSurviveARestartAndADamagedFileIsReported) {
  fs::path file = h.dataDir() / "prefs.json";
  {
    // The inner scope ends this object before the next one opens the same file, so the values read
    // back must have come from disk.
    engine::Settings s(file);
    s.setInt("UI_SoundOff", 1);
    s.setString("name", "小明");
  }
  engine::Settings again(file);
  EXPECT_EQ(again.getInt("UI_SoundOff"), 1);
  EXPECT_EQ(again.getString("name"), "小明");
  EXPECT_EQ(again.getInt("absent", -3), -3);
  EXPECT_EQ(again.getInt("name", 9), 9) << "a string is not an integer";

  // The unnamed stream is closed at the end of this statement, so the whole text is on disk before
  // the next line reads it. Opening it this way also discards the earlier contents.
  std::ofstream(file) << "{ broken";
  engine::Settings damaged(file);
  EXPECT_FALSE(damaged.hasKey("UI_SoundOff"));
  EXPECT_EQ(h.log().lines(engine::LogLevel::Error).size(), 1u);
}

TEST(Rotation, ATurnAboutTheVerticalAxisReadsBackFromZeroTo360) {
  engine::Transform* t = nullptr;
  engine::testing::Harness h;
  t = &h.scene().createObject("card").transform();
  for (float target : {0.0f, 30.0f, 90.0f, 135.0f, 200.0f, 359.0f}) {
    // rotate() adds to the present rotation, so each angle has to start again from none.
    t->setLocalRotation(engine::Quat::identity());
    t->rotate({0, 1, 0}, target);
    EXPECT_NEAR(t->localEulerAngles().y, target, 1e-3) << target;
  }
  t->setLocalRotation(engine::Quat::euler(0, 90, 0));
  // 90 - 100 is -10, which has to read back as 350 and not as a negative angle.
  t->rotate({0, 1, 0}, -100);
  EXPECT_NEAR(t->localEulerAngles().y, 350, 1e-3) << "just under 360 after passing 0";
}

TEST(CloneMapTable, RemapsEveryAddedOriginalAcrossGrowthAndKeepsTheRest) {
  engine::testing::Harness h;
  std::vector<GameObject*> originals, copies;
  for (int i = 0; i < 300; ++i) {  // enough to grow the table several times
    originals.push_back(&h.scene().createObject("o"));
    copies.push_back(&h.scene().createObject("c"));
  }
  engine::CloneMap map;
  GameObject& outside = h.scene().createObject("outside");
  // Looking something up before the first add must work, as nothing has been put in the table yet.
  EXPECT_EQ(map.remap(&outside), &outside) << "an empty map keeps everything";
  for (std::size_t i = 0; i < originals.size(); ++i) map.add(originals[i], copies[i]);
  // Adding an original again replaces its copy: 7 now leads to copy 8, and 8 still leads there
  // too. The loop then checks that neither this nor any growth lost another pair.
  map.add(originals[7], copies[8]);
  for (std::size_t i = 0; i < originals.size(); ++i) {
    EXPECT_EQ(map.remap(originals[i]), i == 7 ? copies[8] : copies[i]) << i;
  }
  EXPECT_EQ(map.remap(&outside), &outside) << "a reference outside the copy is kept";
  // An empty reference has no original to look up and must stay empty in the copy.
  EXPECT_EQ(map.remap(nullptr), nullptr);
}

}  // namespace
