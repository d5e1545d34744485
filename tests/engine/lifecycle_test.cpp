/*
 * Steps a small scene frame by frame and checks which hooks components hear, in what order, and
 * when destroyed objects and their memory go. Recorder components write lines such as "a.update"
 * into a shared journal; a test sets up objects, clears the journal, steps the harness and
 * compares what was written. Hooks that run inside a call, such as those of setActive, are checked
 * before the next step, while starts, frame hooks and queued destruction need one. The last tests
 * set a release budget and follow how many destroyed objects still wait to be freed.
 */
#include "engine/engine.h"
#include "recorder.h"
#include "testing/harness.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using enginetest::journal;
using enginetest::Recorder;

class Lifecycle : public ::testing::Test {
 protected:
  // The journal lives outside the fixture, so without this a test could see lines left by an
  // earlier one.
  void SetUp() override { journal().clear(); }
  engine::testing::Harness h;
};

// Drops the fixed-step lines where a test does not pin how many fixed steps fall into a frame:
// {"a.fixed", "a.update"} becomes {"a.update"}. It works on a copy, so the journal keeps its
// lines. Labels other than a and b are not filtered.
std::vector<std::string> withoutFixed(std::vector<std::string> v) {
  std::erase(v, "a.fixed");
  std::erase(v, "b.fixed");
  return v;
}

TEST_F(Lifecycle, HooksRunInTheDocumentedOrderAcrossFrames) {
  auto& go = h.scene().createObject("A");
  auto& a = go.addComponent<Recorder>();
  EXPECT_EQ(journal(), (std::vector<std::string>{"r.create", "r.enable"}))
      << "creation hooks run inside addComponent";
  // The label can be set only once the component exists, so the creation hooks above were written
  // under "r" and later ones use "a".
  a.label = "a";
  journal().clear();

  // With this delta the first step holds exactly one fixed step, so "a.fixed" can be compared
  // there; the later frames filter it out.
  h.engine().time().setFixedDeltaTime(1.0f / 60.0f);
  h.step();
  EXPECT_EQ(journal(),
            (std::vector<std::string>{"a.start", "a.fixed", "a.update", "a.late", "a.gui"}));
  journal().clear();
  h.step();
  // No second "a.start": starting belongs to the first frame alone.
  EXPECT_EQ(withoutFixed(journal()), (std::vector<std::string>{"a.update", "a.late", "a.gui"}));
  journal().clear();

  h.scene().destroy(go);
  EXPECT_TRUE(journal().empty()) << "destruction waits for the end of the frame";
  h.step();
  // The frame that carries out the destruction has no update, late or gui line, so a queued object
  // is already left out of those hooks. Disable comes before destroy.
  EXPECT_EQ(withoutFixed(journal()), (std::vector<std::string>{"a.disable", "a.destroy"}));
}

TEST_F(Lifecycle, PerFrameOrderIsCreationOrder) {
  // Names and labels run against the creation order: "second", labelled b, is made first. Sorting
  // by either would put a in front and fail the test.
  auto& second = h.scene().createObject("second");
  auto& first = h.scene().createObject("first");
  second.addComponent<Recorder>().label = "b";
  first.addComponent<Recorder>().label = "a";
  // This frame uses up the starts, so the next one holds nothing but the per-frame hooks.
  h.step();
  journal().clear();
  h.step();
  // The order goes phase by phase: both updates come before the first late, and creation order
  // decides within a phase.
  EXPECT_EQ(withoutFixed(journal()), (std::vector<std::string>{"b.update", "a.update", "b.late",
                                                               "a.late", "b.gui", "a.gui"}));
}

