// The resource manager: bundle before store, the cache, joined asynchronous loads with their
// progress, the multi-load's total progress, and Clear during loads.

#include "resources/resource_manager.h"
#include "bundle_fixture.h"
#include "engine/resources.h"
#include "resources/asset_bundle_manager.h"

#include <gtest/gtest.h>

namespace {

using Game::ResourceManager;
using AssetPtr = ResourceManager::AssetPtr;

// Asks for the instance on every call, so no test carries a reference over from another test's
// engine.
ResourceManager& manager() {
  return *ResourceManager::Instance();
}

// Gives each test a small store of two pictures and three texts. The pictures differ in size (3
// and 5) and the texts in content, so a width or a word tells which asset an answer really came
// from.
class Loads : public ::testing::Test {
 protected:
  // The files are written before the first harness() call, so the store knows them from the start.
  // A test that writes a file later and wants it from the store has to call rescan() first.
  void SetUp() override {
    game.write("UI/star.png", bundletest::pngBytes(3, 3));
    game.write("UI/moon.png", bundletest::pngBytes(5, 5));
    game.write("Texts/a.txt", "alpha");
    game.write("Texts/b.txt", "beta");
    game.write("Texts/c.txt", "gamma");
    game.harness();
  }
  engine::testing::Harness& h() { return game.harness(); }
  bundletest::BundleGame game;
};

TEST_F(Loads, APathWithAnExtensionComesFromTheStoreWithoutItAndThenFromTheCache) {
  auto star = manager().Load<engine::Sprite>("UI/star.png");
  ASSERT_TRUE(star);
  EXPECT_EQ(star->width(), 3);
  game.removeFromStore("UI/star.png");
  // The file is gone and the cache doesn't own its assets, so it is `star`, still held here, that
  // keeps this entry alive. Comparing the pointers proves it is the same object and not a second
  // reading.
  EXPECT_EQ(manager().Load<engine::Sprite>("UI/star.png"), star) << "cached by the path given";
  // Without the extension this names the same asset in the store, but the cache key is the string
  // as given. The lookup therefore misses and goes to the store, where the file no longer exists.
  EXPECT_FALSE(manager().Load<engine::Sprite>("UI/star")) << "another path, not cached";
  EXPECT_FALSE(manager().Load<engine::Sprite>(""));
  EXPECT_TRUE(h().log().entries().empty()) << "a missing asset is not logged";
}

TEST_F(Loads, ACachedAssetOfAnotherTypeIsNoneAndStaysCached) {
  ASSERT_TRUE(manager().Load<engine::Sprite>("UI/star"));
  // A mismatch of type gives null instead of a wrongly cast pointer, and it must not evict the
  // sprite, which the next line asks for again.
  EXPECT_FALSE(manager().Load<engine::TextAsset>("UI/star"));
  EXPECT_TRUE(manager().Load<engine::Sprite>("UI/star"));
}

// The manager's cache refers to assets without keeping them: one that nothing uses goes with
// the store's budget (bundles' likewise), and the next load reads it again, the same content.
TEST_F(Loads, AnAssetTheStoreReleasedIsLoadedAgain) {
  // Only a weak pointer is kept: the returned shared pointer dies at the end of this statement, so
  // the test itself no longer holds "alpha". "beta" below is held, for contrast.
  std::weak_ptr<const engine::TextAsset> first = manager().Load<engine::TextAsset>("Texts/a.txt");
  auto held = manager().Load<engine::TextAsset>("Texts/b.txt");
  // With a budget of zero the store lets go of unused assets within this call; no frame is stepped
  // before the check.
  h().engine().resources().setCacheBudget(0);
  EXPECT_TRUE(first.expired()) << "nothing used it";
  EXPECT_EQ(manager().Load<engine::TextAsset>("Texts/b.txt"), held) << "in use, so kept";
  auto again = manager().Load<engine::TextAsset>("Texts/a.txt");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->text(), "alpha");
  EXPECT_EQ(manager().Load<engine::TextAsset>("Texts/a.txt"), again) << "cached again";
}

