#pragma once
// Whole-file text for tests that check exact bytes, and a scoped events file.

#include "sdk/analytics/analytics.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

inline std::string fileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

inline void writeFile(const std::filesystem::path& file, std::string_view text) {
  std::ofstream(file, std::ios::binary) << text;
}

// Sends analytics events to `file` while alive, then back to the default.
class EventsFileForTest {
 public:
  explicit EventsFileForTest(const std::filesystem::path& file) {
    sdk::analytics::setEventsFile(file);
  }
  ~EventsFileForTest() { sdk::analytics::setEventsFile({}); }
  EventsFileForTest(const EventsFileForTest&) = delete;
  EventsFileForTest& operator=(const EventsFileForTest&) = delete;
};
