/*
 * Builds a counting question from three different pictures: copies scattered in one panel, one
 * answer button per picture in the other. LoadLevel draws the common count and the picture that
 * gets an extra copy, and that same draw decides which button is tagged "Right". Both panels are
 * looked up in onStart, so no board is laid before it has run.
 */
#include "game/modes/game_sm.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/physics/box_collider.h"
#include "engine/scene.h"
#include "engine/type_builder.h"
#include "game/modes/board_building.h"

#include <algorithm>
#include <array>

ENGINE_DESCRIBE(Game_SM) {
  t.field("jsText", &Game_SM::jsText);
  t.method("LoadLevel", &Game_SM::LoadLevel);
  t.method("ClearOldLevel", &Game_SM::ClearOldLevel);
}

void Game_SM::onStart() {
  instance = this;
  contentRoot = modes::findPanel("Game_SM", "BtnPanel");
  contentbtnRoot = modes::findPanel("Game_SM", "Panel");
}

void Game_SM::LoadLevel() {
  // Clearing comes first, so a failed load leaves both panels without a board rather than with the
  // old question.
  ClearOldLevel();
  constexpr int kPictures = 3;
  auto pictures = modes::loadPictures("找分类", kPictures);
  auto scattered = modes::TemplateCheck("Prefab/不同类别").component<engine::Image>().passed();
  auto button = modes::TemplateCheck("Prefab/不同类别1")
                    .component<engine::BoxCollider>()
                    .component<engine::Image>(0)
                    .passed();
  if (!pictures || !scattered || !button || !contentRoot || !contentbtnRoot) return;

  const int m = modes::drawBetween(1, 2);
  std::array<int, kPictures> chosen{};
  for (int accepted = 0; accepted < kPictures;) {
    const int index = modes::drawBetween(0, static_cast<int>(pictures->size()) - 1);
    // Searches only the accepted part: the unused slots hold 0 and would wrongly rule out picture
    // 0. A repeat is drawn again, so the loop needs at least three pictures to end.
    if (std::find(chosen.begin(), chosen.begin() + accepted, index) != chosen.begin() + accepted) {
      continue;
    }
    chosen[static_cast<std::size_t>(accepted++)] = index;
  }
  auto picture = [&](int idx) { return (*pictures)[static_cast<std::size_t>(chosen[idx])]; };
  const int onceMore = modes::drawBetween(0, kPictures - 1);

  engine::Transform* countHolder = jsText ? jsText->transform().child(1) : nullptr;
  // A missing label is only logged; the board is still built.
  if (auto* count =
          countHolder ? countHolder->gameObject().getComponent<engine::Text>() : nullptr) {
    count->setText(std::to_string(m));
  } else {
    engine::log::error("Game_SM: jsText has no child 1 with a Text to show the count");
  }

  for (int idx = kPictures - 1; idx >= 0; --idx) {
    // With m = 2 and onceMore = 1 the pictures appear 2, 3 and 2 times, seven copies in all.
    const int count = idx == onceMore ? m + 1 : m;
    for (int i = 0; i < count; ++i) {
      engine::GameObject& clone =
          engine().scene().instantiate(*scattered, contentRoot.get(), false);
      modes::showPicture(&clone.transform(), picture(idx));
      // A random place among the siblings mixes the copies, which are otherwise created grouped by
      // picture.
      clone.transform().setSiblingIndex(modes::drawBetween(0, 9));
    }
  }
  for (int idx = 0; idx < kPictures; ++idx) {
    engine::GameObject& clone = engine().scene().instantiate(*button, contentbtnRoot.get(), false);
    modes::showPicture(clone.transform().child(0), picture(idx));
    clone.setTag(idx == onceMore ? "Right" : "Wrong");
  }
}

void Game_SM::ClearOldLevel() {
  modes::destroyChildren(contentRoot.get());
  modes::destroyChildren(contentbtnRoot.get());
}
