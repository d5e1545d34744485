/*
 * Registers the two pointer-blocking settings under their names, and holds no hit-testing code
 * itself.
 */
#include "engine/ui/graphic_raycaster.h"

#include "engine/type_builder.h"

namespace engine {

ENGINE_DESCRIBE(GraphicRaycaster) {
  t.field("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics);
  t.field("blockingObjects", &GraphicRaycaster::blockingObjects);
}

}  // namespace engine
