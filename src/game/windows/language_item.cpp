/*
 * Describes preInitCount to the engine as a field, by name.
 */
#include "game/windows/language_item.h"

#include "engine/type_builder.h"

ENGINE_DESCRIBE(LanguageItem) {
  t.field("preInitCount", &LanguageItem::preInitCount);
}
