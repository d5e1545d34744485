/*
 * Plays the game through a queue of pointer actions. feed hands one queued action to the input;
 * afterFrame looks at the scene and, once the queue is empty and the waiting time is over, decides
 * the next step and queues its taps. The decisions move from Menu to Playing to Results and back
 * to Playing for the next run, while an advert on screen is dealt with first in any phase. Random
 * choices come from one generator seeded by the options.
 */
#include "app/autoplay.h"

#include "app/screen_targets.h"
#include "engine/input.h"

#include "engine/log.h"
#include "engine/physics/box_collider.h"
#include "game/flow/game_manager.h"
#include "game/flow/save.h"
#include "game/modes/rotate_card.h"

#include <nlohmann/json.hpp>

#include <span>

namespace app {

namespace {

bool shown(const engine::Ref<engine::GameObject>& go) {
  return go && go->activeInHierarchy();
}

// Frames between two actions of the player: a person does not tap every frame.
constexpr int kThinkFrames = 30;

}  // namespace

Autoplay::Autoplay(engine::Engine& engine, AutoplayOptions options, std::ostream& out)
    : engine_(engine), options_(options), out_(out), rng_(options.seed) {
  // This is a static of GameManager, so the forced mode is not tied to this object's lifetime.
  GameManager::forcedMode = options_.mode;
}

void Autoplay::feed(engine::Input& input) {
  // One action is taken per call, so a press and its release arrive in different frames.
  if (pending_.empty()) return;
  pending_.front()(input);
  pending_.pop_front();
}

// Only queues the tap: two cards tapped together make four entries, used up over four calls of
// feed.
void Autoplay::tap(engine::Vec2 p) {
  pending_.push_back([p](engine::Input& in) { in.pointerPressed(p); });
  pending_.push_back([p](engine::Input& in) { in.pointerReleased(p); });
}

bool Autoplay::chance() {
  return rng_.chance(options_.accuracy);
}

// True means that the tap was queued, not that the button has reacted. False, for a missing button
// or one without a screen point, lets the caller stay in its phase and try again.
bool Autoplay::tapButton(const std::string& method) {
  engine::Button* button = buttonBoundTo(engine_.scene(), method);
  auto point = button ? screenPointOf(button->gameObject()) : std::nullopt;
  if (point) tap(*point);
  return point.has_value();
}

void Autoplay::closeAdvert() {
  engine::GameObject* overlay = engine_.scene().find("[AdOverlay]");
  if (!overlay) return;
  if (engine::Transform* close = overlay->transform().find("Close")) {
    if (auto p = screenPointOf(close->gameObject())) tap(*p);
  }
}

void Autoplay::answerPicture() {
  int mode = GameManager::currentModeIndex();
  if (mode == 3) {
    turnCards();
    return;
  }
  std::vector<engine::GameObject*> right, wrong;
  engine_.scene().forEachActive([&](engine::GameObject& go) {
    if (!go.getComponent<engine::BoxCollider>()) return;
    if (go.compareTag("Right")) right.push_back(&go);
    if (go.compareTag("Wrong")) wrong.push_back(&go);
  });
  // The right answers are used when the draw succeeds and there are some, or when there are no
  // wrong ones. So even at accuracy 0 a picture with nothing tagged "Wrong" is answered right.
  auto& pool = (chance() && !right.empty()) || wrong.empty() ? right : wrong;
  if (pool.empty()) return;
  const auto pick = static_cast<std::size_t>(rng_.range(0, static_cast<int>(pool.size())));
  if (auto p = screenPointOf(*pool[pick])) tap(*p);
}

void Autoplay::turnCards() {
  std::vector<RotateCard*> down;
  for (RotateCard* card : engine_.scene().findComponents<RotateCard>()) {
    if (card->isOver) continue;
    // A card that is up (or turning) is seen: its picture is remembered.
    if (card->isInFront) {
      seenFaces_[&card->gameObject()] = card->GetCardImageName();
      return;  // wait until the board has judged it
    }
    down.push_back(card);
  }
  // Fewer than two cards left face down cannot make a pair.
  if (down.size() < 2) return;
  // A pair remembered from earlier turns, taken with the player's accuracy.
  RotateCard* first = nullptr;
  RotateCard* second = nullptr;
  if (chance()) {
    // The loops do not stop at a match, so the last one found wins: with two matching cards A and
    // B, the pass for A sets (A, B) and the pass for B replaces it with (B, A).
    for (RotateCard* a : down) {
      auto fa = seenFaces_.find(&a->gameObject());
      if (fa == seenFaces_.end()) continue;
      for (RotateCard* b : down) {
        auto fb = seenFaces_.find(&b->gameObject());
        if (b != a && fb != seenFaces_.end() && fb->second == fa->second) {
          first = a;
          second = b;
        }
      }
    }
  }
  // Reached when the accuracy draw failed or no pair is known yet. Two random cards are turned,
  // which may still match by luck.
  if (!first) {
    rng_.shuffle(std::span(down));
    first = down[0];
    second = down[1];
  }
  for (RotateCard* card : {first, second}) {
    if (auto p = screenPointOf(card->gameObject())) tap(*p);
  }
}

// Needs a live GameManager, which afterFrame has checked. The line is flushed at once, so finished
// runs stay in the output if a later one is cut short.
void Autoplay::recordRun() {
  GameManager* gm = GameManager::instance.get();
  Save* save = Save::instance.get();
  auto textOf = [](const engine::Ref<engine::Text>& t) { return t ? t->text() : std::string(); };
  nlohmann::ordered_json line = {{"levelBefore", levelBefore_},
                                 {"levelAfter", save ? save->level : 0},
                                 {"won", shown(gm->win)},
                                 {"right", gm->rightcount},
                                 {"wrong", gm->wrongcount},
                                 {"accuracy", textOf(gm->rightText)},
                                 {"average", textOf(gm->usetimeText)},
                                 {"bestStreak", gm->savemaxCount},
                                 {"modes", modes_},
                                 // Frames the player has run so far: with --audio-out, the
                                 // recording of a single run is this many frames long.
                                 {"frames", engine_.time().frameCount() + 1}};
  out_ << line.dump() << std::endl;
  ++runsDone_;
}

bool Autoplay::afterFrame() {
  GameManager* gm = GameManager::instance.get();
  Save* save = Save::instance.get();
  if (!gm || !save) {
    engine::log::error("autoplay needs the game scene (GameManager and Save)");
    return true;
  }
  // Done on the first frame that has a Save, and once only, so later runs go on from the level the
  // game has reached. Both the live field and the stored data are set to keep them equal.
  if (!levelApplied_) {
    levelApplied_ = true;
    if (options_.startLevel) {
      save->level = *options_.startLevel;
      save->data.SetLevel(*options_.startLevel);
    }
  }
  // The wait starts counting when the queue is empty. With one feed before each call, a tap and a
  // wait of 30 decided in frame 0 lead to the next decision in frame 32.
  if (!pending_.empty()) return false;
  if (waitFrames_ > 0) {
    --waitFrames_;
    return false;
  }
  // Checked before the phase, which stays as it is, so play resumes where the advert interrupted
  // it.
  if (engine_.scene().find("[AdOverlay]")) {
    closeAdvert();
    waitFrames_ = kThinkFrames;
    return false;
  }

  switch (phase_) {
    case Phase::Menu:
      if (shown(gm->mainPanel)) {
        tapButton("Click_Sy");
      } else if (shown(gm->syPanel)) {
        levelBefore_ = save->level;
        modes_.clear();
        if (tapButton("Click_Start")) phase_ = Phase::Playing;
      }
      waitFrames_ = kThinkFrames;
      return false;

    case Phase::Playing:
      if (shown(gm->gameoverPanel) && !gm->isstart) {
        recordRun();
        phase_ = Phase::Results;
        waitFrames_ = kThinkFrames;
        return false;
      }
      // The change of isstart from false to true marks a new picture. Remembered faces are dropped
      // here because they are keyed by the card objects of the board before.
      if (gm->isstart && !pictureWasInPlay_) {
        modes_.push_back(GameManager::currentModeIndex());
        seenFaces_.clear();
        // A second or two to look at a new picture before answering.
        waitFrames_ = rng_.range(kThinkFrames, kThinkFrames * 5 + 1);
      } else if (gm->isstart) {
        answerPicture();
        waitFrames_ = kThinkFrames;
      }
      pictureWasInPlay_ = gm->isstart;
      return false;

    case Phase::Results:
      // The level is noted before the tap that starts the next run, so that recordRun can report
      // it beside the level after.
      if (runsDone_ >= options_.runs) return true;
      levelBefore_ = save->level;
      modes_.clear();
      if (tapButton("ClickNextLevel")) phase_ = Phase::Playing;
      waitFrames_ = kThinkFrames;
      return false;
  }
  return false;
}

}  // namespace app
