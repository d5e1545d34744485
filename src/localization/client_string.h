#pragma once
// ClientString: a small built-in dictionary beside the language store.

#include <map>
#include <string>

struct ClientString {
  // "Help" -> "帮助" and "Like" -> "点赞", built on first use.
  static const std::map<std::string, std::string, std::less<>>& LocalizationDict();
};
