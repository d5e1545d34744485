/*
 * Checks copies of a template that are built piece by piece ahead of use and placed later. prepare
 * returns a handle; calls to advance, or the scene's own steps within its preparation budget,
 * build pieces without running hooks. activate builds what is left, puts the copy under its parent
 * and runs the hooks a plain instantiate would. Dropping the handle unplaced discards the copy, a
 * large one over several frames. The tests share one card template and read the hooks from the
 * recorders' journal.
 */
#include "engine/prepared_instance.h"
#include "engine/assets.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "recorder.h"
#include "testing/harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::PreparedInstance;
using engine::Template;
using enginetest::Holder;
using enginetest::journal;
using enginetest::Recorder;

// card (Recorder, Holder) with face (Recorder) holding shine (Recorder), and an inactive
// back (Recorder): references inside the copy, an inactive branch and three levels.
std::shared_ptr<const Template> cardTemplate() {
  auto root = GameObject::createDetached(nullptr, "card");
  auto face = GameObject::createDetached(nullptr, "face");
  auto shine = GameObject::createDetached(nullptr, "shine");
  auto back = GameObject::createDetached(nullptr, "back");
  auto label = [](GameObject& go, std::string name) {
    go.addComponent<Recorder>().label = std::move(name);
  };
  label(*root, "card");
  auto& holder = root->addComponent<Holder>();
  label(*face, "face");
  label(*shine, "shine");
  label(*back, "back");
  face->setTag("Right");
  face->transform().setLocalPosition({3, 4, 0});
  back->setActive(false);
  // The references are taken while the local pointers still own the objects. The moves below hand
  // over ownership without moving the objects, so the references stay good.
  holder.target = face.get();
  holder.recorder = face->getComponent<Recorder>();
  holder.list = {shine.get(), back.get()};
  holder.number = 7;
  // shine goes in before face is moved into root, since face is null after its own move.
  face->appendDetachedChild(std::move(shine));
  root->appendDetachedChild(std::move(face));
  root->appendDetachedChild(std::move(back));
  return std::make_shared<Template>("card", "Prefab/card", std::move(root));
}

// One line per object, depth first: name, tag, active flag, position, component types, and
// where the holder's references point (as paths inside the copy).
std::string describe(const GameObject& go, const std::string& indent = "") {
  // Two copies are compared by this text. Children are indented by two more spaces, so a different
  // nesting gives a different text.
  std::string out = indent + go.name() + " " + go.tag() + (go.activeSelf() ? " on" : " off");
  const auto p = go.transform().localPosition();
  out += " @" + std::to_string(p.x) + "," + std::to_string(p.y);
  for (const auto& c : go.components()) out += " " + c->typeInfo().name();
  if (const auto* h = go.getComponent<Holder>()) {
    out += " target=" + (h->target ? h->target->name() : std::string("-"));
    out += " recorder=" + (h->recorder ? h->recorder->label : std::string("-"));
    for (const auto& item : h->list) out += " item=" + (item ? item->name() : std::string("-"));
    out += " number=" + std::to_string(h->number);
    // The names printed above are the same in the template and in a copy, so they cannot show a
    // reference that still points into the template. Whether the target belongs to a scene is
    // printed as well; a null target reads "outside".
    out += h->target && h->target->scene() ? " inside" : " outside";
  }
  out += "\n";
  for (int i = 0; i < go.transform().childCount(); ++i) {
    out += describe(go.transform().child(i)->gameObject(), indent + "  ");
  }
  return out;
}

class Prepared : public ::testing::Test {
 protected:
  // Runs after the card member is built, so nothing written while making the template can reach a
  // test.
  void SetUp() override { journal().clear(); }
  engine::testing::Harness h;
  std::shared_ptr<const Template> card = cardTemplate();
};

