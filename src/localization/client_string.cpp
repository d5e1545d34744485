/*
 * Holds a fixed dictionary in a function-local static; std::less<> permits lookups by string view.
 */
#include "localization/client_string.h"

const std::map<std::string, std::string, std::less<>>& ClientString::LocalizationDict() {
  static const std::map<std::string, std::string, std::less<>> dict = {
      {"Help", "帮助"},
      {"Like", "点赞"},
  };
  return dict;
}
