#pragma once
// At start the player opens the asset bundles that ship with the game and checks the shipped
// bundle files against the manifest, so that a broken package shows in the log.

#include "engine/routine.h"

namespace app {

// Starts opening every shipped bundle (the asset-bundle manager's routine, on the manager).
// Afterwards every file of the manifest's bundles that is missing or cannot be opened, and a
// missing manifest, gets one warning naming it (a damaged bundle the engine has named when it
// refused it). The handle runs until all that is done.
engine::RoutineHandle startLoadingBundles();

}  // namespace app
