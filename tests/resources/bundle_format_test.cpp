// Bundles as bundletool writes them, and damaged ones the engine refuses.

#include "bundle_fixture.h"
#include "engine/bundles/asset_bundle.h"
#include "engine/bundles/asset_bundle_manifest.h"
#include "engine/bundles/zip_archive.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <zip.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

namespace {

using bundletest::BundleGame;

// A bundle with sounds and one with UI files whose names collide on purpose: panel exists as
// picture and as text, and click appears in two folders. Lookups by short name and by type can
// then be told apart.
class BundleFormat : public ::testing::Test {
 protected:
  void SetUp() override {
    game.write("Sounds/click.wav", bundletest::wavBytes(100));
    // A run of one letter deflates well, which gives the tests a text entry that is really
    // compressed.
    game.write("Sounds/notes.txt", std::string(2000, 'a'));
    game.write("UI/Sample/panel.png", bundletest::pngBytes(4, 4));
    game.write("UI/Sample/panel.txt", "a text beside the picture");
    game.write("UI/Sample/deeper/click.txt", "same file name, another folder");
    game.buildBundles({"sounds=Sounds", "ui_sample=UI/Sample:sounds"});
  }
  // Builds a new bundle from the file's bytes on each call, so tests share no decoded assets
  // through it. The file name is also the name that warnings would carry.
  std::shared_ptr<engine::AssetBundle> open(const std::string& name) {
    return engine::AssetBundle::fromBytes(bundletest::readFile(game.bundleFolder() / name), name);
  }
  BundleGame game;
};

TEST_F(BundleFormat, CompressedAssetsAreStoredAndOthersDeflated) {
  std::string error;
  auto bytes = std::make_shared<const std::vector<std::uint8_t>>(
      bundletest::readFile(game.bundleFolder() / "ui_sample"));
  auto zip = engine::ZipArchive::openBytes(bytes, error);
  ASSERT_TRUE(zip) << error;
  // A map sorts by name, so the comparison does not depend on the order of the entries in the
  // archive. PNG data is compressed already and would gain next to nothing from deflate, so it is
  // stored.
  std::map<std::string, bool> stored;
  for (const auto& e : zip->entries()) stored[e.name] = e.stored;
  EXPECT_EQ(stored, (std::map<std::string, bool>{{"bundle-index.json", false},
                                                 {"UI/Sample/deeper/click.txt", false},
                                                 {"UI/Sample/panel.png", true},
                                                 {"UI/Sample/panel.txt", false}}));
}

TEST_F(BundleFormat, AnAssetIsFoundByPathOrFileNameWithOrWithoutExtensionAndByType) {
  auto ui = open("ui_sample");
  ASSERT_TRUE(ui);
  EXPECT_EQ(ui->name(), "ui_sample");
  EXPECT_EQ(ui->index().dependencies, std::vector<std::string>{"sounds"});
  // The four spellings lead to the same entry, and the sprite reports the full path without
  // extension whichever was used.
  for (std::string name : {"UI/Sample/panel.png", "UI/Sample/panel", "panel.png", "panel"}) {
    auto sprite = ui->loadAsset<engine::Sprite>(name);
    ASSERT_TRUE(sprite) << name;
    EXPECT_EQ(sprite->width(), 4);
    EXPECT_EQ(sprite->path(), "UI/Sample/panel");
  }
  // The short name fits both panel.png and panel.txt; the requested type decides. Asking for an
  // audio clip under that name below therefore finds nothing.
  auto text = ui->loadAsset<engine::TextAsset>("panel");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text(), "a text beside the picture");
  // Compares pointers, not pixels: both spellings must return the same object, so the cache goes
  // by entry and not by the name asked for.
  EXPECT_EQ(ui->loadAsset<engine::Sprite>("panel"), ui->loadAsset<engine::Sprite>("panel.png"))
      << "one decoded asset per entry";
  EXPECT_FALSE(ui->loadAsset<engine::AudioClip>("panel"));
  EXPECT_FALSE(ui->loadAsset<engine::Sprite>("Sample/panel")) << "paths are whole";

