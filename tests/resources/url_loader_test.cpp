// The URL loader: file:// URLs, entries of a package through jar:file:// URLs, and downloads
// through the platform's fetcher.

#include "engine/bundles/url_loader.h"
#include "bundle_fixture.h"
#include "engine/bundles/asset_bundle.h"
#include "engine/engine.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

TEST(UrlParsing, KnowsFileAndJarUrlsAndRefusesEntriesOutsideThePackage) {
  struct Case {
    std::string url;
    bool ok;
    std::string file, entry;
  };
  // The package path ends at "!/", not at the first "!": "a!b.apk" stays whole. Refused are
  // entries that climb with "..", begin with a slash or are empty, a package URL without a
  // separator or without a file, and an http URL, which names no local file.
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
    // A refusal must also give a reason, since callers have nothing else to report.
    if (!c.ok) {
      EXPECT_FALSE(error.empty()) << c.url;
      continue;
    }
    EXPECT_EQ(parsed->file, c.file) << c.url;
    EXPECT_EQ(parsed->entry, c.entry) << c.url;
  }
}

// Opening a FIFO for reading normally blocks until something opens it for writing. Nothing does
// here, so a loader that simply opened the path would hang this test instead of failing it.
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
  // Written after the harness started and without a rescan: file URLs are read by path and don't
  // go through the resource store.
  game.write("a.txt", "bytes");
  auto package = game.root() / "package.zip";
  auto zipBytes = bundletest::makeZip({{"assets/inner.txt", "inside"}});
  // The stream is a temporary and closes at the end of this statement, so the whole package is on
  // disk before a request reads it.
  std::ofstream(package, std::ios::binary)
      .write(reinterpret_cast<const char*>(zipBytes.data()), std::streamsize(zipBytes.size()));

  auto& urls = h.engine().urls();
  auto plain = urls.load("file://" + (game.resources() / "a.txt").string());
  auto inner = urls.load("jar:file://" + package.string() + "!/assets/inner.txt");
  // Three different failures follow: an entry missing from a good package, a missing file, and a
  // package that exists but isn't a zip.
  auto missingEntry = urls.load("jar:file://" + package.string() + "!/assets/none");
  auto missingFile = urls.load("file://" + (game.root() / "none").string());
  auto notZip = urls.load("jar:file://" + (game.resources() / "a.txt").string() + "!/x");
  // load() only queues the request; even a small local file isn't done until the frame has been
  // stepped.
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
  // Asked a second time on purpose: the single warning counted below shows that the failed attempt
  // is not reported again, and that the three failed requests add no warning of their own.
  EXPECT_FALSE(plain->assetBundle());
  auto warnings = h.log().lines(engine::LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find(plain->url()), std::string::npos);
}

// Downloads finish at the end of the frame in which they arrived, never before, and carry what
// the fetcher brought; without a fetcher a remote URL fails like any unreadable one.
TEST(UrlLoading, RemoteUrlsGoThroughThePlatformsFetcherAndFinishAtAFramesEnd) {
  bundletest::BundleGame game;
  auto& h = game.harness();
  auto& urls = h.engine().urls();
  // No fetcher is set yet, so this request has to fail with an error at the frame's end instead of
  // staying pending.
  auto unfetched = urls.load("https://example.test/AssetBundles/levels");
  h.step();
  ASSERT_TRUE(unfetched->isDone());
  ASSERT_TRUE(unfetched->error());
  std::string why;
  // For a remote URL readable() says yes without a fetcher and without contacting anyone, so it
  // does not promise that a load will succeed.
  EXPECT_TRUE(engine::UrlLoader::readable("http://example.test/x", why));

  std::vector<std::pair<std::string, std::function<void(engine::FetchResult)>>> started;
  // Stands in for the platform: it keeps each URL with its completion function, and the test
  // decides when the data "arrives".
  engine::UrlLoader::setRemoteFetch(
      [&](const std::string& url, std::function<void(engine::FetchResult)> done) {
        started.emplace_back(url, std::move(done));
      });
  auto ok = urls.load("http://example.test/AssetBundles/sounds");
  auto failed = urls.load("https://example.test/AssetBundles/none");
  // The fetcher was called inside load() itself, before any frame.
  ASSERT_EQ(started.size(), 2u);
  EXPECT_EQ(started[0].first, ok->url());
  // A frame that passes before the answer arrives must leave the request open.
  h.step();
  EXPECT_FALSE(ok->isDone());
  // Completing hands over bytes with no error, or no bytes with an error text. Either way the
  // request stays unfinished until the next step, so its state changes only at a frame's end.
  started[0].second({{'h', 'i'}, std::nullopt});
  started[1].second({{}, "the server answered 404 Not Found"});
  EXPECT_FALSE(ok->isDone());
  h.step();
  // The fetcher is set for the class, not for this engine, and its lambda refers to the local
  // `started`; it is taken out before that vector goes away.
  engine::UrlLoader::setRemoteFetch(nullptr);
  ASSERT_TRUE(ok->isDone());
  EXPECT_FALSE(ok->error());
  EXPECT_EQ(std::string(ok->data().begin(), ok->data().end()), "hi");
  ASSERT_TRUE(failed->isDone());
  ASSERT_TRUE(failed->error());
  EXPECT_NE(failed->error()->find("404"), std::string::npos);
  EXPECT_FALSE(failed->assetBundle());
}

}  // namespace
