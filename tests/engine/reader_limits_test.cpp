// Inputs that fuzzing found to crash, overflow or exhaust memory in the engine's readers, each
// with its reproducer: they are refused with a message naming what was wrong.

#include "engine/decoders.h"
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

namespace fs = std::filesystem;

// A missing fixture throws, so the case fails with the file's name instead of taking an unread
// file for a refused one.
std::vector<std::uint8_t> fixture(const char* name) {
  auto bytes = engine::files::readAll(fs::path(PICPUZZLE_ENGINE_FIXTURES) / name);
  if (!bytes) throw std::runtime_error(std::string("missing fixture ") + name);
  return *bytes;
}

// `depth` objects, each the only child of the one before.
std::string nestedObjects(int depth) {
  // Each level adds a brace and a square bracket and ends its line, so a level's depth can be told
  // from its line in an error. The leaf comes on top: nestedObjects(2) holds three objects.
  std::string text;
  for (int i = 0; i < depth; ++i) text += "{\"name\": \"n\", \"children\": [\n";
  text += "{\"name\": \"leaf\"}";
  for (int i = 0; i < depth; ++i) text += "]}";
  return text;
}

using ReaderLimits = enginetest::StoreFixture;

// The same text goes through the scene reader and the template reader, which must both stop at the
// same bracket count and report it rather than recurse to the bottom.
TEST_F(ReaderLimits, ObjectsNestedTenThousandDeepAreRefusedWithTheirPlace) {
  std::string scene = "{\"objects\": [\n" + nestedObjects(10000) + "]}";
  EXPECT_FALSE(engine::loadSceneText(h.scene(), scene, "deep.json"));
  auto errors = h.log().lines(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  // The first bracket past the limit opens the 260th object, on line 261.
  EXPECT_NE(errors[0].find("deep.json: line 261, column 1: nested too deep"), std::string::npos)
      << errors[0];
  // A refused scene adds nothing: the levels above the limit must not be left behind as a
  // half-built tree.
  EXPECT_TRUE(h.scene().roots().empty());

  EXPECT_EQ(engine::parseTemplate("{\"object\": " + nestedObjects(10000) + "}",
                                  "deep.template.json", "deep", "deep", lookup()),
            nullptr);
  // One bracket encloses the objects here instead of two, so 259 objects open 1 + 2 * 259 = 519.
  // The 260th object's brace is then the 520th and its square bracket, at column 27, the 521st. In
  // the scene above the 521st is the 260th object's brace, as 2 + 2 * 259 = 520 come before it.
  EXPECT_TRUE(h.log().contains("deep.template.json: line 260, column 27: nested too deep"));
}

TEST_F(ReaderLimits, ANumberBeyondADoubleIsAnErrorWithItsPlace) {
  // Found by the template fuzzer: the JSON reader's overflow error escaped the scene reader.
  EXPECT_FALSE(engine::loadSceneText(h.scene(), "{\"objects\": [\n  {\"name\": 6666e666}]}",
                                     "overflow.json"));
  EXPECT_EQ(engine::parseTemplate("6666e666e6", "crash.template.json", "t", "t", lookup()),
            nullptr);
  auto errors = h.log().lines(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 2u);
  // Column 12 is the first digit of the number: two spaces, then {"name": and a space take up the
  // eleven columns before it.
  EXPECT_NE(errors[0].find("overflow.json: line 2, column 12: not valid JSON (number overflow"),
            std::string::npos)
      << errors[0];
  EXPECT_NE(errors[1].find("crash.template.json: line 1, column 1"), std::string::npos)
      << errors[1];
}

TEST_F(ReaderLimits, TwoHundredFiftySixLevelsOfObjectsStillLoad) {
  // 255 wrappers and the leaf make 256 objects. They open 2 + 2 * 255 + 1 = 513 brackets, just
  // under the 520 that the readers accept.
  std::string scene = "{\"objects\": [\n" + nestedObjects(255) + "]}";
  ASSERT_TRUE(engine::loadSceneText(h.scene(), scene, "deep.json"));
  int depth = 0;
  // Walks from the root to the leaf by first children, so a level dropped while loading would show
  // as a smaller count: 256 objects are 255 steps apart.
  for (const engine::Transform* t = &h.scene().roots().front()->transform(); t->childCount() > 0;
       t = t->child(0))
    ++depth;
  EXPECT_EQ(depth, 255);
  // Brackets inside strings are text, not nesting.
  std::string brackets(5000, '[');
  EXPECT_TRUE(engine::loadSceneText(h.scene(), "{\"objects\": [{\"name\": \"" + brackets + "\"}]}",
                                    "names.json"));
}

TEST_F(ReaderLimits, NumbersOutOfAFieldsRangeAreRefusedNamingTheField) {
  // Object "a" has numbers too large for float and int, "b" has 2^32 + 1, which would turn into 1
  // if cut to 32 bits, and "c" has the lowest int, which still fits and must be taken.
  constexpr std::string_view kScene = R"({"objects": [{"name": "a", "position": [1e300, 0, 0],
    "components": [{"type": "Holder", "fields":
      {"number": 1e300, "speed": -1e300, "text": "kept"}}]},
    {"name": "b", "components": [{"type": "Holder", "fields": {"number": 4294967297}}]},
    {"name": "c", "components": [{"type": "Holder", "fields": {"number": -2147483648,
      "speed": 2.5}}]}]})";
  // An out-of-range number costs only its own field, which keeps its default of 0; the load as a
  // whole still succeeds.
  ASSERT_TRUE(engine::loadSceneText(h.scene(), kScene, "numbers.json"));
  auto* a = h.scene().find("a")->getComponent<enginetest::Holder>();
  EXPECT_EQ(a->number, 0);
  EXPECT_EQ(a->speed, 0);
  EXPECT_EQ(a->text, "kept") << "the rest of the object loads";
  EXPECT_EQ(h.scene().find("a")->transform().localPosition().x, 0);
  EXPECT_EQ(h.scene().find("b")->getComponent<enginetest::Holder>()->number, 0);
  auto* c = h.scene().find("c")->getComponent<enginetest::Holder>();
  EXPECT_EQ(c->number, -2147483648);
  EXPECT_EQ(c->speed, 2.5f);
  auto warnings = h.log().lines(engine::LogLevel::Warning);
  // Three warnings come from "a" and one from "b"; the values of "c" give none. The checks below
  // go by index, so the position has to be reported before the component's fields.
  ASSERT_EQ(warnings.size(), 4u);
  EXPECT_NE(warnings[0].find("\"position\": the number 1e+300 is out of range"), std::string::npos)
      << warnings[0];
  EXPECT_NE(warnings[1].find("Holder.number: the number 1e+300 is out of range"), std::string::npos)
      << warnings[1];
  EXPECT_NE(warnings[2].find("Holder.speed"), std::string::npos) << warnings[2];
  EXPECT_NE(warnings[3].find("\"b\", Holder.number: the number 4294967297"), std::string::npos)
      << warnings[3];
}