  auto sounds = open("sounds");
  ASSERT_TRUE(sounds);
  auto clip = sounds->loadAsset<engine::AudioClip>("click");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->frames(), 100);
  EXPECT_EQ(clip->path(), "Sounds/click");
}

TEST_F(BundleFormat, TheManifestBundleListsEveryBundleWithItsDependencies) {
  auto manifestBundle = open("AssetBundles");
  ASSERT_TRUE(manifestBundle);
  auto manifest = manifestBundle->loadAsset<engine::AssetBundleManifest>("AssetBundleManifest");
  ASSERT_TRUE(manifest);
  EXPECT_EQ(manifest->allAssetBundles(), (std::vector<std::string>{"sounds", "ui_sample"}));
  EXPECT_EQ(manifest->allDependencies("ui_sample"), std::vector<std::string>{"sounds"});
  // A known bundle without dependencies has an empty list, while an unknown one has no value, so
  // the two answers must not be treated alike.
  EXPECT_EQ(manifest->allDependencies("sounds"), std::vector<std::string>{});
  EXPECT_FALSE(manifest->allDependencies("other"));
}

TEST_F(BundleFormat, ListShowsABundleAndTheManifestAsJson) {
  // Runs the tool as a separate process and reads its printed output, so this also covers its
  // command line and exit code.
  auto bundle = testsupport::runCommand(std::string(PICPUZZLE_BUNDLETOOL) + " list '" +
                                        (game.bundleFolder() / "ui_sample").string() + "'");
  ASSERT_EQ(bundle.exitCode, 0) << bundle.output;
  auto j = nlohmann::json::parse(bundle.output);
  EXPECT_EQ(j["name"], "ui_sample");
  EXPECT_EQ(j["assets"], (nlohmann::json{"UI/Sample/deeper/click.txt", "UI/Sample/panel.png",
                                         "UI/Sample/panel.txt"}));
  // Braces around one string make a JSON list with one element, not a string, which is the form
  // the tool has to print.
  EXPECT_EQ(j["dependencies"], nlohmann::json{"sounds"});

  auto manifest = testsupport::runCommand(std::string(PICPUZZLE_BUNDLETOOL) + " list '" +
                                          (game.bundleFolder() / "AssetBundles").string() + "'");
  ASSERT_EQ(manifest.exitCode, 0) << manifest.output;
  // Both sides are parsed first, so spacing and the order of keys in the output do not matter.
  EXPECT_EQ(nlohmann::json::parse(manifest.output),
            nlohmann::json::parse(R"({"bundles": {"sounds": [], "ui_sample": ["sounds"]}})"));
}

TEST_F(BundleFormat, TheAssetConfigNamesTheBundleOfEveryAsset) {
  auto config = bundletest::readFile(game.resources() / "Config/build_info_temp.txt");
  // The whole text is compared: paths keep their extension, are sorted within a bundle, and each
  // line ends with a newline, the last one too.
  EXPECT_EQ(std::string(config.begin(), config.end()),
            "Sounds/click.wav|sounds\nSounds/notes.txt|sounds\n"
            "UI/Sample/deeper/click.txt|ui_sample\nUI/Sample/panel.png|ui_sample\n"
            "UI/Sample/panel.txt|ui_sample\n");
}

// Writes `value` as four little-endian bytes over every header field at `offset` from the
// signature (local headers and central directory entries).
void patchHeaders(std::vector<std::uint8_t>& zip, std::uint32_t signature, std::size_t offset,
                  std::uint32_t value) {
  // Tries each byte position instead of walking the headers. The bound keeps the four written
  // bytes inside the archive: with offset 24, a signature at 100 is patched at 124 to 127.
  for (std::size_t i = 0; i + offset + 4 <= zip.size(); ++i) {
    std::uint32_t sig;
    // The signature may start at an odd address, so it is copied out and not read through a cast
    // pointer.
    std::memcpy(&sig, &zip[i], 4);
    if (sig == signature) std::memcpy(&zip[i + offset], &value, 4);
  }
}

