// The pool managers: pools made per template name or per template path, objects taken out
// and put back, and the facade that never makes a manager to push.

#include "engine/engine.h"
#include "engine/file_io.h"
#include "objpool/obj_pool_manager.h"
#include "objpool/pool_helper.h"
#include "objpool/pool_manager.h"
#include "pooled_thing.h"
#include "testing/harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using Game::PoolHelper;
using Game::ObjPool::IPoolObject;
using Game::ObjPool::ObjPoolManager;
using Game::ObjPool::PoolError;
using Game::ObjPool::PoolManager;
using pooltest::PooledThing;

// Three templates: a plain coin, a pooled thing (2 made in advance, growing by 1 up to 3), and
// a plain object where a pooled one is expected.
fs::path templates() {
  // The static local runs the lambda once per process, and later calls return the same folder. The
  // process id keeps test programs running in parallel apart, and remove_all clears what an
  // earlier process with the same id may have left.
  static const fs::path root = [] {
    fs::path r = fs::temp_directory_path() / ("picpuzzle-pools-" + std::to_string(::getpid()));
    fs::remove_all(r);
    fs::create_directories(r / "Prefab");
    auto write = [&](const char* file, const char* json) {
      const std::string text(json);
      EXPECT_TRUE(engine::files::writeAtomically(
          r / "Prefab" / file, std::vector<std::uint8_t>(text.begin(), text.end())));
    };
    write("Coin.template.json", R"({"object": {"name": "Coin", "scale": [2, 2, 2]}})");
    // The field values reach PooledThing's members, from which the pool manager reads how many
    // objects to make ahead, how many to add at a time and where to stop.
    write("Thing.template.json", R"({"object": {"name": "Thing", "components": [
        {"type": "PooledThing", "fields": {"preInit": 2, "increase": 1, "maxCount": 3}}]}})");
    write("Plain.template.json", R"({"object": {"name": "Plain"}})");
    return r;
  }();
  return root;
}

class Managers : public ::testing::Test {
 protected:
  // Static, because it runs while the harness member is being initialised. The component types are
  // registered before the harness exists, so that templates naming PooledThing can be read.
  static engine::testing::Harness::Options options() {
    pooltest::registerPoolTestTypes();
    engine::testing::Harness::Options o;
    o.resourceRoots = {templates()};
    return o;
  }
  engine::testing::Harness h{options()};
};

TEST_F(Managers, ObjectPoolsLiveUnderOneHolderOnePoolPerTemplate) {
  ObjPoolManager& m = *ObjPoolManager::Instance();
  EXPECT_TRUE(m.gameObject().hiddenInHierarchy());
  engine::GameObject* coin = m.TakeOut("Prefab/Coin");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->name(), "Coin(Clone)");
  EXPECT_TRUE(coin->activeSelf());
  engine::GameObject* holder = h.find("[ObjPools]");
  ASSERT_NE(holder, nullptr);
  // Clones sit two levels down: the shared holder, then one idle parent per template, then the
  // clones. A clone stays there when handed out, until the caller moves it.
  ASSERT_EQ(coin->transform().parent(), holder->transform().find("pool_Coin"));
  // The pool is looked up by the template's name, "Coin", and not by the path used to take the
  // object out.
  ObjPoolManager::Pool* pool = m.GetPool("Coin");
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->Count(), 1) << "the pool grows one object at a time";
  EXPECT_NE(m.TakeOut("Prefab/Coin"), coin);
  EXPECT_EQ(pool->Count(), 2);
  EXPECT_EQ(m.GetPool("Coin"), pool) << "one pool per template";
}

TEST_F(Managers, AClonePutBackFindsItsTemplatesPoolByName) {
  ObjPoolManager& m = *ObjPoolManager::Instance();
  engine::GameObject* coin = m.TakeOut("Prefab/Coin");
  // No pool is named, so it is worked out from the object: "Coin(Clone)" without its suffix gives
  // "Coin". Renaming a clone would break this way back.
  EXPECT_TRUE(m.PutBack(coin));
  EXPECT_FALSE(coin->activeSelf());
  EXPECT_FALSE(m.PutBack(coin)) << "a second push of the same object";
  EXPECT_EQ(m.TakeOut("Prefab/Coin"), coin) << "reused";

  auto& stranger = h.scene().createObject("Wanderer(Clone)");
  EXPECT_FALSE(m.PutBack(&stranger)) << "no pool of that name";
  EXPECT_TRUE(stranger.activeSelf());
  EXPECT_EQ(stranger.transform().parent(), nullptr) << "left where it is";
  EXPECT_FALSE(m.PutBack(nullptr));
  // The coin is in use again since the reuse check above, so this push is a valid one and not a
  // repeat.
  EXPECT_TRUE(m.PutBack(coin, "Coin")) << "the pool named outright";
}

