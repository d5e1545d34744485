#include "backends/backend_attachment.h"

#include "engine/audio/audio_mixer.h"
#include "engine/engine.h"
#include "engine/resources.h"

#include <utility>

namespace engine {

BackendAttachment::BackendAttachment(Engine& engine, Backend& backend,
                                     std::function<void(Input&)> moreInput)
    : engine_(engine), backend_(backend) {
  engine_.setInputSource([this, moreInput = std::move(moreInput)](Input& input) {
    if (soundPending_) connectSoundWhenReady();
    quit_ = !backend_.pumpEvents(input);
    engine_.setApplicationPaused(backend_.inBackground(), PauseReason::Background);
    if (moreInput) moreInput(input);
  });
  // A backend that shows nothing is spared the frame's draw list.
  if (backend_.showsFrames()) {
    DrawList firstFrame = engine_.drawList();
    firstFrame.comingTextures = engine_.resources().takeComingTextures();
    backend_.prepare(firstFrame);
    engine_.setPresenter([this](const DrawList& frame) { backend_.present(frame); });
  }
  if (backend_.audioSinkReady()) {
    engine_.audio().setSink(backend_.audioSink());
    soundPending_ = false;
  }
}

void BackendAttachment::connectSoundWhenReady() {
  if (!backend_.audioSinkReady()) return;
  soundPending_ = false;
  // A sink set meanwhile (a recording passing sound on to the device) keeps the sound.
  if (!engine_.audio().sink()) engine_.audio().setSink(backend_.audioSink());
}

BackendAttachment::~BackendAttachment() {
  engine_.setInputSource(nullptr);
  engine_.setPresenter(nullptr);
  engine_.audio().setSink(nullptr);
}

}  // namespace engine