TEST_F(BundleFormat, ADamagedBundleIsRefusedWithOneWarningNamingIt) {
  auto good = bundletest::readFile(game.bundleFolder() / "sounds");
  std::string index = R"({"name": "bad", "assets": ["Sounds/a.txt"], "dependencies": []})";
  // Both kinds of header get the same size, 2147483647 bytes, so they agree with each other and
  // the archive cannot be refused for a mismatch between them.
  auto hugeSize = good;
  patchHeaders(hugeSize, 0x02014b50, 24, 0x7fffffff);  // central directory: uncompressed size
  patchHeaders(hugeSize, 0x04034b50, 22, 0x7fffffff);  // local header: uncompressed size
  struct Case {
    std::string what;
    std::vector<std::uint8_t> bytes;
  };
  // The shared index names just Sounds/a.txt. One archive lacks that entry and the next holds
  // b.txt beyond it, so index and content have to match in both directions.
  const std::vector<Case> cases = {
      {"truncated", {good.begin(), good.begin() + std::ptrdiff_t(good.size() / 2)}},
      {"not a zip", {'h', 'e', 'l', 'l', 'o'}},
      {"empty", {}},
      {"index names a missing entry", bundletest::makeZip({{"bundle-index.json", index}})},
      {"entry left out of the index",
       bundletest::makeZip({{"bundle-index.json", index}, {"Sounds/a.txt", "a"}, {"b.txt", "b"}})},
      {"entry with ..",
       bundletest::makeZip(
           {{"bundle-index.json", index}, {"Sounds/a.txt", "a"}, {"../outside.txt", "x"}})},
      {"absolute entry",
       bundletest::makeZip(
           {{"bundle-index.json", index}, {"Sounds/a.txt", "a"}, {"/etc/outside", "x"}})},
      {"no index", bundletest::makeZip({{"Sounds/a.txt", "a"}})},
      {"index not JSON", bundletest::makeZip({{"bundle-index.json", "{"}, {"Sounds/a.txt", "a"}})},
      {"huge declared size", hugeSize},
  };
  for (const auto& c : cases) {
    // A fresh capture for each case keeps the count of one from including warnings of the cases
    // before.
    engine::LogCapture log;
    EXPECT_FALSE(engine::AssetBundle::fromBytes(c.bytes, "bundle-" + c.what)) << c.what;
    auto warnings = log.lines(engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u) << c.what;
    EXPECT_NE(warnings[0].find("bundle-" + c.what), std::string::npos) << warnings[0];
  }
}

TEST(BundleArchive, TwoEntriesOfOneNameRefuseTheBundle) {
  std::string index = R"({"name": "b", "assets": ["Sounds/a.txt"], "dependencies": []})";
  auto zip = bundletest::makeZip(
      {{"bundle-index.json", index}, {"Sounds/a.txt", "first"}, {"Sounds/b.txt", "second"}});
  // Renames the second entry in its local header and in the central directory.
  const std::string second = "Sounds/b.txt";
  // Byte 7 of the name is the letter after the slash, so b becomes a and the length, and with it
  // each offset in the archive, stays as it was. A renamed spot no longer matches, so the next
  // search moves on without advancing the iterator.
  auto at = zip.begin();
  while ((at = std::search(at, zip.end(), second.begin(), second.end())) != zip.end()) at[7] = 'a';
  std::string error;
  EXPECT_FALSE(
      engine::ZipArchive::openBytes(std::make_shared<const std::vector<std::uint8_t>>(zip), error));
  // The archive layer finds the duplicate by itself, before an index is read. The bundle built on
  // it then turns this into its single warning.
  EXPECT_EQ(error, "it holds two entries named \"Sounds/a.txt\"");
  engine::LogCapture log;
  EXPECT_FALSE(engine::AssetBundle::fromBytes(zip, "twice"));
  EXPECT_EQ(log.lines(engine::LogLevel::Warning).size(), 1u);
}

