/*
 * Maps each window type to its enumerator's spelling; with no default label, a value cast from
 * some other number, such as 150, leaves the switch and yields an empty string.
 */
#include "ui/ui_window_types.h"

namespace Game::UI {

std::string windowTypeName(UIWindowType type) {
  switch (type) {
    case UIWindowType::Bottom:
      return "Bottom";
    case UIWindowType::Fixed:
      return "Fixed";
    case UIWindowType::Normal:
      return "Normal";
    case UIWindowType::Normal2:
      return "Normal2";
    case UIWindowType::Popup:
      return "Popup";
    case UIWindowType::Popup2:
      return "Popup2";
    case UIWindowType::Top:
      return "Top";
    case UIWindowType::Top2:
      return "Top2";
  }
  return {};
}

}  // namespace Game::UI
