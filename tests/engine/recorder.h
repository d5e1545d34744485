#pragma once
// Small components for engine tests: one records every hook it receives, one holds
// references for clone and scene-file tests.

#include "engine/component.h"
#include "engine/game_object.h"

#include <string>
#include <vector>

namespace enginetest {

// Hooks are appended as "<label>.<hook>" to one shared journal.
std::vector<std::string>& journal();

class Recorder : public engine::Component {
  ENGINE_COMPONENT(Recorder)

 public:
  std::string label = "r";
  int calls = 0;
  bool throwInUpdate = false;

  void Ping() { journal().push_back(label + ".Ping"); }
  void PingWith(int v) { journal().push_back(label + ".Ping" + std::to_string(v)); }
  // Schedules Ping at 0 seconds and notes whether it ran before returning.
  void ScheduleNow() {
    invoke("Ping", 0);
    journal().push_back(label + ".scheduled");
  }

 protected:
  void onCreate() override { note("create"); }
  void onEnable() override { note("enable"); }
  void onDisable() override { note("disable"); }
  void onStart() override { note("start"); }
  void onFixedStep() override { note("fixed"); }
  void onUpdate() override {
    note("update");
    if (throwInUpdate) throw std::runtime_error("boom");
  }
  void onLateUpdate() override { note("late"); }
  void onGui() override { note("gui"); }
  void onApplicationPause(bool paused) override { note(paused ? "pause" : "resume"); }
  void onDestroy() override { note("destroy"); }

 private:
  void note(const char* hook) { journal().push_back(label + "." + hook); }
};

class Holder : public engine::Component {
  ENGINE_COMPONENT(Holder)

 public:
  engine::Ref<engine::GameObject> target;
  engine::Ref<Recorder> recorder;
  engine::Ref<engine::Transform> place;
  std::vector<engine::Ref<engine::GameObject>> list;
  int number = 0;
  float speed = 0;
  std::string text;
};

// Registers the test types with the scene-file reader.
void registerTestTypes();

}  // namespace enginetest