TEST(BundleArchive, ABzip2EntryBeyondDeflatesRatioOpensAndABombIsRefused) {
  std::string index = R"({"name": "b", "assets": ["Sounds/a.txt"], "dependencies": []})";
  // 524288 zero bytes. Deflate can shrink data about 1032 times at best, but bzip2 gets such a run
  // far smaller, so a limit taken from deflate alone would refuse a sound bundle.
  const std::string zeros(512 << 10, '\0');
  {
    engine::LogCapture log;
    auto bundle = engine::AssetBundle::fromBytes(
        bundletest::makeZip({{"bundle-index.json", index}, {"Sounds/a.txt", zeros}}, ZIP_CM_BZIP2),
        "bzip2");
    // The message is evaluated only when the assertion fails, so taking the first warning does not
    // touch an empty list after a successful open.
    ASSERT_TRUE(bundle) << log.lines(engine::LogLevel::Warning).front();
    auto text = bundle->loadAsset<engine::TextAsset>("Sounds/a");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->bytes().size(), zeros.size());
  }
  // Each entry is within deflate's ratio; together they are far beyond the bundle's budget.
  std::vector<std::pair<std::string, std::string>> entries;
  std::string listed;
  for (int i = 0; i < 8; ++i) {
    entries.push_back({fmt::format("Sounds/{}.txt", i), zeros});
    // The index lists all eight entries, so the refusal below cannot come from a mismatch between
    // index and content.
    listed += fmt::format("{}\"Sounds/{}.txt\"", i ? ", " : "", i);
  }
  entries.push_back(
      {"bundle-index.json", R"({"name": "b", "assets": [)" + listed + R"(], "dependencies": []})"});
  engine::LogCapture log;
  // Eight times 524288 is 4194304 bytes, four times the 1048576 the warning quotes. A check of
  // single entries would miss this; the declared sizes have to be added up.
  EXPECT_FALSE(
      engine::AssetBundle::fromBytes(bundletest::makeZip(entries, ZIP_CM_DEFLATE), "bomb"));
  auto warnings = log.lines(engine::LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("beyond the 1048576 bytes a bundle of"), std::string::npos)
      << warnings[0];
}

TEST(BundleSounds, ALongClipStreamsFromTheArchiveWithoutHoldingItsFile) {
  // 661500 frames, 30 seconds at 22050 frames a second, three times the length at which a clip is
  // still decoded whole.
  constexpr int kFrames = 22050 * 30;  // beyond the 10 s decoded whole
  const std::string wav = bundletest::wavBytes(kFrames, true);
  const std::string index = R"({"name": "b", "assets": ["Sounds/long.wav"], "dependencies": []})";
  // Stored data can be read from any position, while deflated data has to be decoded in order.
  // Both must give the same samples, and jumping back is the harder case for the second.
  for (int method : {ZIP_CM_STORE, ZIP_CM_DEFLATE}) {
    auto bundle = engine::AssetBundle::fromBytes(
        bundletest::makeZip({{"bundle-index.json", index}, {"Sounds/long.wav", wav}}, method),
        "sounds");
    ASSERT_TRUE(bundle);
    auto clip = bundle->loadAsset<engine::AudioClip>("Sounds/long");
    // The null check comes first, so a clip that failed to load fails the assertion instead of
    // being dereferenced.
    ASSERT_TRUE(clip && clip->streamed()) << method;
    EXPECT_EQ(clip->frames(), kFrames);
    EXPECT_LT(clip->heldBytes(), wav.size() / 4) << "the file is not held, method " << method;
    // Forward, far ahead, and back again.
    for (int frame : {0, 1234, kFrames - 1, 5000, 400000, 17, 4095, 4096}) {
      // Noise differs from frame to frame, so a read at a wrong position shows up. The tolerance
      // is about three steps of a 16-bit sample, one step being 1/32768 or roughly 0.00003.
      EXPECT_NEAR(clip->sample(frame, 0), bundletest::noiseSample(frame) / 32768.0, 1e-4)
          << "frame " << frame << ", method " << method;
    }
  }
}