TEST_F(Lifecycle, InactiveObjectsComeAliveWhenFirstActivated) {
  auto& parent = h.scene().createObject("parent");
  parent.setActive(false);
  auto& child = h.scene().createObject("child", &parent.transform());
  // Under an inactive parent addComponent runs no hook. The label is therefore in place before
  // creation is heard, and the line below reads "a.create", not "r.create".
  child.addComponent<Recorder>().label = "a";
  EXPECT_TRUE(journal().empty());
  EXPECT_FALSE(child.activeInHierarchy());
  h.step();
  EXPECT_TRUE(journal().empty()) << "no hooks while inactive";

  // Activating the parent reaches the child inside this call, with no step in between.
  // Deactivating it later gives a disable but no destroy.
  parent.setActive(true);
  EXPECT_EQ(journal(), (std::vector<std::string>{"a.create", "a.enable"}));
  journal().clear();
  parent.setActive(false);
  EXPECT_EQ(journal(), (std::vector<std::string>{"a.disable"}));
}

// The start list holds only components waiting to start; one that was disabled or inactive
// joins it when enabled, and those enabled in one frame start in creation order.
TEST_F(Lifecycle, ComponentsStartWhenFirstEnabledInCreationOrder) {
  auto& sleeper = h.scene().createObject("sleeper");
  auto& older = sleeper.addComponent<Recorder>();
  older.label = "a";
  older.setEnabled(false);
  auto& hidden = h.scene().createObject("hidden");
  hidden.setActive(false);
  hidden.addComponent<Recorder>().label = "c";
  // Three frames pass in which neither component can start, so both must still be waiting when
  // they are enabled below.
  h.step(3);
  journal().clear();
  // From here the components are enabled in the order c, b, a, but were created in the order a, c,
  // b. The expected starts follow the second order, so appending to the start list on enabling
  // would not be enough.
  hidden.setActive(true);
  h.scene().createObject("newer").addComponent<Recorder>().label = "b";
  older.setEnabled(true);
  journal().clear();
  h.step();
  std::vector<std::string> starts;
  for (const auto& line : journal()) {
    if (line.ends_with(".start")) starts.push_back(line);
  }
  EXPECT_EQ(starts, (std::vector<std::string>{"a.start", "c.start", "b.start"}));
  // Switching off and on again after the start must not put the component back on the start list.
  older.setEnabled(false);
  older.setEnabled(true);
  journal().clear();
  h.step();
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "a.start"), 0) << "a start runs once";
}

TEST_F(Lifecycle, ADisabledComponentGetsNoFrameHooks) {
  auto& go = h.scene().createObject("A");
  auto& a = go.addComponent<Recorder>();
  a.label = "a";
  a.setEnabled(false);
  // Creation and the first enable ran inside addComponent, before setEnabled(false); their lines
  // and that of the disable are dropped here.
  journal().clear();
  h.step(2);
  EXPECT_TRUE(journal().empty());
  a.setEnabled(true);
  h.step();
  // "a.enable" comes from setEnabled itself, before the step. The start, held back through two
  // disabled frames, comes ahead of the first update.
  EXPECT_EQ(withoutFixed(journal()),
            (std::vector<std::string>{"a.enable", "a.start", "a.update", "a.late", "a.gui"}));
}

