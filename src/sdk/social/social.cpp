/*
 * Keeps one initialised flag per running engine and lets app activation through to analytics only
 * once that flag is set.
 */
#include "sdk/social/social.h"

#include "engine/log.h"
#include "sdk/analytics/analytics.h"
#include "sdk/per_engine.h"

namespace sdk::social {

namespace {

struct Session {
  explicit Session(engine::Engine&) {}
  bool initialized = false;
};

Session& session() {
  // The holder is static, but the flag belongs to the engine, so a new engine starts
  // uninitialised.
  static PerEngine<Session> sessions;
  return sessions.get();
}

}  // namespace

bool isInitialized() {
  return session().initialized;
}

void initialize() {
  session().initialized = true;
}

void activateApp() {
  if (!session().initialized) {
    engine::log::error("social: app activation before the SDK was initialised was not logged");
    return;
  }
  engine::log::info("social: app activation");
  analytics::logEvent("app_activation");
}

}  // namespace sdk::social
