#pragma once
// Sections of the description of what is on screen (the player's --dump-screen) that parts
// of the program above the engine fill in, so the player can report them without knowing
// them: the window manager registers its open windows, say. Each section is a top-level key
// of the description whose value is produced when the description is made.

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <string>

namespace engine {

class ScreenReport {
 public:
  using Section = std::function<nlohmann::json()>;

  // Registers (or replaces) the producer of a key; an empty producer removes the key.
  void setSection(const std::string& key, Section produce);
  // Every registered section's value, by key.
  std::map<std::string, nlohmann::json> sections() const;

 private:
  std::map<std::string, Section> sections_;
};

}  // namespace engine