TEST_F(Lifecycle, AnExceptionInAHookIsLoggedAndTheFrameGoesOn) {
  auto& a = h.scene().createObject("A").addComponent<Recorder>();
  a.label = "a";
  a.throwInUpdate = true;
  auto& b = h.scene().createObject("B").addComponent<Recorder>();
  b.label = "b";
  h.step();
  // The throw must leave exactly one error line, naming the component type, the hook and the
  // exception's text. The count is asserted first because errors[0] is read next.
  auto errors = h.log().lines(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Recorder.onUpdate"), std::string::npos);
  EXPECT_NE(errors[0].find("boom"), std::string::npos);
  // B was created after A and so updates after it; its line shows the loop went on past the throw.
  EXPECT_NE(std::find(journal().begin(), journal().end(), "b.update"), journal().end());
}

TEST_F(Lifecycle, ADestroyedObjectIsAbsentButStillAChildUntilTheEndOfTheFrame) {
  auto& parent = h.scene().createObject("parent");
  auto& child = h.scene().createObject("child", &parent.transform());
  auto& rec = child.addComponent<Recorder>();
  // Handles to the object, a component and its transform are taken before the destruction, as all
  // three must read absent straight after it.
  engine::Ref<engine::GameObject> objectRef = &child;
  engine::Ref<Recorder> componentRef = &rec;
  engine::Ref<engine::Transform> transformRef = &child.transform();

  h.scene().destroy(child);
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(componentRef);
  EXPECT_FALSE(transformRef);
  EXPECT_THROW((void)objectRef->name(), engine::MissingReference);
  // The child keeps its slot until the step, but the slot reads null. Code that walks children
  // during a frame has to allow for a null among childCount() entries.
  EXPECT_EQ(parent.transform().childCount(), 1);
  EXPECT_EQ(parent.transform().child(0), nullptr);
  EXPECT_EQ(h.scene().find("child"), nullptr);

  h.step();
  EXPECT_EQ(parent.transform().childCount(), 0);
}

TEST_F(Lifecycle, DestroyNowRemovesAtOnceAndAQueuedChildGoesWithItsParent) {
  auto& parent = h.scene().createObject("parent");
  auto& child = h.scene().createObject("child", &parent.transform());
  child.addComponent<Recorder>().label = "c";
  h.scene().destroy(child);
  h.scene().destroy(parent);
  h.step();  // both queued; the parent's teardown must not free the child twice
  EXPECT_TRUE(h.scene().roots().empty());

  auto& other = h.scene().createObject("other");
  // No step follows: the root must be gone when the call returns.
  h.scene().destroyNow(other);
  EXPECT_TRUE(h.scene().roots().empty());
}

TEST_F(Lifecycle, DestroyingOneComponentKeepsTheObject) {
  auto& go = h.scene().createObject("A");
  auto& a = go.addComponent<Recorder>();
  a.label = "a";
  h.step();
  journal().clear();
  h.scene().destroy(a);
  // The lookup stops finding the component at once, while its hooks and its removal from
  // components() wait for the step.
  EXPECT_EQ(go.getComponent<Recorder>(), nullptr);
  h.step();
  EXPECT_EQ(withoutFixed(journal()), (std::vector<std::string>{"a.disable", "a.destroy"}));
  EXPECT_TRUE(go.components().empty());
  EXPECT_EQ(h.scene().find("A"), &go);
}

TEST_F(Lifecycle, FindGoesDepthFirstOverActiveObjectsAndFollowsPaths) {
  // The tree is Canvas with children Panel and Hidden, Deep under Hidden, and a second root named
  // Panel. Depth first, the Panel under Canvas is met before the root one.
  auto& canvas = h.scene().createObject("Canvas");
  auto& panelA = h.scene().createObject("Panel", &canvas.transform());
  auto& hidden = h.scene().createObject("Hidden", &canvas.transform());
  auto& deep = h.scene().createObject("Deep", &hidden.transform());
  auto& panelB = h.scene().createObject("Panel");
  hidden.setActive(false);
  EXPECT_EQ(h.scene().find("Panel"), &panelA);
  EXPECT_EQ(h.scene().find("Deep"), nullptr);
  // A path followed from a transform does reach inactive objects, unlike the scene's search by
  // name just above.
  EXPECT_EQ(canvas.transform().find("Hidden/Deep"), &deep.transform());
  EXPECT_EQ(h.scene().find("Canvas/Panel"), &panelA);
  panelA.setActive(false);
  EXPECT_EQ(h.scene().find("Panel"), &panelB);
}

TEST_F(Lifecycle, SiblingOrderAndReparenting) {
  auto& parent = h.scene().createObject("parent");
  auto& a = h.scene().createObject("a", &parent.transform());
  auto& b = h.scene().createObject("b", &parent.transform());
  auto& c = h.scene().createObject("c", &parent.transform());
  // The order a, b, c becomes c, a, b, which moves a from index 0 to 1.
  c.transform().setAsFirstSibling();
  EXPECT_EQ(parent.transform().child(0), &c.transform());
  EXPECT_EQ(a.transform().siblingIndex(), 1);
  // An index past the end is cut to the last place, 2 of the three children.
  b.transform().setSiblingIndex(99);
  EXPECT_EQ(b.transform().siblingIndex(), 2);

  parent.transform().setLocalPosition({100, 0, 0});
  a.transform().setLocalPosition({5, 0, 0});
  // With true the world position is kept: 100 from the parent plus 5 of its own gives a local 105
  // at the root. With false, below, the local 105 stays as it is under the new parent.
  a.transform().setParent(nullptr, true);
  EXPECT_EQ(a.transform().position(), (engine::Vec3{105, 0, 0}));
  a.transform().setParent(&b.transform(), false);
  EXPECT_EQ(a.transform().localPosition(), (engine::Vec3{105, 0, 0}));
  // b and c remain; a is now under b, and childCount covers direct children alone.
  EXPECT_EQ(parent.transform().childCount(), 2);
}

// A root with `branches` children of `leaves` children each, every object with a recorder
// labelled "n".
engine::GameObject& buildTree(engine::Scene& scene, int branches, int leaves) {
  // The tree has 1 + branches * (1 + leaves) objects, so 3 and 10 give 34. Labels are set after
  // the creation hooks, so "n" marks what is heard later.
  auto& root = scene.createObject("Root");
  root.addComponent<Recorder>().label = "n";
  for (int b = 0; b < branches; ++b) {
    auto& branch = scene.createObject("Branch", &root.transform());
    branch.addComponent<Recorder>().label = "n";
    for (int l = 0; l < leaves; ++l) {
      scene.createObject("Leaf", &branch.transform()).addComponent<Recorder>().label = "n";
    }
  }
  return root;
}

TEST_F(Lifecycle, ABigDestroyedTreeHearsEveryHookAtOnceAndIsFreedOverTheNextFrames) {
  h.scene().releaseBudget = 10;
  auto& root = buildTree(h.scene(), 3, 10);  // 34 objects
  // The last leaf of the last branch.
  engine::Ref<engine::GameObject> leaf = &root.transform().child(2)->child(9)->gameObject();
  h.step();
  journal().clear();

  h.scene().destroy(root);
  h.step();
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "n.destroy"), 34)
      << "every hook runs in the frame of the destroy";
  EXPECT_FALSE(leaf) << "handles read absent before the memory goes";
  EXPECT_EQ(h.scene().find("Root"), nullptr);
  EXPECT_EQ(h.scene().objectsAwaitingRelease(), 24u) << "one budget freed in that frame";
  journal().clear();
  // From 24, ten go per frame: 14, 4, 0. The extra step shows that an empty queue stays at 0.
  for (std::size_t waiting : {14u, 4u, 0u, 0u}) {
    h.step();
    EXPECT_EQ(h.scene().objectsAwaitingRelease(), waiting);
  }
  EXPECT_TRUE(journal().empty()) << "freeing runs no hook";
}