// An asset falling out of use goes at a frame's end, without another load (the cache looks
// at a few of its assets each frame; here it holds fewer than that).
TEST_F(Loads, AnAssetNoLongerUsedGoesWithoutWaitingForAnotherLoad) {
  auto& store = h().engine().resources();
  // The budget is set before the load, so the new asset is over it from the moment it is added. It
  // must still survive the load call itself and go only when the frame below ends.
  store.setCacheBudget(0);
  std::weak_ptr<const engine::Asset> a = store.load<engine::TextAsset>("Texts/a");
  EXPECT_FALSE(a.expired()) << "in use by whoever loaded it while it was added";
  h().step(1);
  EXPECT_TRUE(a.expired());
}

TEST_F(Loads, AnOpenBundleServesBeforeTheStoreAndTheStoreBeforeBundlesOpen) {
  // The bundle is built while moon.png is 5 wide, and the file is overwritten with a 9 wide one
  // afterwards. From here on a width of 9 means the store answered and 5 means the bundle did.
  game.buildBundles({"ui=UI"});
  game.write("UI/moon.png", bundletest::pngBytes(9, 9));  // the store now differs
  h().engine().resources().rescan();
  EXPECT_EQ(manager().Load<engine::Sprite>("UI/moon")->width(), 9) << "no bundle is open yet";

  auto* bundles = Game::AssetBundleManager::Instance();
  auto handle = bundles->startRoutine(bundles->LoadAllAssetBundles());
  h().step(4);
  ASSERT_FALSE(handle.running());
  // Forgets what was loaded under "UI/moon" before the bundles opened; a cached 9 wide picture
  // could otherwise answer ahead of the bundle.
  manager().Clear();
  EXPECT_EQ(manager().Load<engine::Sprite>("UI/moon")->width(), 5) << "the bundle's picture";
  EXPECT_EQ(manager().GetFromAssetBundle<engine::Sprite>("UI/moon.png")->width(), 5);
  // "Texts/a" is in the store but not in the bundle, which was built from UI alone. Null shows
  // that this call does not fall back to the store; the next line shows null for an asset that is
  // there with another type.
  EXPECT_FALSE(manager().GetFromAssetBundle<engine::Sprite>("Texts/a"));
  EXPECT_FALSE(manager().GetFromAssetBundle<engine::AudioClip>("UI/moon"));
}

// A folder whose name holds the extension's text keeps it: only the end goes.
TEST_F(Loads, AFolderNamedLikeTheExtensionKeepsItsName) {
  // ".txt" occurs twice in this path. Cutting at the first one, or removing both, would look for a
  // file that does not exist; only "dir.txt/x" is right.
  game.write("dir.txt/x.txt", "inside");
  h().engine().resources().rescan();
  auto text = manager().Load<engine::TextAsset>("dir.txt/x.txt");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text(), "inside");
}

// Two assets of one file name in one bundle: the path asked for decides which answers.
TEST_F(Loads, ABundleAnswersWithTheAssetOfThePathAskedFor) {
  // Both assets have the file name "icon", and one folder's name begins with the other's, so
  // neither the bare name nor a loose prefix match is enough to tell them apart.
  game.write("Dup/Dup/icon.txt", "first");
  game.write("Dup/Dup2/icon.txt", "second");
  game.buildBundles({"dup=Dup"});
  // With both files out of the store, the bundle is the only source left, and a right answer below
  // can't come from anywhere else.
  game.removeFromStore("Dup/Dup/icon.txt");
  game.removeFromStore("Dup/Dup2/icon.txt");
  auto* bundles = Game::AssetBundleManager::Instance();
  auto handle = bundles->startRoutine(bundles->LoadAllAssetBundles());
  h().step(4);
  ASSERT_FALSE(handle.running());
  for (const char* path : {"Dup/Dup2/icon.txt", "Dup/Dup2/icon"}) {
    auto loaded = manager().Load<engine::TextAsset>(path);
    ASSERT_TRUE(loaded) << path;
    EXPECT_EQ(loaded->text(), "second") << path;
  }
  auto fromBundle = manager().GetFromAssetBundle<engine::TextAsset>("Dup/Dup2/icon");
  ASSERT_TRUE(fromBundle);
  EXPECT_EQ(fromBundle->text(), "second");
  EXPECT_EQ(manager().Load<engine::TextAsset>("Dup/Dup/icon")->text(), "first");
}

