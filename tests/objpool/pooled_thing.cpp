/*
 * Ties the component's three pool counts to the field names that templates use, and holds the one
 * journal all instances write to.
 */
#include "pooled_thing.h"

#include "engine/type_builder.h"

namespace pooltest {

ENGINE_DESCRIBE(PooledThing) {
  t.field("preInit", &PooledThing::preInit);
  t.field("increase", &PooledThing::increase);
  t.field("maxCount", &PooledThing::maxCount);
}

std::vector<std::string>& journal() {
  static std::vector<std::string> entries;
  return entries;
}

void registerPoolTestTypes() {
  engine::types().add<PooledThing>();
}

}  // namespace pooltest