TEST_F(Lifecycle, ASmallDestroyedTreeIsFreedAtOnceUnlessOthersWait) {
  h.scene().releaseBudget = 10;
  // Five objects, within the budget of 10, so the frame of the destruction frees them too.
  auto& small = buildTree(h.scene(), 1, 3);
  h.scene().destroy(small);
  h.step();
  EXPECT_EQ(h.scene().objectsAwaitingRelease(), 0u);

  // Behind a big tree, a small one waits its turn; trees destroyed in one frame or in later
  // frames are all freed, and the harness going away with trees waiting frees the rest.
  h.scene().destroy(buildTree(h.scene(), 2, 10));  // 23 objects
  h.step();
  EXPECT_EQ(h.scene().objectsAwaitingRelease(), 13u);
  h.scene().destroy(buildTree(h.scene(), 1, 1));  // 3 objects
  h.scene().destroyNow(buildTree(h.scene(), 1, 1));
  // 13 waiting plus the 3 queued make 16, and this frame frees 10. The tree given to destroyNow
  // does not enter the count.
  h.step();
  EXPECT_EQ(h.scene().objectsAwaitingRelease(), 6u) << "destroyNow frees its tree at once";
  h.scene().destroy(buildTree(h.scene(), 1, 10));  // 12 objects
  h.step();
  // 6 + 12 - 10 = 8. These still wait when the fixture ends.
  EXPECT_EQ(h.scene().objectsAwaitingRelease(), 8u);
}

}  // namespace
