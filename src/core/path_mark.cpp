/*
 * Registers the path's colour, space flag and points as named fields.
 */
#include "core/path_mark.h"

#include "engine/type_builder.h"

namespace Game {

ENGINE_DESCRIBE(PathMark) {
  t.field("pathColor", &PathMark::pathColor);
  t.field("isLocal", &PathMark::isLocal);
  t.field("nodesList", &PathMark::nodesList);
}

}  // namespace Game