TEST_F(Prepared, SlicesRespectTheBudgetAndNothingIsLiveBeforeActivation) {
  auto& board = h.scene().createObject("board");
  const auto version = h.scene().hierarchyVersion();
  const std::size_t roots = h.scene().roots().size();
  auto next = h.scene().prepare(card);
  // card: object + 2 components; face, shine, back: object + 1 each; then 5 field copies.
  constexpr std::size_t kPieces = 3 + 2 + 2 + 2 + 5;
  // The total is 3 + 6 + 5 = 14. The five field copies are one for each component: four recorders
  // and the holder.
  std::size_t built = 0;
  float progress = 0;
  // The limit of 20 slices ends the loop even if advance stops making progress.
  for (int slice = 0; slice < 20 && !next->isDone(); ++slice) {
    const std::size_t spent = next->advance(3);
    // The largest unit, the root with its two components, is exactly 3, so no slice has to overrun
    // this budget.
    EXPECT_LE(spent, 3u);
    EXPECT_GT(spent, 0u) << "every slice builds something until done";
    built += spent;
    EXPECT_GE(next->progress(), progress);
    progress = next->progress();
  }
  EXPECT_TRUE(next->isDone());
  EXPECT_EQ(built, kPieces);
  EXPECT_EQ(next->advance(3), 0u);
  EXPECT_TRUE(journal().empty()) << "no hook runs while a copy is prepared";
  EXPECT_EQ(h.scene().roots().size(), roots);
  EXPECT_EQ(h.scene().hierarchyVersion(), version) << "the scene's hierarchy is untouched";
  EXPECT_EQ(board.transform().childCount(), 0);

  // A budget smaller than one object still builds that object.
  auto small = h.scene().prepare(card);
  EXPECT_EQ(small->advance(1), 3u) << "the root with its two components";
  // face with its recorder, again more than the budget of 1.
  EXPECT_EQ(small->advance(1), 2u);
}

TEST_F(Prepared, ActivationGivesWhatAPlainInstantiateGivesWithHooksInTheSameOrder) {
  // The plain copy lives in a scene of its own, so each frame's hooks are its own.
  engine::testing::Harness other;
  auto& plainBoard = other.scene().createObject("plain");
  GameObject& plain = other.scene().instantiate(*card, &plainBoard.transform());
  // Copied before the clear: these are the hooks run inside instantiate, kept apart from those of
  // the first frame.
  const auto plainHooks = journal();
  journal().clear();
  other.step();
  const auto plainFirstFrame = journal();
  journal().clear();

  auto& preparedBoard = h.scene().createObject("prepared");
  auto next = h.scene().prepare(card);
  next->advance(4);  // part built ahead; activation builds the rest
  GameObject* copy = next->activate(&preparedBoard.transform());
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(next->activated());
  EXPECT_EQ(journal(), plainHooks);
  journal().clear();
  h.step();
  EXPECT_EQ(journal(), plainFirstFrame);

  EXPECT_EQ(copy->name(), "card(Clone)");
  EXPECT_EQ(copy->transform().parent(), &preparedBoard.transform());
  EXPECT_EQ(describe(*copy), describe(plain));
  auto* holder = copy->getComponent<Holder>();
  ASSERT_NE(holder, nullptr);
  // Compared by address, because the template's face has the same name.
  EXPECT_EQ(holder->target.get(), &copy->transform().child(0)->gameObject())
      << "references point into the copy, not into the template";
  EXPECT_EQ(holder->recorder.get(), holder->target->getComponent<Recorder>());
  EXPECT_FALSE(copy->transform().child(1)->gameObject().activeInHierarchy());

  // A preparation can be placed once. The second call gives null, logs the reason and leaves the
  // board with its one child.
  EXPECT_EQ(next->activate(&preparedBoard.transform()), nullptr);
  EXPECT_TRUE(h.log().contains("it was placed before"));
  EXPECT_EQ(preparedBoard.transform().childCount(), 1);
}

