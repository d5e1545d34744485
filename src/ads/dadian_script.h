#pragma once
// The game's analytics events: run end, taps, advert requests.

#include "engine/component.h"

#include <cstdint>
#include <functional>
#include <string>

class DadianScript : public engine::Component {
  ENGINE_COMPONENT(DadianScript)

 public:
  static inline engine::Ref<DadianScript> instance;

  // What the run-end event reports that only the game knows: the saved level and the wrong
  // answers of the run. The game hands them over when its run starts; unset, both read 0.
  struct RunFacts {
    std::function<std::int32_t()> level;
    std::function<std::int32_t()> wrongAnswers;
  };
  static void setRunFacts(RunFacts facts) { runFacts_ = std::move(facts); }

  void MD_LevelFinish(bool winorlose);
  void MD_JL(const std::string& jl);
  void MD_CP(const std::string& cp);
  void MD_ClickCount(int count);
  void MD_SmallLevel(bool rightorwrong, bool timeover);

 protected:
  void onCreate() override;

 private:
  static inline RunFacts runFacts_;
};
