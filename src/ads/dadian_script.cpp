#include "ads/dadian_script.h"

#include "ads/dadian.h"
#include "engine/type_builder.h"
#include "game/flow/game_manager.h"
#include "game/flow/save.h"

ENGINE_DESCRIBE(DadianScript) {}

void DadianScript::onCreate() {
  instance = this;
}

void DadianScript::MD_LevelFinish(bool winorlose) {
  std::int32_t level = Save::instance ? Save::instance->level : 0;
  std::int32_t miss = GameManager::instance ? GameManager::instance->wrongcount : 0;
  Dadian::SendEvent("s_level_finish",
                    DadianDictionary{{"level", level}, {"success", winorlose}, {"miss", miss}});
}

void DadianScript::MD_JL(const std::string& jl) {
  Dadian::SendEvent(jl, DadianDictionary{{"type", std::int32_t{0}}});
}

void DadianScript::MD_CP(const std::string& cp) {
  Dadian::SendEvent(cp, DadianDictionary{{"type", std::int32_t{0}}});
}

void DadianScript::MD_ClickCount(int count) {
  Dadian::SendEvent("s_clickCount", DadianDictionary{{"clickCount", std::int32_t{count}}});
}

void DadianScript::MD_SmallLevel(bool rightorwrong, bool timeover) {
  // Every answer and time-out of a picture, so play can be studied picture by picture.
  Dadian::SendEvent("s_small_level", DadianDictionary{{"unit_rightorwrong", rightorwrong},
                                                      {"unit_timeout", timeover}});
}
