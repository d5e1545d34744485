#pragma once
// The social SDK stand-in: initialisation and app-activation logging. Its state lives with the
// running engine (see per_engine.h).

namespace sdk::social {

bool isInitialized();

// Initialises the SDK at once; it takes no callbacks. Calling it again changes nothing.
void initialize();

// Logs that the app was activated: an information line in the engine log and the event
// "app_activation" (no parameters) in the analytics events file. Before initialisation it is an
// error line and nothing is logged.
void activateApp();

}  // namespace sdk::social
