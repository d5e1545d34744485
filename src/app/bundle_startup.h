#pragma once
// At start, before the scene's objects come alive, the player opens the asset bundles the first
// screen needs: the manifest and every shipped bundle but the levels' (the game opens those in
// the background ahead of need). It checks every bundle file the manifest and the asset config
// name, and says in one warning which are missing or damaged and what will not be there; the
// levels of a missing bundle are skipped from then on.

#include "engine/engine.h"
#include "engine/routine.h"

namespace app {

// Starts that work (a routine on the bundle manager); the handle runs until it is done.
engine::RoutineHandle startLoadingBundles();

// Starts it and runs frames of no game time until it is done: the URL loader answers at the
// end of a frame, on the desktop from the files, in a browser from its downloads.
void openBundlesBeforeTheScene(engine::Engine& engine);

}  // namespace app
