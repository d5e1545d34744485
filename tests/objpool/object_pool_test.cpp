// Scene-object and component pools: growth and caps, what they refuse, where idle objects
// live, what pooled components hear, and clearing.

#include "objpool/object_pool.h"
#include "engine/engine.h"
#include "pooled_thing.h"
#include "testing/harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using Game::ObjPool::IPoolObject;
using Game::ObjPool::PoolError;
using Game::ObjPool::Core::ObjectPool;
using pooltest::journal;
using pooltest::PooledThing;
using ::testing::ElementsAre;

// Strips the list entries down to raw pointers in list order, so tests can compare both contents
// and order. The pointers are borrowed and stay usable only while the scene objects live.
template <typename T>
std::vector<T*> objects(const std::vector<Game::ObjPool::Core::PoolEntry<T>>& list) {
  std::vector<T*> out;
  for (const auto& e : list) out.push_back(e.get());
  return out;
}

class Pools : public ::testing::Test {
 protected:
  // The journal is shared by the whole test program, so notes left by an earlier test would
  // otherwise show up in this one.
  void SetUp() override { journal().clear(); }

  // A live object used as the template, and an idle parent.
  engine::GameObject& prefab(const char* name = "Coin") {
    auto& go = h.scene().createObject(name);
    // Position and scale differ from the defaults, so a test can tell values copied from the
    // template from values that were reset.
    go.transform().setLocalPosition({5, 6, 7});
    go.transform().setLocalScale({2, 2, 2});
    return go;
  }
  engine::Transform& idle() { return h.scene().createObject("pool_Coin").transform(); }

  // Pools are locals of the test bodies, so they are destroyed before this fixture member and the
  // scene still exists when they go.
  engine::testing::Harness h;
};

TEST_F(Pools, APoolGrowsByItsStepUpToItsCapAndThenGivesNothing) {
  // Step 3, cap 5. The first Pop makes 3 objects, and the next two use up the idle ones. The
  // fourth would add 3 more but gets only 5 - 3 = 2, the fifth takes the last idle object, and the
  // sixth finds nothing.
  ObjectPool<> pool(&prefab(), 3, &idle(), 5);
  EXPECT_EQ(pool.Count(), 0) << "nothing is made before it is needed";
  std::vector<engine::GameObject*> taken{pool.Pop()};
  EXPECT_EQ(pool.Count(), 3);
  for (int i = 0; i < 3; ++i) taken.push_back(pool.Pop());
  EXPECT_EQ(pool.Count(), 5) << "the second step is cut to the cap";
  taken.push_back(pool.Pop());
  for (auto* go : taken) ASSERT_NE(go, nullptr);
  EXPECT_EQ(pool.Pop(), nullptr) << "everything is handed out and the cap is reached";
  EXPECT_EQ(pool.Count(), 5);
  EXPECT_EQ(pool.m_UsingList.size(), 5u);
}

TEST_F(Pools, WithoutAnIncreaseStepAnEmptyPoolGivesNothing) {
  // With a step of 0, Pop cannot make objects, so only Alloc fills the pool. The cap of -1 does
  // not stop Alloc(2): like the 0 used in other tests, it means no limit.
  ObjectPool<> pool(&prefab(), -4, &idle(), -1);
  EXPECT_EQ(pool.Pop(), nullptr) << "a negative step counts as 0";
  pool.Alloc(2);
  EXPECT_NE(pool.Pop(), nullptr);
  EXPECT_NE(pool.Pop(), nullptr);
  EXPECT_EQ(pool.Pop(), nullptr);
}