TEST_F(BundleFormat, ADamagedEntryIsReportedWhenLoadedAndTheRestServes) {
  game.write("Sounds/second.txt", std::string(300, 'b'));
  // The bundles from the fixture's setup do not hold second.txt, so they are built again before
  // the bytes are read.
  game.buildBundles({"sounds=Sounds", "ui_sample=UI/Sample:sounds"});
  auto bytes = bundletest::readFile(game.bundleFolder() / "sounds");
  // Corrupts the deflated data of notes.txt: its checksum no longer matches.
  std::string needle = "Sounds/notes.txt";
  auto at = std::search(bytes.begin(), bytes.end(), needle.begin(), needle.end());
  ASSERT_NE(at, bytes.end());
  // Steps over the name and two more bytes, into what follows the name in the archive. The length
  // stays the same, so the archive's structure still reads.
  at[std::ptrdiff_t(needle.size()) + 2] ^= 0x55;
  engine::LogCapture log;
  auto bundle = engine::AssetBundle::fromBytes(bytes, "sounds");
  // Opening succeeds although one entry is damaged: the checksum of an entry's data comes into
  // play when the asset is loaded.
  ASSERT_TRUE(bundle);
  EXPECT_FALSE(bundle->loadAsset<engine::TextAsset>("notes"));
  // The second attempt fails as well but must stay silent, so the bundle has to remember that this
  // entry was reported.
  EXPECT_FALSE(bundle->loadAsset<engine::TextAsset>("notes"));
  EXPECT_EQ(log.lines(engine::LogLevel::Warning).size(), 1u);
  EXPECT_TRUE(bundle->loadAsset<engine::TextAsset>("second"));
}

TEST(BundleManifestText, BundleNamesThatWouldLeaveTheFolderAreRefused) {
  for (std::string name : {"../x", "a/b", "..", ""}) {
    std::string error;
    // The name is placed between the quotes of a key, so the first text is {"bundles": {"../x":
    // []}}. The JSON is valid in each case and the refusal is about the name.
    auto text = R"({"bundles": {")" + name + R"(": []}})";
    EXPECT_FALSE(engine::AssetBundleManifest::parse(text, "m", "m", error)) << name;
    EXPECT_FALSE(error.empty());
  }
  std::string error;
  // Valid JSON of the wrong shape is refused too: here a dependency that is a number, below a list
  // where the outer object belongs.
  EXPECT_FALSE(engine::AssetBundleManifest::parse(R"({"bundles": {"a": [1]}})", "m", "m", error));
  EXPECT_FALSE(engine::AssetBundleManifest::parse(R"([])", "m", "m", error));
}

