/*
 * Registers the UI component classes with the type registry, one call per class; a class left out
 * of the list would stay unknown there, even if its header is included here.
 */
#include "engine/ui/ui_types.h"

#include "engine/type_info.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/pointer_input_module.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void registerUiTypes() {
  types().add<RectTransform>();
  types().add<Canvas>();
  types().add<Graphic>();
  types().add<Image>();
  types().add<Text>();
  types().add<Button>();
  types().add<GridLayoutGroup>();
  types().add<GraphicRaycaster>();
  types().add<PointerInputModule>();
}

}  // namespace engine