TEST_F(Managers, PreInitMakesAPoolOnceAndMissingTemplatesGiveNothing) {
  ObjPoolManager& m = *ObjPoolManager::Instance();
  m.PreInitPool("Prefab/Coin", 4);
  ASSERT_NE(m.GetPool("Coin"), nullptr);
  EXPECT_EQ(m.GetPool("Coin")->m_IdleList.size(), 4u);
  // The count only matters when the pool is first made. A second call with 9 neither tops up the 4
  // objects nor replaces them.
  m.PreInitPool("Prefab/Coin", 9);
  EXPECT_EQ(m.GetPool("Coin")->Count(), 4) << "an existing pool is left alone";

  EXPECT_EQ(m.TakeOut("Prefab/Nothing"), nullptr);
  // An empty template is reported in the log and answered with null, not thrown as an error.
  EXPECT_EQ(m.CreateNewPool({}, true, 3), nullptr);
  EXPECT_TRUE(h.log().contains("ObjPoolManager : CreateNewPool() : prefab is null!"));
  EXPECT_EQ(m.GetPool(""), nullptr);
  EXPECT_EQ(m.GetPool("Nothing"), nullptr);
}

TEST_F(Managers, ClearDestroysThePooledObjectsAndKeepsTheHolders) {
  ObjPoolManager& m = *ObjPoolManager::Instance();
  // This coin is in use, not idle, so the check after Clear shows that objects handed out are
  // destroyed too. Callers must not keep raw pointers across Clear.
  engine::Ref<engine::GameObject> coin = m.TakeOut("Prefab/Coin");
  m.Clear();
  EXPECT_FALSE(coin);
  EXPECT_EQ(m.GetPool("Coin"), nullptr);
  engine::Transform& holder = h.find("[ObjPools]")->transform();
  EXPECT_EQ(holder.childCount(), 1) << "pool_Coin stays";
  ASSERT_NE(m.TakeOut("Prefab/Coin"), nullptr);
  // The old holder is not looked up again, so a cycle of Clear and TakeOut adds one empty
  // pool_Coin each time.
  EXPECT_EQ(holder.childCount(), 2) << "a new pool makes a second holder of the same name";
}

TEST_F(Managers, ObjectsMadeFromALiveTemplateArePooledToo) {
  auto& live = h.scene().createObject("Spark");
  // An object already in the scene serves as template here. Its pool is filed under its name,
  // "Spark", so Push finds it from "Spark(Clone)" just as for templates loaded by path.
  engine::GameObject* spark = PoolHelper::Pop(&live);
  ASSERT_NE(spark, nullptr);
  EXPECT_EQ(spark->name(), "Spark(Clone)");
  EXPECT_TRUE(PoolHelper::Push(spark));
  PoolHelper::PreLoad("Prefab/Coin", 2);
  EXPECT_EQ(ObjPoolManager::Instance()->GetPool("Coin")->Count(), 2);
  EXPECT_NE(PoolHelper::Pop("Prefab/Coin"), nullptr);
}

TEST_F(Managers, PoolHelperPushMakesNoManager) {
  // The name would match a Coin pool, but no manager exists yet. Push must return false without
  // creating one, so late pushes do not bring a manager into being.
  auto& loose = h.scene().createObject("Coin(Clone)");
  EXPECT_FALSE(PoolHelper::Push(&loose));
  EXPECT_EQ(ObjPoolManager::InstanceNotAutoCreate(), nullptr);
}