TEST_F(Prepared, TheSceneBuildsPreparationsInOrderWithinItsFrameBudget) {
  h.scene().preparationBudget = 5;
  auto first = h.scene().prepare(card);
  auto second = h.scene().prepare(card);
  h.step();
  EXPECT_GT(first->progress(), 0.0f);
  EXPECT_EQ(second->progress(), 0.0f) << "the older preparation is served first";
  // Counts the step already taken above. 28 pieces at 5 a frame need 5.6 frames, so 6.
  int frames = 1;
  while (!second->isDone() && frames < 20) {
    h.step();
    ++frames;
  }
  EXPECT_TRUE(first->isDone());
  EXPECT_TRUE(second->isDone());
  EXPECT_EQ(frames, 6) << "2 x 14 pieces at 5 a frame";
  EXPECT_TRUE(journal().empty());

  auto& host = h.scene().createObject("host");
  auto& placer = host.addComponent<Recorder>();
  bool done = false;
  auto third = h.scene().prepare(card);
  // The routine outlives the lambda object, which is gone at the end of this statement, so
  // captures would dangle. Parameters are kept in the coroutine's frame: the shared pointer holds
  // the preparation alive, while host and done are references and must outlive the routine.
  placer.startRoutine(
      [](std::shared_ptr<PreparedInstance> p, GameObject& at, bool& flag) -> engine::Routine {
        co_yield engine::waitFor(p);
        p->activate(&at.transform());
        flag = true;
      }(third, host, done));
  // Two frames build at most 10 of the 14 pieces. The third finishes them, and the waiting routine
  // must have gone on by the fourth.
  h.step(2);
  EXPECT_FALSE(done) << "14 pieces take three frames at 5 a frame";
  h.step(2);
  EXPECT_TRUE(done);
  EXPECT_EQ(host.transform().childCount(), 1);
}

TEST_F(Prepared, DroppingOrOutlivingAPreparationMidwayIsSafe) {
  auto next = h.scene().prepare(card);
  next->advance(4);
  next.reset();  // the half-built copy goes at once
  // Stepping on shows that the scene copes with a preparation dropped while it was still being
  // built.
  h.step(3);
  EXPECT_TRUE(journal().empty());

  std::shared_ptr<PreparedInstance> orphan;
  {
    // This scene ends while the handle is still held and its copy half built.
    engine::testing::Harness other;
    orphan = other.scene().prepare(card);
    orphan->advance(4);
  }
  // Activation must give null and a log line instead of reaching for the ended scene.
  EXPECT_EQ(orphan->activate(), nullptr);
  EXPECT_TRUE(h.log().contains("its scene is gone"));
  EXPECT_TRUE(journal().empty());
}

TEST_F(Prepared, ADroppedCopyIsFreedWithoutHooksOverFramesWhenBig) {
  h.scene().releaseBudget = 2;
  auto next = h.scene().prepare(card);
  // No advance here: the scene's steps do the building.
  h.step(10);
  ASSERT_TRUE(next->isDone());
  next.reset();
  // Dropping the handle frees nothing yet, as four objects exceed the release budget of 2. The
  // next two steps free two each.
  EXPECT_EQ(h.scene().objectsAwaitingRelease(), 4u) << "the card's four objects wait";
  h.step();
  EXPECT_EQ(h.scene().objectsAwaitingRelease(), 2u);
  h.step();
  EXPECT_EQ(h.scene().objectsAwaitingRelease(), 0u);

  // Dropped midway, what was built goes; within the budget at once.
  auto partial = h.scene().prepare(card);
  // Three pieces but one object. The release budget counts objects, so dropping this copy stays
  // within 2 and leaves nothing waiting.
  EXPECT_EQ(partial->advance(1), 3u);
  partial.reset();
  EXPECT_EQ(h.scene().objectsAwaitingRelease(), 0u);
  EXPECT_TRUE(journal().empty()) << "a copy that never came alive hears no hook";
}

}  // namespace