TEST_F(Pools, IdleObjectsAreInactiveClonesUnderTheIdleParentWithTheirLocalPlacement) {
  auto& parent = idle();
  // Moving the parent separates local from world placement. A clone that kept the template's world
  // position would have local x 5 - 100 = -95 and not 5.
  parent.setPosition({100, 0, 0});
  ObjectPool<> pool(&prefab(), 1, &parent, 0);
  pool.Alloc(2);
  ASSERT_EQ(pool.m_IdleList.size(), 2u);
  for (auto* go : objects(pool.m_IdleList)) {
    EXPECT_EQ(go->name(), "Coin(Clone)");
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(go->transform().parent(), &parent);
    EXPECT_EQ(go->transform().localPosition(), (engine::Vec3{5, 6, 7}));
  }
  auto* out = pool.Pop();
  EXPECT_TRUE(out->activeSelf());
  EXPECT_EQ(out->transform().parent(), &parent) << "placing it is the caller's job";

  // The object is detached and moved first, so the checks after Push show that it is reparented
  // and that its local values, not its world position, survive the move.
  out->transform().setParent(nullptr);
  out->transform().setLocalPosition({1, 1, 1});
  EXPECT_TRUE(pool.Push(out));
  EXPECT_FALSE(out->activeSelf());
  EXPECT_EQ(out->transform().parent(), &parent);
  EXPECT_EQ(out->transform().localPosition(), (engine::Vec3{1, 1, 1}))
      << "a plain object keeps its local values";
}

TEST_F(Pools, PushRefusesNullIdleObjectsAndStrangersWithoutChangingAnything) {
  ObjectPool<> pool(&prefab(), 1, &idle(), 0);
  pool.Alloc(2);
  auto* out = pool.Pop();
  // A snapshot of the idle order, taken after the Pop. Comparing against it catches a refused push
  // that still reorders, adds or drops an entry.
  auto idleBefore = objects(pool.m_IdleList);
  EXPECT_FALSE(pool.Push(nullptr));
  EXPECT_FALSE(pool.Push(idleBefore.front())) << "already idle";
  EXPECT_FALSE(pool.Push(&h.scene().createObject("Stranger")));
  EXPECT_EQ(objects(pool.m_IdleList), idleBefore);
  EXPECT_THAT(objects(pool.m_UsingList), ElementsAre(out));
  EXPECT_TRUE(pool.Push(out));
  EXPECT_FALSE(pool.Push(out)) << "a second push of the same object";
}

TEST_F(Pools, TheIdleListIsFirstInFirstOutAndPushAllReturnsTheLastHandedOutFirst) {
  ObjectPool<> pool(&prefab(), 1, &idle(), 0);
  pool.Alloc(3);
  auto* a = pool.Pop();
  auto* b = pool.Pop();
  auto* c = pool.Pop();
  std::vector<engine::GameObject*> heard;
  // The in-use list a, b, c is walked from its end, and each object joins the back of the idle
  // list, which gives c, b, a. Pop takes from the front, so c comes out first.
  pool.PushAll([&](engine::GameObject* go) { heard.push_back(go); });
  EXPECT_THAT(heard, ElementsAre(c, b, a));
  EXPECT_THAT(objects(pool.m_IdleList), ElementsAre(c, b, a));
  EXPECT_TRUE(pool.m_UsingList.empty());
  EXPECT_EQ(pool.Pop(), c);
  // Idle is b, a and only c is in use, so this leaves b, a, c and the next Pop gives b.
  pool.PushAll();  // no callback
  EXPECT_EQ(pool.Pop(), b);
}

TEST_F(Pools, ClearDestroysEveryObjectAndOnlyOnRequestTheIdleParent) {
  auto& parent = idle();
  ObjectPool<> pool(&prefab(), 1, &parent, 0);
  pool.Alloc(2);
  // A Ref turns false once its object is destroyed, so it can be tested after Clear, where a raw
  // pointer would dangle. One object is in use and one idle, to cover both lists.
  engine::Ref<engine::GameObject> out = pool.Pop();
  engine::Ref<engine::GameObject> idleOne = pool.m_IdleList.front().get();
  pool.Clear(false);
  EXPECT_FALSE(out);
  EXPECT_FALSE(idleOne);
  EXPECT_EQ(pool.Count(), 0);
  engine::Ref<engine::GameObject> holder = &parent.gameObject();
  EXPECT_TRUE(holder) << "Clear(false) keeps the idle parent";

  EXPECT_NE(pool.Pop(), nullptr) << "the pool stays usable";
  pool.Clear(true);
  EXPECT_FALSE(holder);
}

