#pragma once
// The game's analytics events: run end, taps, advert requests.

#include "engine/component.h"

#include <string>

class DadianScript : public engine::Component {
  ENGINE_COMPONENT(DadianScript)

 public:
  static inline engine::Ref<DadianScript> instance;

  void MD_LevelFinish(bool winorlose);
  void MD_JL(const std::string& jl);
  void MD_CP(const std::string& cp);
  void MD_ClickCount(int count);
  void MD_SmallLevel(bool rightorwrong, bool timeover);

 protected:
  void onCreate() override;
};
