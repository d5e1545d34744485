#pragma once
// Originals to copies while a hierarchy is cloned, so references inside the hierarchy are
// remapped into the copy and references outside it are kept.

#include "engine/field_codec.h"

#include <unordered_map>

namespace engine {

class CloneMap : public CloneContext {
 public:
  void add(const Object* original, Object* copy) { map_[original] = copy; }
  Object* remap(Object* original) const override {
    auto it = map_.find(original);
    return it == map_.end() ? original : it->second;
  }

 private:
  std::unordered_map<const Object*, Object*> map_;
};

}  // namespace engine