TEST_F(ReaderLimits, AtlasRegionsAreCheckedInSixtyFourBits) {
  std::string error;
  std::vector<std::uint8_t> rgba(16 * 8 * 4, 255);
  auto png = engine::encodePng(16, 8, rgba, error);
  ASSERT_TRUE(png) << error;
  write("tex.png", *png);
  struct Case {
    const char* region;
    bool loads;
  };
  int n = 0;
  // A region is x, y, width, height in a 16 x 8 texture. 1 + 2147483647 overflows a 32-bit sum;
  // 4294967297 and 4294967312 would shrink to 1 and 16 in 32 bits and seem to fit;
  // 18446744073709551615 would be -1 as a signed 64-bit value. The two accepted regions are the
  // last pixel and the whole texture, which touch the limits without crossing them.
  for (const auto& c : std::vector<Case>{{"[1, 0, 2147483647, 1]", false},
                                         {"[0, 1, 1, 2147483647]", false},
                                         {"[4294967297, 0, 1, 1]", false},
                                         {"[0, 0, 4294967312, 8]", false},
                                         {"[0, 0, 18446744073709551615, 1]", false},
                                         {"[-1, 0, 1, 1]", false},
                                         {"[15, 7, 1, 1]", true},
                                         {"[0, 0, 16, 8]", true}}) {
    // Each case gets its own atlas name, so its result can't come from an atlas loaded for an
    // earlier case.
    std::string name = "a" + std::to_string(n++);
    write(name + ".atlas.json",
          std::string(R"({"texture": "tex", "sprites": {"r": )") + c.region + "}}");
    store().rescan();
    EXPECT_EQ(store().load<engine::SpriteAtlas>(name) != nullptr, c.loads) << c.region;
  }
  // One message for each of the six refused regions and none for the two that load.
  EXPECT_EQ(h.log().count("lies outside its texture"), 6);
}