// The load takes two frames: 0 is reported inside the call, 0.9 in the first frame, and 1 together
// with the finish callback in the second. Callers may rely on hearing 0 before any frame runs, and
// on no finish at 0.9.
TEST_F(Loads, AnAsynchronousLoadReportsZeroThenNineTenthsThenOneAndFinishes) {
  std::vector<float> progress;
  std::vector<std::string> events;
  manager().LoadAsync<engine::TextAsset>(
      "Texts/a",
      [&](std::shared_ptr<const engine::TextAsset> a) {
        events.push_back("finish " + std::string(a ? a->text() : "none"));
      },
      [&](float p) { progress.push_back(p); });
  EXPECT_EQ(progress, std::vector<float>{0.0f}) << "the first report comes inside the call";
  EXPECT_TRUE(manager().isLoading("Texts/a"));
  h().step();
  EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.9f}));
  EXPECT_TRUE(events.empty());
  h().step();
  EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.9f, 1.0f}));
  EXPECT_EQ(events, std::vector<std::string>{"finish alpha"});
  EXPECT_FALSE(manager().isLoading("Texts/a"));

  // Now cached: progress 1 and the asset, both before the call returns.
  events.clear();
  progress.clear();
  manager().LoadAsync<engine::TextAsset>(
      "Texts/a", [&](auto a) { events.push_back("cached " + std::string(a->text())); },
      [&](float p) { progress.push_back(p); });
  EXPECT_EQ(progress, std::vector<float>{1.0f});
  EXPECT_EQ(events, std::vector<std::string>{"cached alpha"});
}

TEST_F(Loads, TwoRequestsForOnePathJoinOneLoad) {
  std::vector<std::string> events;
  std::vector<float> secondProgress;
  AssetPtr first, second;
  manager().LoadAsync("Texts/b", [&](AssetPtr a) {
    events.push_back("first");
    first = a;
  });
  // Made while the first request is still loading, so it joins that one. The 0 report was given
  // before it joined, which is why its progress starts at 0.9.
  manager().LoadAsync(
      "Texts/b",
      [&](AssetPtr a) {
        // Asked from inside the callback: the path must already have left the loading state when
        // callers are told, so that one of them may ask for it again at once.
        events.push_back(std::string("second, cached already: ") +
                         (manager().isLoading("Texts/b") ? "no" : "yes"));
        second = a;
      },
      [&](float p) { secondProgress.push_back(p); });
  h().step(2);
  EXPECT_EQ(events, (std::vector<std::string>{"first", "second, cached already: yes"}));
  ASSERT_TRUE(first);
  EXPECT_EQ(first, second) << "one asset from one request";
  EXPECT_EQ(secondProgress, (std::vector<float>{0.9f, 1.0f}))
      << "a joining caller hears the progress from then on";
}

// An empty path finishes inside the call, before any frame, while a missing one goes through the
// usual frames. Both hand the callback null, so callers need to check the asset.
TEST_F(Loads, MissingAndEmptyPathsFinishWithNoneAndAreTriedAgain) {
  int calls = 0;
  manager().LoadAsync("", [&](AssetPtr a) {
    ++calls;
    EXPECT_FALSE(a);
  });
  EXPECT_EQ(calls, 1);
  manager().LoadAsync("Texts/none", [&](AssetPtr a) {
    ++calls;
    EXPECT_FALSE(a);
  });
  h().step(2);
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(manager().isLoading("Texts/none"));
  // An empty callback is accepted. That the path is loading again shows the earlier failure was
  // not remembered, so an asset that turns up later can still be found.
  manager().LoadAsync("Texts/none", {});
  EXPECT_TRUE(manager().isLoading("Texts/none")) << "nothing was cached";
}

TEST_F(Loads, AnAsynchronousLoadOfAnotherTypeIsNoneAndNotCached) {
  bool called = false;
  manager().LoadAsync<engine::AudioClip>("Texts/c", [&](auto clip) {
    called = true;
    EXPECT_FALSE(clip);
  });
  h().step(2);
  EXPECT_TRUE(called);
  EXPECT_TRUE(manager().Load<engine::TextAsset>("Texts/c")) << "the cache did not hold a clip";
}

