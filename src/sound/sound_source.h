#pragma once
// Game::Sound::SoundSource: the pool of audio sources that sound effects play on, each on a
// scene object of its own ("sound_0", "sound_1", ...) under one root. Fire-and-forget effects
// (2D, or 3D at a world position) hold a source until the first per-frame pass after they
// have finished; sound players borrow one until they are released. Sources are made when
// none is idle and never destroyed, so the pool settles at the most sources ever in use at
// once. Main thread only.
//
// A source lent to a player stays with it until Release(): the per-frame pass leaves it
// alone (a player that is not playing keeps its source), and StopAll() and StopClipAll()
// stop what it plays but do not take it back. So no source is ever in both lists, or handed
// to two users at once.

#include "engine/assets.h"
#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "sound/i_sound_player.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Game::Sound {

class SoundSource {
 public:
  class SoundPlayer;

  struct AudioSourceInfo {
    std::shared_ptr<const engine::AudioClip> clip;
    engine::Ref<engine::AudioSource> source;
    engine::Ref<engine::GameObject> go;
    // The player the source is lent to, or nullptr.
    SoundPlayer* player = nullptr;
  };
  using InfoPtr = std::shared_ptr<AudioSourceInfo>;

  class SoundPlayer final : public ISoundPlayer {
   public:
    SoundPlayer(InfoPtr info, SoundSource* pool, std::string name);

    const std::string& Name() const override { return name; }
    bool IsPlaying() const override;
    bool Is2D() const override;
    void setIs2D(bool is2D) override;
    float Volume() const override;
    void setVolume(float volume) override;
    bool Loop() const override;
    void setLoop(bool loop) override;
    void Play(std::shared_ptr<const engine::AudioClip> clip) override;
    void Play(std::string_view soundName) override;
    void Stop() override;
    void Release() override;

   private:
    friend class SoundSource;
    engine::AudioSource* source() const;
    // The pool is going away: the player holds nothing from now on.
    void forget();

    InfoPtr audioSourceInfo;
    SoundSource* soundSource;
    std::string name;
  };

  SoundSource() = default;
  // Players still held by their callers hold nothing afterwards.
  ~SoundSource();
  SoundSource(const SoundSource&) = delete;
  SoundSource& operator=(const SoundSource&) = delete;

  // Makes `preInitSourceCount` idle sources under `root`; `maxCount` <= 0 means no limit.
  void Init(engine::Transform* root, int preInitSourceCount, int maxCount);
  // Every frame: effects that have finished give their sources back.
  void OnUpdate();

  InfoPtr CreateAudioSource();
  InfoPtr PopIdleSource();
  void PushSource(const InfoPtr& sourceInfo);

  bool PlayClip2D(std::shared_ptr<const engine::AudioClip> clip, float volume);
  bool PlayClip3D(std::shared_ptr<const engine::AudioClip> clip, engine::Vec3 atPosition,
                  float volume);
  void StopClipAll(const std::shared_ptr<const engine::AudioClip>& clip);
  void StopClipAll(std::string_view clipName);
  void StopAll();
  bool IsPlaying() const { return !m_AudioSourceUsingList.empty(); }
  bool IsSoundPlaying(std::string_view soundName) const;

  std::shared_ptr<ISoundPlayer> CreateSoundPlayer(std::string name);
  void StopAndReleaseSoundPlayer(std::string_view name);
  void RemoveSoundPlayer(const ISoundPlayer* player);

  // Idle and in use together: every source made so far.
  int SourceCount() const {
    return static_cast<int>(m_AudioSourceIdleList.size() + m_AudioSourceUsingList.size());
  }
  const std::vector<InfoPtr>& idleSources() const { return m_AudioSourceIdleList; }
  const std::vector<InfoPtr>& usedSources() const { return m_AudioSourceUsingList; }
  const std::vector<std::shared_ptr<SoundPlayer>>& players() const { return m_SoundPlayerList; }

 private:
  static void Reset(AudioSourceInfo& info);
  // Stops and resets the in-use source at `index` and moves it to the idle list; a source lent
  // to a player is only stopped.
  void takeBack(std::size_t index);
  engine::Scene& scene() const;

  std::vector<InfoPtr> m_AudioSourceIdleList;
  std::vector<InfoPtr> m_AudioSourceUsingList;
  std::vector<std::shared_ptr<SoundPlayer>> m_SoundPlayerList;
  engine::Ref<engine::Transform> m_Root;
  int m_MaxCount = 0;
};

}  // namespace Game::Sound