TEST_F(Pools, AnObjectDestroyedBySomeoneElseIsDroppedNotHandedOut) {
  ObjectPool<> pool(&prefab(), 1, &idle(), 0);
  pool.Alloc(1);
  // The pool is not told, so its idle list still holds an entry for a dead object. Pop has to
  // discard that entry and grow by its step of 1, which leaves the count at 1 and not 2.
  h.scene().destroyNow(*pool.m_IdleList.front().get());
  auto* out = pool.Pop();
  ASSERT_NE(out, nullptr) << "a fresh clone replaces it";
  EXPECT_TRUE(out->alive());
  EXPECT_EQ(pool.Count(), 1);
}

class ComponentPools : public Pools {
 protected:
  PooledThing& thingPrefab() {
    auto& go = prefab("Thing");
    return go.addComponent<PooledThing>();
  }
};

TEST_F(ComponentPools, ObjectsHearSpawnBeforeTheyShowAndUnspawnBeforeTheyHide) {
  ObjectPool<PooledThing> pool(&thingPrefab().gameObject(), 1, &idle(), 0);
  PooledThing* thing = pool.Pop();
  ASSERT_NE(thing, nullptr);
  EXPECT_TRUE(thing->gameObject().activeSelf());
  EXPECT_TRUE(pool.Push(thing));
  EXPECT_FALSE(thing->gameObject().activeSelf());
  // Each note records the active flag at the moment of the call. A component can therefore prepare
  // itself in OnSpawn before it is visible, and clean up in OnUnspawn while it is still active.
  // ElementsAre also rules out extra calls, such as one during cloning.
  EXPECT_THAT(journal(), ElementsAre("spawn inactive", "unspawn active"));
}

TEST_F(ComponentPools, AReturningObjectIsPutBackAtTheOriginWithTheTemplatesScale) {
  auto& parent = idle();
  ObjectPool<PooledThing> pool(&thingPrefab().gameObject(), 1, &parent, 0);
  PooledThing* thing = pool.Pop();
  auto& t = thing->transform();
  t.setParent(nullptr);
  // Every part of the transform is disturbed, so each value checked below must have been restored
  // by Push. The position goes to zero and not to the template's (5, 6, 7), while the scale does
  // come from the template. A pool of plain objects leaves local values alone.
  t.setPosition({300, 400, 5});
  t.setEulerAngles({0, 0, 90});
  t.setLocalScale({7, 7, 7});
  pool.Push(thing);
  EXPECT_EQ(t.parent(), &parent);
  EXPECT_EQ(t.localPosition(), (engine::Vec3{}));
  EXPECT_EQ(t.localRotation(), engine::Quat::identity());
  EXPECT_EQ(t.localScale(), (engine::Vec3{2, 2, 2}));
}

TEST_F(ComponentPools, PushAllTellsEveryObjectItIsBack) {
  ObjectPool<PooledThing> pool(&thingPrefab().gameObject(), 2, &idle(), 0);
  pool.Pop();
  pool.Pop();
  // Drops the two spawn notes, so that only what PushAll causes is compared.
  journal().clear();
  int heard = 0;
  pool.PushAll([&](PooledThing*) { ++heard; });
  EXPECT_EQ(heard, 2);
  EXPECT_THAT(journal(), ElementsAre("unspawn active", "unspawn active"));
}

TEST_F(ComponentPools, ATemplateWithoutThePooledComponentFailsNamingTheType) {
  // The clone is made first and searched for the component afterwards. The failure therefore
  // leaves a clone under the idle parent that neither list holds, which is why Count stays 0.
  ObjectPool<IPoolObject> pool(&prefab("Plain"), 1, &idle(), 0);
  try {
    pool.Pop();
    FAIL() << "no PoolError";
  } catch (const PoolError& e) {
    EXPECT_STREQ(e.what(), "ObjectPool<IPoolObject> : Alloc() : T is null! T = IPoolObject");
  }
  EXPECT_EQ(pool.Count(), 0);
  EXPECT_NE(h.find("pool_Coin")->transform().find("Plain(Clone)"), nullptr)
      << "the clone stays in the scene, outside the pool";
}

}  // namespace