// The index as bundletool writes it reads back; anything else that is not an object of a name
// and two lists of strings is refused, whatever else it holds.
TEST(BundleIndex, ReadsBackWhatIsWrittenAndRefusesAnythingElse) {
  const engine::AssetBundle::Index written{"ui", {"UI/a.png", "UI/b.txt"}, {"sounds"}};
  std::string error;
  // Writer and reader are checked against each other, so a change to the format on one side alone
  // fails here.
  auto read = engine::AssetBundle::parseIndex(engine::AssetBundle::indexJson(written), error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->name, written.name);
  EXPECT_EQ(read->assets, written.assets);
  EXPECT_EQ(read->dependencies, written.dependencies);

  struct Case {
    const char* text;
    bool read;
    std::vector<std::string> assets;
  };
  // Unknown keys are skipped with all they contain, even when names inside them look like real
  // ones. A repeated list replaces the earlier one, giving c and d without a, and a repeated name
  // of the wrong type refuses the index though the first was good. Text after the closing brace is
  // refused as well.
  const Case cases[] = {
      {R"({"name": "b", "assets": ["a"], "dependencies": []})", true, {"a"}},
      {R"({"dependencies": [], "extra": {"name": 1, "assets": [[]]}, "assets": [], "name": "b"})",
       true,
       {}},
      {R"({"name": "b", "assets": ["a"], "assets": ["c", "d"], "dependencies": []})",
       true,
       {"c", "d"}},
      {R"({"name": "b", "assets": ["a"], "dependencies": [], "name": 2})", false, {}},
      {R"({"name": "b", "assets": ["a", 1], "dependencies": []})", false, {}},
      {R"({"name": "b", "assets": ["a", ["c"]], "dependencies": []})", false, {}},
      {R"({"name": "b", "assets": "a", "dependencies": []})", false, {}},
      {R"({"name": ["b"], "assets": [], "dependencies": []})", false, {}},
      {R"({"name": "b", "assets": []})", false, {}},
      {R"([{"name": "b", "assets": [], "dependencies": []}])", false, {}},
      {R"({"name": "b", "assets": [], "dependencies": []} {})", false, {}},
      {R"({"name": "b", "assets": [], "dependencies": [)", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The string is reused, so it is emptied first; otherwise the message of an earlier case could
    // satisfy the check that a refusal gives a reason.
    error.clear();
    auto index = engine::AssetBundle::parseIndex(c.text, error);
    EXPECT_EQ(index.has_value(), c.read);
    if (index) {
      EXPECT_EQ(index->name, "b");
      EXPECT_EQ(index->assets, c.assets);
    } else {
      EXPECT_NE(error, "");
    }
  }
}

// An archive in memory is read straight from its bytes, a file through libzip: both must see
// the same entries and the same bytes, and refuse the same damage.
struct ZipReads {
  std::vector<std::string> entries;  // name, sizes and method of each, in order
  // Parallel to the entries above; an element without a value is an entry that could not be read.
  std::vector<std::optional<std::vector<std::uint8_t>>> data;
};

std::optional<ZipReads> readAll(std::unique_ptr<engine::ZipArchive> zip) {
  // An archive that did not open becomes an empty result, which the caller asserts on, so both
  // ways of opening can be passed in directly.
  if (!zip) return std::nullopt;
  ZipReads reads;
  for (const auto& e : zip->entries()) {
    // One string per entry makes a difference easy to read in a failure. After the index, a stored
    // a.txt gives "a.txt 304 304 true false".
    reads.entries.push_back(fmt::format("{} {} {} {} {} {}", e.index, e.name, e.size,
                                        e.compressedSize, e.stored, e.deflated));
    std::string error;
    reads.data.push_back(zip->read(e, error));
    // A read yields either data or an error text, not both and not neither. The error is a new
    // string for each entry, so an earlier failure cannot leak into this check.
    EXPECT_EQ(reads.data.back().has_value(), error.empty()) << e.name << ": " << error;
  }
  return reads;
}

// Gives the offset of the first match. Without a match the test is marked failed and the size of
// the data is returned, which is no valid index.
std::size_t find(const std::vector<std::uint8_t>& bytes, const std::string& what) {
  auto at = std::search(bytes.begin(), bytes.end(), what.begin(), what.end());
  EXPECT_NE(at, bytes.end()) << what;
  return std::size_t(at - bytes.begin());
}

// Where the first entry's data starts, after its local header, name and extra field.
std::size_t dataStart(const std::vector<std::uint8_t>& b) {
  // A local header has 30 fixed bytes, with the lengths of name and extra field as little-endian
  // pairs at 26 and 28. For a.txt without an extra field the result is 30 + 5 + 0 = 35.
  return 30 + std::size_t(b[26] | b[27] << 8) + std::size_t(b[28] | b[29] << 8);
}

TEST(BundleArchive, InMemoryItReadsAsLibzipReadsTheFile) {
  // The first bytes of a central directory entry and of the record that ends the archive. The
  // first match for central belongs to a.txt, since that is the first entry written.
  const std::string central("PK\1\2", 4), end("PK\5\6", 4);
  using Damage = void (*)(std::vector<std::uint8_t>&, std::size_t central, std::size_t end);
  struct Case {
    const char* name;
    int method;
    Damage damage;
    bool reads;  // whether a.txt still reads
  };
  // Offsets 16 and 24 of a central entry hold the checksum and the uncompressed size, so the size
  // of 304 becomes 305 or 303. Raising byte 26 of the local header makes the name one byte longer
  // than it is, which puts the header out of step with the directory. None of this stops the
  // archive from opening; it shows when a.txt is read.
  const Case cases[] = {
      {"stored", ZIP_CM_STORE, nullptr, true},
      {"deflated", ZIP_CM_DEFLATE, nullptr, true},
      {"with_a_comment", ZIP_CM_DEFLATE,
       [](std::vector<std::uint8_t>& b, std::size_t, std::size_t e) {
         // The comment's length sits at offset 20 of the end record and must match the three bytes
         // appended after it. A reader then has to search for the record, which no longer lies
         // exactly at the end.
         b[e + 20] = 3;
         b.insert(b.end(), {'a', 'b', 'c'});
       },
       true},
      {"a_flipped_data_byte", ZIP_CM_DEFLATE,
       [](std::vector<std::uint8_t>& b, std::size_t, std::size_t) { b[dataStart(b) + 3] ^= 0x55; },
       false},
      {"a_flipped_stored_byte", ZIP_CM_STORE,
       [](std::vector<std::uint8_t>& b, std::size_t, std::size_t) { b[dataStart(b) + 3] ^= 0x55; },
       false},
      {"a_wrong_checksum", ZIP_CM_DEFLATE,
       [](std::vector<std::uint8_t>& b, std::size_t c, std::size_t) { b[c + 16] ^= 1; }, false},
      {"a_larger_declared_size", ZIP_CM_DEFLATE,
       [](std::vector<std::uint8_t>& b, std::size_t c, std::size_t) { b[c + 24] += 1; }, false},
      {"a_smaller_declared_size", ZIP_CM_DEFLATE,
       [](std::vector<std::uint8_t>& b, std::size_t c, std::size_t) { b[c + 24] -= 1; }, false},
      {"a_local_header_out_of_step", ZIP_CM_DEFLATE,
       [](std::vector<std::uint8_t>& b, std::size_t, std::size_t) { b[26] += 1; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first entry is 300 letters and a tail of four, 304 bytes. A folder entry and an empty
    // file come along because they have no data, which is a case of its own for a reader.
    auto bytes = bundletest::makeZip(
        {{"a.txt", std::string(300, 'x') + "tail"}, {"Dir/", ""}, {"empty.txt", ""}}, c.method);
    // a.txt comes first: its local header starts the archive.
    if (c.damage) c.damage(bytes, find(bytes, central), find(bytes, end));
    // The process id and the case name keep test runs that share the temporary folder from writing
    // over each other's file.
    const auto file = std::filesystem::temp_directory_path() /
                      fmt::format("picpuzzle-zip-{}-{}", ::getpid(), c.name);
    {
      std::ofstream(file, std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    std::string error;
    auto fromBytes = readAll(engine::ZipArchive::openBytes(
        std::make_shared<const std::vector<std::uint8_t>>(bytes), error));
    auto fromFile = readAll(engine::ZipArchive::openFile(file, error));
    // Removed before the assertions, so a failing case leaves no file behind. Both archives have
    // been read in full by now.
    std::filesystem::remove(file);
    ASSERT_TRUE(fromBytes && fromFile) << error;
    // Holds for the damaged cases too: both readers must report the same sizes and methods, even
    // where these are wrong.
    EXPECT_EQ(fromBytes->entries, fromFile->entries);
    ASSERT_EQ(fromBytes->data.size(), 3u);
    // Checked separately for each reader, so a failure tells which of the two accepted damage or
    // refused good data.
    EXPECT_EQ(fromBytes->data[0].has_value(), c.reads);
    EXPECT_EQ(fromFile->data[0].has_value(), c.reads);
    if (c.reads) {
      EXPECT_EQ(fromBytes->data, fromFile->data);
      EXPECT_EQ(fromBytes->data[0]->size(), 304u);
    }
  }
}

}  // namespace
