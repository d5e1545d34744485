/*
 * Keeps the journal the engine tests share and lists the members of Recorder and Holder by name;
 * registerTestTypes must run before a scene file that names either type is loaded.
 */
#include "recorder.h"

#include "engine/type_builder.h"

namespace enginetest {

// Built on the first call and kept until the process ends, so entries carry over between tests
// unless cleared.
std::vector<std::string>& journal() {
  static std::vector<std::string> j;
  return j;
}

ENGINE_DESCRIBE(Recorder) {
  t.field("label", &Recorder::label);
  t.method("Ping", &Recorder::Ping);
  t.method("PingWith", &Recorder::PingWith);
  t.method("ScheduleNow", &Recorder::ScheduleNow);
}

ENGINE_DESCRIBE(Holder) {
  t.field("target", &Holder::target);
  t.field("recorder", &Holder::recorder);
  t.field("place", &Holder::place);
  t.field("list", &Holder::list);
  t.field("number", &Holder::number);
  t.field("speed", &Holder::speed);
  t.field("text", &Holder::text);
}

void registerTestTypes() {
  engine::types().add<Recorder>();
  engine::types().add<Holder>();
}

}  // namespace enginetest
