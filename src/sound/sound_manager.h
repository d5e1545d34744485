#pragma once
// Game::SoundManager: the framework's sound facility, one per scene (a StageSingleton that
// survives scene loads).
//
// Music: one background track on the "[_BGM]" source, played plainly or with a fade-in,
// fade-out or cross-fade. Fades are routines on the manager clocked by game time: each frame
// moves the level on by the frame's delta over the fade time, and the mixer ramps every block
// to that level, so fades are smooth. One fade runs at a time; starting another stops it
// without its callback.
//
// Effects: 2D or 3D (at a world position), through the source pool on "[_SOUND]". A clip is
// played at most once per frame however often it is asked for: requests are noted in a list
// that lives one frame, and the play mode decides when they start (at once, in the manager's
// per-frame step, or after the frame's updates). The effects switch (EnableSound /
// DisableSound) silences them without refusing them; the stored sound-off flag ("UI_SoundOff"
// in stored settings, 1 = off) refuses 2D effects and survives restarts. 3D effects and
// sound players do not consult it.
//
// Clips are found by sound name: those under SoundDefine::soundsPaths are loaded when the
// manager starts, any other is loaded on first use from "Sounds/" + name, from a bundle when
// the asset config names one and from the resource store otherwise. A name without a clip
// makes every operation return false or do nothing, without a log line.

#include "core/stage_singleton.h"
#include "engine/assets.h"
#include "engine/audio/audio_source.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"
#include "sound/i_sound_player.h"
#include "sound/sound_source.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

class SoundManager : public StageSingleton<SoundManager> {
  ENGINE_COMPONENT(SoundManager)

 public:
  using Clip = std::shared_ptr<const engine::AudioClip>;

  enum class PlayMode : std::int32_t { Immediate = 0, Update = 1, AfterUpdate = 2 };

  // One effect request of the current frame.
  struct SoundPlayInfo {
    std::string soundName;
    Clip clip;
    bool is3D;
    engine::Vec3 position;
    float volume;
    PlayMode playMode;
  };

  SoundManager();
  ~SoundManager() override;

  // Set-up and switches.
  void InitAudioSource();
  void LoadSounds();
  void CloseSound();
  void OpenSound();
  void EnableBGM();
  void DisableBGM();
  void EnableSound();
  void DisableSound();
  // Raised with the new state, on a real change only.
  engine::Event<bool> onBGMEnableChanged;
  engine::Event<bool> onSoundEnableChanged;

  bool soundOff() const { return m_SoundOff; }
  void setSoundOff(bool off) { m_SoundOff = off; }
  bool isBGMOn() const { return m_IsBGMOn; }
  bool isSoundOn() const { return m_IsSoundOn; }
  PlayMode playMode() const { return m_PlayMode; }
  void setPlayMode(PlayMode mode) { m_PlayMode = mode; }

  // Clips.
  Clip GetAudioClip(std::string_view soundName);
  Clip LoadAudioClip(std::string_view soundName);

  // Music. Volumes from 0 to 1, times in seconds.
  bool PlayBGM(std::string_view soundName, float volume = 1);
  bool PlayBGM(Clip clip, float volume = 1);
  void StopBGM(bool clearCurrentClip);
  void SetBGMVolume(float volume);
  bool IsBGMPlaying() const;
  bool IsBGMPlayingWith(std::string_view soundName);
  bool IsBGMPlayingWith(const Clip& clip) const;
  bool PlayBGMFadeIn(std::string_view soundName, float fadeInTime, float volume = 1,
                     std::function<void()> onFinish = {});
  bool PlayBGMFadeIn(Clip clip, float fadeInTime, float volume = 1,
                     std::function<void()> onFinish = {});
  void StopBGMFadeOut(float fadeOutTime, std::function<void()> onFinish = {});
  void CrossFadeBGM(std::string_view soundName, float fadeOutTime, float fadeInTime,
                    float volume = 1);
  void CrossFadeBGM(Clip clip, float fadeOutTime, float fadeInTime, float volume = 1);
  void CheckFadeCoroutineAndStop();

  // Effects.
  bool PlaySound2D(std::string_view soundName, float volume = 1);
  bool PlaySound2D(Clip clip, float volume = 1);
  bool PlaySound3D(std::string_view soundName, engine::Vec3 atPosition, float volume = 1);
  bool PlaySound3D(Clip clip, engine::Vec3 atPosition, float volume = 1);
  bool IsSoundPlaying(std::string_view soundName) const;
  void StopAllSound();
  void StopSound(const Clip& clip);
  void StopSound(std::string_view clipName);

  // Sound players: sources lent to their callers until released.
  std::shared_ptr<ISoundPlayer> CreateSoundPlayer();
  std::shared_ptr<ISoundPlayer> CreateSoundPlayer(std::string name);
  void StopAndReleaseSoundPlayer(std::string_view name);

  // What the manager is built of, for code and tests that look inside.
  engine::AudioSource* bgmSource() const { return m_BGM.get(); }
  Sound::SoundSource* soundSource() const { return m_SoundSource.get(); }
  const std::vector<SoundPlayInfo>& playList() const { return m_SoundPlayList; }
  bool isFading() const { return m_CurrentBGMFadeCoroutine.running(); }

 protected:
  void OnInit() override;
  void onUpdate() override;
  void onLateUpdate() override;

 private:
  engine::Routine _PlayBGMFadeIn(Clip clip, float fadeInTime, float volume,
                                 std::function<void()> onFinish);
  engine::Routine _StopBGMFadeOut(float fadeOutTime, std::function<void()> onFinish);
  bool _PlaySound(Clip clip, bool is3D, engine::Vec3 atPosition, float volume, PlayMode playMode);
  void _PlaySoundImmediate(const SoundPlayInfo& info);
  void _UpdateSound();
  // Starts a fade routine and keeps its handle.
  void startFade(engine::Routine routine);
  // Finds an active object of that name or makes one, under the manager.
  engine::GameObject& ownObject(const char* name);
  // The scene file's "m_PlayMode": 0, 1 or 2.
  int playModeIndex() const { return static_cast<int>(m_PlayMode); }
  void setPlayModeIndex(int mode);

  std::map<std::string, Clip, std::less<>> m_AudioClipsDic;
  engine::Ref<engine::AudioSource> m_BGM;
  engine::Ref<engine::GameObject> m_SoundRoot;
  std::unique_ptr<Sound::SoundSource> m_SoundSource;
  std::vector<SoundPlayInfo> m_SoundPlayList;
  PlayMode m_PlayMode = PlayMode::Immediate;
  bool m_IsBGMOn = true;
  bool m_IsSoundOn = true;
  engine::RoutineHandle m_CurrentBGMFadeCoroutine;
  bool m_SoundOff = false;
};

}  // namespace Game
