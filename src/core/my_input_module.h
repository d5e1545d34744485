#pragma once
// Game::MyInputModule: the scene's input module, with its own drag rule and a query for the
// object under a touch.
//
// Its drag step differs from the engine's module in two ways: nothing starts without an object
// to drag, and when the drag is of another object than the one pressed (a list dragged from
// one of its buttons), the press stops being a click and forgets the raw pressed object, while
// the pressed object stays set and hears its pointer-up only at the release. A drag of the
// pressed object itself can still end in a click.
//
// The engine has no cursor lock (a phone has no cursor), so the locked-cursor case of the drag
// step never arises.

#include "engine/game_object.h"
#include "engine/ui/pointer_input_module.h"

namespace Game {

class MyInputModule : public engine::PointerInputModule {
  ENGINE_COMPONENT(MyInputModule)

 public:
  // The module the engine created last.
  static inline engine::Ref<MyInputModule> instance;

  // The scene object under touch number `i`; nullptr when fewer than i + 1 touches are down or
  // the touch is over nothing.
  engine::GameObject* GetCurrenObj(int i) const;

  // True when useDragThreshold is off or the press has moved at least `threshold` pixels.
  static bool ShouldStartDrag(engine::Vec2 pressPos, engine::Vec2 currentPos, float threshold,
                              bool useDragThreshold);

  void ProcessDrag(engine::PointerEvent& pointerEvent);

 protected:
  void onCreate() override;
  void processDrag(engine::PointerEvent& pointerEvent) override { ProcessDrag(pointerEvent); }
};

}  // namespace Game
