#pragma once
// Game::ISoundPlayer: a sound that its caller keeps: played, stopped and finally released.
// It holds one pooled audio source from creation to Release(); the sound manager's switches
// do not apply to it. After Release() the player must not be used.

#include "engine/assets.h"

#include <memory>
#include <string>
#include <string_view>

namespace Game {

class ISoundPlayer {
 public:
  virtual ~ISoundPlayer() = default;

  virtual const std::string& Name() const = 0;
  virtual bool IsPlaying() const = 0;
  virtual bool Is2D() const = 0;
  virtual void setIs2D(bool is2D) = 0;
  virtual float Volume() const = 0;
  virtual void setVolume(float volume) = 0;
  virtual bool Loop() const = 0;
  virtual void setLoop(bool loop) = 0;
  // Starts the clip from its beginning; null does nothing.
  virtual void Play(std::shared_ptr<const engine::AudioClip> clip) = 0;
  // Plays the sound manager's clip of that name; a name without a clip does nothing.
  virtual void Play(std::string_view soundName) = 0;
  virtual void Stop() = 0;
  // Gives the source back to the pool.
  virtual void Release() = 0;
};

}  // namespace Game
