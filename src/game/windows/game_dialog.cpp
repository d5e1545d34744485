/*
 * Gives windows their shared opening and closing motion, and turns a click on an object into a
 * sound followed by OnButton with that object's name. Both animations scale only the "Panel" child
 * and hand onComplete on to ScaleTo.
 */
#include "game/windows/game_dialog.h"

#include "engine/animation_curve.h"
#include "engine/ui/graphic.h"
#include "game/windows/window_sounds.h"
#include "ui/core/ui_tools.h"

namespace {

constexpr float kPopIn = 0.2f, kPopOut = 0.12f;
constexpr engine::Vec3 kSmall{0.85f, 0.85f, 1};
constexpr engine::Vec3 kFull{1, 1, 1};

// Rises past full size and settles back: a soft bounce.
engine::AnimationCurve popCurve() {
  // At 70% of the time the curve stands at 1.06, which between 0.85 and 1 means a scale of about
  // 1.009 before it settles at 1.
  return engine::AnimationCurve({{0, 0, 0, 2.6f}, {0.7f, 1.06f, 0, 0}, {1, 1, 0, 0}});
}

}  // namespace

engine::Transform* GameDialog::panel() {
  return Game::UI::Core::UITools::FindDeepChild(&gameObject(), "Panel");
}

engine::Text* GameDialog::textOf(const std::string& childName) {
  return Game::UI::Core::UITools::FindDeepChild<engine::Text>(&gameObject(), childName);
}

void GameDialog::EnterAnimation(const Game::UI::WindowData&, std::function<void()> onComplete) {
  PlayWindowSound(WindowSound::Open);
  ScaleTo(panel(), kSmall, kFull, kPopIn, std::move(onComplete), popCurve());
}

void GameDialog::ExitAnimation(const Game::UI::WindowData&, std::function<void()> onComplete) {
  PlayWindowSound(WindowSound::Close);
  ScaleTo(panel(), kFull, kSmall, kPopOut, std::move(onComplete));
}

void GameDialog::OnClickCollider(engine::GameObject* clicked) {
  if (!clicked) return;
  // Sounds before the name is looked at, so names that OnButton ignores are heard too.
  PlayWindowSound(WindowSound::Button);
  OnButton(clicked->name());
}
