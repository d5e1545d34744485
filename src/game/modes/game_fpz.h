#pragma once
// Card-flip matching: pairs of face-down cards; two turned up that match stay and vanish, two
// that differ turn back; a finished board counts one solved picture.

#include "engine/component.h"
#include "engine/game_object.h"
#include "game/modes/card_shuffle.h"

#include <vector>

class Game_Fpz : public engine::Component {
  ENGINE_COMPONENT(Game_Fpz)

 public:
  static inline engine::Ref<Game_Fpz> instance;
  float coverCount = 0;

  void LoadLevels(int width, int height);
  // Reorders the list in place with a generator seeded from the clock; the last position is
  // never drawn as a partner.
  template <typename T>
  std::vector<T>& Shuffle(std::vector<T>& list);
  void CheckIsOver();
  void Click_Right();
  void ClearOldLevel();

 protected:
  void onCreate() override;
  void onStart() override;

 private:
  engine::Ref<engine::Transform> contentRoot;
  // Pairs of the board built last; the board counts as solved when all are matched.
  int boardPairs = 0;
};

template <typename T>
std::vector<T>& Game_Fpz::Shuffle(std::vector<T>& list) {
  return modes::shuffleCards(list);
}

// The second version: pairs and one single card, one answer button per picture; tap the
// button of the picture without a twin.
class Fpz_Version2 : public engine::Component {
  ENGINE_COMPONENT(Fpz_Version2)

 public:
  static inline engine::Ref<Fpz_Version2> instance;

  void LoadLevels(int width, int height);
  void CheckIsOver();
  void ClearOldLevel();

 protected:
  void onCreate() override;
  void onStart() override;

 private:
  engine::Ref<engine::Transform> contentRoot;
  engine::Ref<engine::Transform> contentRootbtn;
};
