// The URL loader: file:// URLs and entries of a package through jar:file:// URLs.

#include "engine/bundles/url_loader.h"
#include "bundle_fixture.h"
#include "engine/bundles/asset_bundle.h"
#include "engine/engine.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

namespace {

TEST(UrlParsing, KnowsFileAndJarUrlsAndRefusesEntriesOutsideThePackage) {
  struct Case {
    std::string url;
    bool ok;
    std::string file, entry;
  };
  const Case cases[] = {
      {"file:///opt/game/a b", true, "/opt/game/a b", ""},
      {"jar:file:///data/app.apk!/assets/AssetBundles/x", true, "/data/app.apk",
       "assets/AssetBundles/x"},
      {"jar:file:///data/a!b.apk!/assets/x", true, "/data/a!b.apk", "assets/x"},
      {"jar:file:///data/app.apk!/assets/../../etc/passwd", false, "", ""},
      {"jar:file:///data/app.apk!//etc/passwd", false, "", ""},
      {"jar:file:///data/app.apk!/", false, "", ""},
      {"jar:file:///data/app.apk", false, "", ""},
      {"jar:file://!/assets/x", false, "", ""},
      {"http://example.com/x", false, "", ""},
      {"file://", false, "", ""},
      {"", false, "", ""},
  };
  for (const auto& c : cases) {
    std::string error;
    auto parsed = engine::parseUrl(c.url, error);
    ASSERT_EQ(parsed.has_value(), c.ok) << c.url << ": " << error;
    if (!c.ok) {
      EXPECT_FALSE(error.empty()) << c.url;
      continue;
    }
    EXPECT_EQ(parsed->file, c.file) << c.url;
    EXPECT_EQ(parsed->entry, c.entry) << c.url;
  }
}

TEST(UrlLoading, AFifoIsNeitherReadableNorReadAndNothingWaitsForIt) {
  bundletest::BundleGame game;
  const auto fifo = game.root() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  std::string error;
  EXPECT_FALSE(engine::UrlLoader::readable("file://" + fifo.string(), error));
  EXPECT_NE(error.find("cannot be opened"), std::string::npos) << error;
  EXPECT_FALSE(engine::UrlLoader::read("file://" + fifo.string(), error));
}

TEST(UrlLoading, ARequestIsReadAtTheEndOfTheFrameAndCarriesAnErrorOrTheData) {
  bundletest::BundleGame game;
  auto& h = game.harness();
  game.write("a.txt", "bytes");
  auto package = game.root() / "package.zip";
  auto zipBytes = bundletest::makeZip({{"assets/inner.txt", "inside"}});
  std::ofstream(package, std::ios::binary)
      .write(reinterpret_cast<const char*>(zipBytes.data()), std::streamsize(zipBytes.size()));

  auto& urls = h.engine().urls();
  auto plain = urls.load("file://" + (game.resources() / "a.txt").string());
  auto inner = urls.load("jar:file://" + package.string() + "!/assets/inner.txt");
  auto missingEntry = urls.load("jar:file://" + package.string() + "!/assets/none");
  auto missingFile = urls.load("file://" + (game.root() / "none").string());
  auto notZip = urls.load("jar:file://" + (game.resources() / "a.txt").string() + "!/x");
  EXPECT_FALSE(plain->isDone());
  h.step();
  for (auto* r : {&plain, &inner, &missingEntry, &missingFile, &notZip}) {
    EXPECT_TRUE((*r)->isDone()) << (*r)->url();
  }
  EXPECT_FALSE(plain->error());
  EXPECT_EQ(std::string(plain->data().begin(), plain->data().end()), "bytes");
  EXPECT_FALSE(inner->error()) << *inner->error();
  EXPECT_EQ(std::string(inner->data().begin(), inner->data().end()), "inside");
  for (auto* r : {&missingEntry, &missingFile, &notZip}) {
    ASSERT_TRUE((*r)->error()) << (*r)->url();
    EXPECT_FALSE((*r)->assetBundle());
  }
  EXPECT_NE(missingEntry->error()->find("assets/none"), std::string::npos)
      << *missingEntry->error();
  // Data that is no bundle: no bundle, and one warning naming the URL.
  EXPECT_FALSE(plain->assetBundle());
  EXPECT_FALSE(plain->assetBundle());
  auto warnings = h.log().lines(engine::LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find(plain->url()), std::string::npos);
}

}  // namespace