TEST_F(Loads, AMultiLoadOfCachedPathsReportsThirdsAndEndsInsideTheCall) {
  // Loads the three texts up front so that the multi-load below finds them cached and needs no
  // frame.
  for (auto p : {"Texts/a", "Texts/b", "Texts/c"})
    ASSERT_TRUE(manager().Load<engine::TextAsset>(p));
  std::vector<std::string> events;
  std::vector<float> total;
  auto info = std::make_shared<ResourceManager::LoadInfo>();
  // `p` is captured by value because the callbacks run after this loop's variable is gone;
  // `events` outlives them and is captured by reference.
  for (auto p : {"Texts/a", "Texts/b", "Texts/c"}) {
    (*info)[p] = [&events, p](AssetPtr a) { events.push_back(std::string(p) + (a ? " ok" : "")); };
  }
  manager().LoadMultiAsync(
      info, [&] { events.push_back("all"); }, [&](float t) { total.push_back(t); });
  EXPECT_EQ(events, (std::vector<std::string>{"Texts/a ok", "Texts/b ok", "Texts/c ok", "all"}));
  // Each finished path adds one third: 1/3 after a, 2/3 after b, 1 after c.
  EXPECT_EQ(total, (std::vector<float>{1.0f / 3.0f, 2.0f / 3.0f, 1.0f}));

  int calls = 0;
  // With nothing to load, whether the set is empty or null, neither the progress nor the final
  // callback runs. A caller waiting for "all" has to handle that case itself.
  manager().LoadMultiAsync(
      std::make_shared<ResourceManager::LoadInfo>(), [&] { ++calls; }, [&](float) { ++calls; });
  manager().LoadMultiAsync(nullptr, [&] { ++calls; });
  EXPECT_EQ(calls, 0);
}

TEST_F(Loads, AMultiLoadFromTheStoreEndsWithOneBeforeAllFinish) {
  std::vector<std::string> events;
  std::vector<float> total;
  auto info = std::make_shared<ResourceManager::LoadInfo>();
  (*info)["Texts/a"] = [&](AssetPtr a) { events.push_back(a ? "a" : "a none"); };
  (*info)["Texts/missing"] = [&](AssetPtr a) { events.push_back(a ? "missing?" : "missing none"); };
  manager().LoadMultiAsync(
      info, [&] { events.push_back("all"); }, [&](float t) { total.push_back(t); });
  // The missing path gets null but still counts as finished; otherwise the "all" callback would
  // never come.
  h().step(4);
  EXPECT_EQ(events, (std::vector<std::string>{"a", "missing none", "all"}));
  ASSERT_FALSE(total.empty());
  // The steps in between are left open; what is fixed is that the total never goes backwards and
  // ends at exactly 1.
  EXPECT_TRUE(std::is_sorted(total.begin(), total.end()));
  EXPECT_EQ(total.back(), 1.0f);
}

TEST_F(Loads, ClearDuringALoadSilencesItAndTheNextRequestStartsAgain) {
  int finished = 0;
  manager().LoadAsync("Texts/a", [&](AssetPtr) { ++finished; });
  auto info = std::make_shared<ResourceManager::LoadInfo>();
  (*info)["Texts/b"] = [&](AssetPtr) { ++finished; };
  bool all = false;
  manager().LoadMultiAsync(info, [&] { all = true; });
  // One plain load and one multi-load are under way here, and Clear must silence both: no path
  // callback and no "all" may run in the frames below.
  manager().Clear();
  EXPECT_FALSE(manager().isLoading("Texts/a"));
  h().step(3);
  EXPECT_EQ(finished, 0);
  EXPECT_FALSE(all) << "a multi-load with an aborted path never finishes";

  AssetPtr again;
  // The same path gets a fresh load instead of joining the aborted one. `finished` staying 0 at
  // the end shows that the old callback was not revived with it.
  manager().LoadAsync("Texts/a", [&](AssetPtr a) { again = a; });
  EXPECT_TRUE(manager().isLoading("Texts/a"));
  h().step(2);
  EXPECT_TRUE(again);
  EXPECT_EQ(finished, 0);
}

}  // namespace
