/*
 * Turns moments of play into named analytics events, each passed with a small dictionary to
 * Dadian::SendEvent. The run-end event gets its numbers from the functions given to setRunFacts,
 * called when the event is sent.
 */
#include "ads/dadian_script.h"

#include "ads/dadian.h"
#include "engine/type_builder.h"

ENGINE_DESCRIBE(DadianScript) {}

void DadianScript::onCreate() {
  // A component created later takes the place of the earlier one.
  instance = this;
}

void DadianScript::MD_LevelFinish(bool winorlose) {
  // Calling an empty std::function throws, so each one is tested before the call.
  const std::int32_t level = runFacts_.level ? runFacts_.level() : 0;
  const std::int32_t miss = runFacts_.wrongAnswers ? runFacts_.wrongAnswers() : 0;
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