TEST_F(Managers, PooledComponentsComeWithAContextThatTakesThemBack) {
  PoolManager& m = *PoolManager::Instance();
  IPoolObject* thing = m.TakeOut("Prefab/Thing");
  ASSERT_NE(thing, nullptr);
  // These pools are keyed by a hash of the full template path, whereas ObjPoolManager keys by
  // name.
  const std::int32_t id = PoolManager::GeneratePoolId("Prefab/Thing");
  PoolManager::Pool* pool = m.GetPool(id);
  ASSERT_NE(pool, nullptr);
  // The template asks for 2 in advance, but that number is used by PreInitPool. TakeOut makes an
  // empty pool and grows it by the step of 1.
  EXPECT_EQ(pool->Count(), 1) << "made when first taken out: nothing in advance";
  EXPECT_EQ(pool->idleParent()->parent(), &m.transform());
  EXPECT_EQ(pool->idleParent()->gameObject().name(), "pool_Thing");
  auto context = thing->poolContext();
  ASSERT_TRUE(context);
  EXPECT_EQ(context->poolId, id);
  ASSERT_TRUE(context->putback);
  // TakeOut fills in the callback and a return empties it, while the context object itself stays
  // attached and is filled again by the next TakeOut. An empty callback thus marks an object as
  // already back.
  EXPECT_TRUE(context->putback(thing)) << "an object returns itself";
  EXPECT_FALSE(context->putback) << "the way back is cleared once it is back";
  EXPECT_EQ(thing->poolContext(), context) << "the context stays with the object";
  EXPECT_FALSE(m.PutBack(thing)) << "already back";
  EXPECT_EQ(m.TakeOut("Prefab/Thing"), thing);
  EXPECT_EQ(thing->poolContext(), context);
  EXPECT_TRUE(context->putback);
}

TEST_F(Managers, ThePooledTemplatesCountsSizeItsPool) {
  PoolManager& m = *PoolManager::Instance();
  // No count is passed, so the component's own numbers apply: 2 made now, one more for the third
  // TakeOut, and nothing for the fourth because 3 is the cap.
  m.PreInitPool("Prefab/Thing");
  PoolManager::Pool* pool = m.GetPool(PoolManager::GeneratePoolId("Prefab/Thing"));
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->Count(), 2);
  EXPECT_NE(m.TakeOut("Prefab/Thing"), nullptr);
  EXPECT_NE(m.TakeOut("Prefab/Thing"), nullptr);
  EXPECT_NE(m.TakeOut("Prefab/Thing"), nullptr);
  EXPECT_EQ(m.TakeOut("Prefab/Thing"), nullptr) << "the cap of 3 is reached";
  m.Clear();
  EXPECT_EQ(m.GetPool(PoolManager::GeneratePoolId("Prefab/Thing")), nullptr);
}

TEST_F(Managers, ATemplateWithoutAPooledComponentIsALineEveryTimeAndNoPool) {
  PoolManager& m = *PoolManager::Instance();
  const char* line =
      "PoolManager : CreateNewPool() : IPoolObject script is null! prefabPath = Prefab/Plain";
  EXPECT_EQ(m.TakeOut("Prefab/Plain"), nullptr);
  EXPECT_EQ(m.TakeOut("Prefab/Plain"), nullptr);
  // The log line is counted, not just searched for, to show that a failed attempt stores nothing
  // under the path.
  EXPECT_EQ(h.log().count(line), 2) << "no pool was kept, so the second try looks again";
  EXPECT_EQ(m.TakeOut("Prefab/Missing"), nullptr);
  EXPECT_TRUE(h.log().contains(
      "PoolManager : CreateNewPool() : prefab is null! prefabPath = Prefab/Missing"));
  EXPECT_FALSE(m.PutBack(nullptr));
  // Added straight to a scene object, this component never went through TakeOut, so it carries no
  // context to say which pool it belongs to.
  auto& loose = h.scene().createObject("Loose").addComponent<PooledThing>();
  EXPECT_FALSE(m.PutBack(&loose)) << "no context";
}

TEST(PoolIds, AreStableHashesOfThePathAndNoPathFails) {
  EXPECT_EQ(PoolManager::GeneratePoolId("Prefab/Thing"),
            PoolManager::GeneratePoolId("Prefab/Thing"));
  EXPECT_NE(PoolManager::GeneratePoolId("Prefab/Thing"),
            PoolManager::GeneratePoolId("Prefab/thing"));
  // The hash is an unsigned 32-bit value stored as a signed one. For "a", 0xe40c292c is above
  // 0x7fffffff and becomes -468965076, so ids can be negative and a sign check cannot tell a valid
  // one.
  EXPECT_EQ(PoolManager::GeneratePoolId("a"), static_cast<std::int32_t>(0xe40c292cu)) << "FNV-1a";
  try {
    PoolManager::GeneratePoolId("");
    FAIL() << "no PoolError";
  } catch (const PoolError& e) {
    EXPECT_STREQ(e.what(), "PoolManager : GeneratePoolId() : prefabPath == null!");
  }
}

}  // namespace
