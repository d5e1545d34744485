// A window's own pools: made per template, sized by the template's IPoolObject, objects
// handed out with their way back.

#include "ui/core/ui_pool_set.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/type_builder.h"
#include "objpool/pool_error.h"
#include "window_fixture.h"

#include <fstream>

namespace {

using Game::ObjPool::IPoolObject;
using Game::UI::Core::UIPoolSet;

// A pooled component with small fixed counts, so that the tests can predict how many idle objects
// a pool holds. It keeps the context it is given, through which a test can reach the way back.
class Row : public engine::Component, public IPoolObject {
  ENGINE_COMPONENT(Row)
 public:
  int spawned = 0;
  void OnSpawn() override { ++spawned; }
  void OnUnspawn() override {}
  int PreInitCountInPool() const override { return 3; }
  int IncreaseCountInPool() const override { return 1; }
  int MaxCountInPool() const override { return 0; }
  engine::GameObject& AttachedSceneObject() const override { return gameObject(); }
  std::shared_ptr<Game::ObjPool::PoolContext> poolContext() const override { return context_; }
  void setPoolContext(std::shared_ptr<Game::ObjPool::PoolContext> c) override {
    context_ = std::move(c);
  }

 private:
  // Shared ownership lets a test hold the context on its own while the window and its pools go
  // away.
  std::shared_ptr<Game::ObjPool::PoolContext> context_;
};

ENGINE_DESCRIBE(Row) {}

class PoolSets : public WindowTest {
 protected:
  // The order matters: the component type is registered and both templates are on disk before the
  // resources are rescanned, and the UI root exists before the manager shows a window.
  void SetUp() override {
    engine::types().add<Row>();
    std::ofstream(resources_ / "UIPrefabs" / "Row.template.json")
        << R"({"object": {"name": "Row", "components": [{"type": "Row"}]}})";
    // This template has no component at all, so no IPoolObject can be found on it.
    std::ofstream(resources_ / "UIPrefabs" / "Plain.template.json")
        << R"({"object": {"name": "Plain"}})";
    h().engine().resources().rescan();
    buildUiRoot();
    h().step();
    window = manager().ShowWindow<NormalA>(false);
  }
  // Finds the pool through the id generated from the loaded template. The result is -1 when the
  // set has no such pool, which keeps a missing pool apart from an empty one with 0 idle objects.
  int idle(const std::string& path) {
    auto* pool =
        window->PoolSet().GetPool(UIPoolSet::GeneratePoolId(UIPoolSet::LoadPrefab(path).get()));
    return pool ? static_cast<int>(pool->m_IdleList.size()) : -1;
  }
  NormalA* window = nullptr;
};

TEST_F(PoolSets, TakingOutFirstMakesThePoolWithoutItsPreInitialisedObjects) {
  UIPoolSet& set = window->PoolSet();
  EXPECT_NE(window->transform().find("[UIPoolSet]"), nullptr);
  IPoolObject* row = set.TakeOut("UIPrefabs/Row");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(idle("UIPrefabs/Row"), 0) << "one made for the taking, none beforehand";
  set.PreInitPool("UIPrefabs/Row");
  EXPECT_EQ(idle("UIPrefabs/Row"), 0) << "the pool exists, so nothing is pre-made";
  ASSERT_TRUE(row->poolContext());
  // The callback returns whether the object was accepted. Once it has been, the callback is
  // emptied, so the same object can't be returned twice through it.
  EXPECT_TRUE(row->poolContext()->putback(row));
  EXPECT_EQ(idle("UIPrefabs/Row"), 1);
  EXPECT_FALSE(row->poolContext()->putback) << "the way back is used up";
}

TEST_F(PoolSets, PreInitialisingMakesTheTemplatesCountAndPutBackAllReturnsEverything) {
  UIPoolSet& set = window->PoolSet();
  set.PreInitPool("UIPrefabs/Row");
  EXPECT_EQ(idle("UIPrefabs/Row"), 3);
  // Both objects come from the three idle ones, leaving one. PutBackAll therefore brings the count
  // back to 3; had new ones been made for the taking, it would be higher.
  IPoolObject* a = set.TakeOut("UIPrefabs/Row");
  IPoolObject* b = set.TakeOut("UIPrefabs/Row");
  EXPECT_NE(a, b);
  EXPECT_TRUE(a->AttachedSceneObject().activeSelf());
  set.PutBackAll();
  EXPECT_EQ(idle("UIPrefabs/Row"), 3);
  // A return made by the set uses up the callback just as a return through the object does.
  EXPECT_FALSE(a->poolContext()->putback);
  // Clearing removes the pools themselves, not only their objects, so the lookup by id finds
  // nothing afterwards.
  set.Clear();
  EXPECT_EQ(set.GetPool(UIPoolSet::GeneratePoolId(UIPoolSet::LoadPrefab("UIPrefabs/Row").get())),
            nullptr);
  EXPECT_NE(window->transform().find("[UIPoolSet]"), nullptr) << "the holder stays";
}

// An object placed outside its window outlives it; its way back then leads nowhere.
TEST_F(PoolSets, TheWayBackOfAnObjectThatOutlivedItsWindowIsRefused) {
  IPoolObject* row = window->PoolSet().TakeOut("UIPrefabs/Row");
  ASSERT_NE(row, nullptr);
  // Moving the row out of the window's hierarchy keeps it from being destroyed along with the
  // window.
  row->AttachedSceneObject().transform().setParent(nullptr, true);
  auto context = row->poolContext();
  manager().DestroyWindow<NormalA>();
  h().step();
  ASSERT_FALSE(manager().GetWindow<NormalA>());
  // The callback is still set although its pool has gone, so callers must look at its result and
  // not only at whether it exists.
  ASSERT_TRUE(context->putback);
  EXPECT_FALSE(context->putback(row));
  EXPECT_TRUE(row->AttachedSceneObject().activeSelf()) << "left where it was";
}

TEST_F(PoolSets, AnObjectOfAnotherSetOrATemplateWithoutPoolObjectIsRefused) {
  auto* other = manager().ShowWindow<NormalB>(false);
  IPoolObject* row = other->PoolSet().TakeOut("UIPrefabs/Row");
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(window->PoolSet().PutBack(row)) << "this set has no pool of that id";
  // This gives the window a pool with the same id. The refusal that follows can then only come
  // from the check on who handed the row out.
  window->PoolSet().TakeOut("UIPrefabs/Row");
  EXPECT_FALSE(window->PoolSet().PutBack(row))
      << "a pool of the same template takes back only what it handed out";
  // The two refusals left the row's state alone: its own set still accepts it.
  EXPECT_TRUE(other->PoolSet().PutBack(row));

  // Emptying the log first ties the message below to the Plain template.
  h().log().clear();
  EXPECT_EQ(window->PoolSet().TakeOut("UIPrefabs/Plain"), nullptr);
  EXPECT_TRUE(h().log().contains(
      "UIPoolSet : CreateNewPool() : IPoolObject script is null! prefab = Plain"));
  EXPECT_EQ(window->PoolSet().TakeOut("UIPrefabs/Nowhere"), nullptr);
  EXPECT_FALSE(window->PoolSet().PutBack(nullptr));
  // A null template is a caller's error and throws, unlike the failed take-outs and returns above,
  // which answer null or false.
  EXPECT_THROW(UIPoolSet::GeneratePoolId(nullptr), Game::ObjPool::PoolError);
}

}  // namespace