TEST_F(ReaderLimits, APictureHeaderClaimingHugeSizeIsRefusedBeforeAllocating) {
  auto bytes = fixture("huge_header.png");
  // So small a file can't hold such a picture: the size stands only in its header. At four bytes a
  // pixel, 30000 x 30000 would ask for 3.6 billion bytes.
  ASSERT_LT(bytes.size(), 100u);
  std::string error;
  EXPECT_FALSE(engine::decodePng(bytes, error));
  EXPECT_NE(error.find("30000 x 30000"), std::string::npos) << error;

  write("Pictures/huge.png", bytes);
  // Through the store the same refusal becomes a null sprite and a single warning naming the
  // resource.
  EXPECT_EQ(store().load<engine::Sprite>("Pictures/huge"), nullptr);
  auto warnings = h.log().lines(engine::LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("sprite \"Pictures/huge\" is damaged"), std::string::npos);
}

TEST_F(ReaderLimits, ASoundClaimingMoreFramesThanItsBytesHoldIsRefused) {
  auto bytes = fixture("huge_claim.flac");
  ASSERT_LT(bytes.size(), 100u);
  std::string error;
  EXPECT_FALSE(engine::decodeAudio(bytes, error));
  // The claim would come to 224 million samples, from a file of less than 100 bytes.
  EXPECT_NE(error.find("28000000 frames of 8 channels"), std::string::npos) << error;

  // The store takes the file by its name; the decoder recognises what it holds.
  write("Sounds/huge.wav", bytes);
  EXPECT_EQ(store().load<engine::AudioClip>("Sounds/huge"), nullptr);
  EXPECT_TRUE(h.log().contains("audio clip \"Sounds/huge\" is damaged"));
}

TEST_F(ReaderLimits, StoredSettingsKeepSixtyFourBitIntegers) {
  fs::path file = h.dataDir() / "prefs.json";
  std::ofstream(file) << R"({"big": 4294967297, "small": -7, "huge": 18446744073709551615})";
  {
    // The scope ends this object before the file is opened again below, so the second read shows
    // what reached the disk and not what this object held in memory.
    engine::Settings s(file);
    EXPECT_EQ(s.getInt64("big"), 4294967297);
    EXPECT_EQ(s.getInt("big", 5), 5) << "too big for an int: the fallback, not 1";
    EXPECT_EQ(s.getInt("small"), -7);
    // 2^64 - 1 doesn't fit a signed 64-bit integer, so the key is left out and the log names it,
    // while the other keys still load.
    EXPECT_FALSE(s.hasKey("huge"));
    s.setInt("other", 1);
  }
  EXPECT_EQ(engine::Settings(file).getInt64("big"), 4294967297) << "rewriting keeps the value";
  EXPECT_TRUE(h.log().contains("\"huge\""));
}

TEST_F(ReaderLimits, AHugeResourcePathIsRefusedInAShortLogLine) {
  std::string path(1 << 20, 'a');
  EXPECT_EQ(store().load<engine::Sprite>("/" + path), nullptr);
  EXPECT_EQ(store().load<engine::Sprite>(path), nullptr);
  auto entries = h.log().entries();
  ASSERT_EQ(entries.size(), 2u);
  for (const auto& e : entries) {
    EXPECT_LT(e.message.size(), 400u);
    // The slash makes the first path 1048577 bytes long against 1048576 for the second; the search
    // stops at the digits they share, so one check fits both messages.
    EXPECT_NE(e.message.find("aaa... (104857"), std::string::npos) << e.message.substr(0, 400);
  }
}

TEST(LogClipping, CutsOnACharacterBoundary) {
  EXPECT_EQ(engine::log::clipped("short"), "short");
  std::string chinese;
  for (int i = 0; i < 100; ++i) chinese += "图";  // three bytes each
  // Ten bytes would end inside the fourth character, so the cut falls back to nine bytes, three
  // whole characters. The number in brackets is the length before cutting.
  EXPECT_EQ(engine::log::clipped(chinese, 10), "图图图... (300 bytes)");
}

}  // namespace
