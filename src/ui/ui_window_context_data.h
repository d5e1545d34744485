#pragma once
// The bag of data handed to a window's show and hide hooks: a name, one main value, named
// values and named callbacks, with the rules of Game::BaseContextData (both maps made on the
// first store, bad keys and empty callbacks ignored, absent entries read as nothing).

#include "core/base_context_data.h"

namespace Game::UI {

class UIWindowContextData : public Game::BaseContextData {
 public:
  using BaseContextData::BaseContextData;
};

}  // namespace Game::UI
