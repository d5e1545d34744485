#pragma once
// One frame of the engine, in order. Engine::frame() runs exactly these steps.
//
//  0. Pause:       when the application's pause state (Engine::setApplicationPaused) differs
//                  from the one components last heard, onApplicationPause() of every enabled
//                  component on an active object, in creation order.
//  1. Time:        the frame's delta is taken; frameCount grows by one. A paused frame takes
//                  no game time and skips steps 3 to 6, the onLateUpdate() of step 7, the audio
//                  mixer and the end-of-frame routines of step 10. Asynchronous
//                  resource requests made before this frame load their assets (progress 0.9).
//  2. Input:       the backend's events become this frame's input state; systems of the
//                  grid layouts are applied and the UI event system sends pointer events;
//                  then systems of the Input stage run.
//  3. Start:       onStart() of every enabled component on an active object that has not
//                  started yet, in creation order.
//  4. Fixed steps: as many fixed-rate steps as the elapsed game time holds (at most 8 per
//                  frame); each runs onFixedStep() in creation order, then resumes routines
//                  waiting for a fixed step. deltaTime() reads the fixed step meanwhile.
//  5. Update:      onUpdate() in creation order.
//  6. Delayed calls and routines: due delayed calls (scheduled before this step began) in
//                  order of due time, then of scheduling; then routines waiting for the next
//                  frame, for seconds, for real seconds or for a finished request, in the
//                  order they were started; then tweens move their transforms to this
//                  frame's game time.
//  7. Late update: onLateUpdate() in creation order; systems of the LateUpdate stage run;
//                  then the audio mixer advances every source by the unscaled delta (a clip
//                  that reaches its end stops playing here) and hands the mix to the sink.
//  8. GUI pass:    onGui() in creation order; the labels they draw (gui.h) replace the
//                  last frame's.
//  9. Render:      systems of the Render stage run; then layouts are applied again and the
//                  canvases' draw list, with the GUI pass's labels on top, goes to the
//                  presenter (the backend draws it).
// 10. End of frame: routines waiting for the end of the frame resume; objects and components
//                  destroyed during the frame get onDisable() (when enabled) and onDestroy()
//                  and are removed (a big tree's memory is freed over the next frames,
//                  Scene::releaseBudget objects a frame); copies prepared ahead (Scene::prepare)
//                  are built on by at most Scene::preparationBudget pieces; scene loads asked for
//                  during the frame replace the scene (objects not marked persistent are
//                  destroyed with their hooks, then the new scene's objects come alive;
//                  see scene_loader.h);
//                  the resource requests loaded in step 1 are done, and URL requests made
//                  so far are read and done (so a routine waiting for either resumes in the
//                  next frame).
//
// Creation: a component comes alive (onCreate(), then onEnable() when enabled) when it is
// added to an active object, when its object becomes active for the first time, or — for
// objects of a scene file or a clone — once the whole hierarchy exists, in hierarchy order.
// Deactivating an object calls onDisable() on its enabled components and stops the routines
// they host; delayed calls survive deactivation and are cancelled only by destruction.
// An exception escaping a hook, a delayed call or a routine step is logged as an error naming
// the component's type, and the frame goes on.
