#pragma once
// The clocks of a run: in a timed run the run clock and the picture clock count down while a
// picture is in play (the picture clock's last three seconds show as a 3-2-1 mark, the run
// clock as a fill bar); in single-picture play an elapsed-time clock counts up.

#include "engine/component.h"
#include "engine/ui/graphic.h"

class Timer : public engine::Component {
  ENGINE_COMPONENT(Timer)

 public:
  static inline engine::Ref<Timer> instance;
  float biger_Time = 0;  // run time left; can fall below zero
  float small_Time = 0;  // picture time left
  float ct_time = 0;     // elapsed seconds of single-picture play
  engine::Ref<engine::Image> small_Djs;
  engine::Ref<engine::Image> biger_Djs;

  void LoseTime();
  void Djs();

 protected:
  void onCreate() override;
  void onUpdate() override { LoseTime(); }
};
