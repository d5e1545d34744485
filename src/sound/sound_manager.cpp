/*
 * Plays background music through one source and effects through a pool. Music calls act on that
 * source directly or start a fade routine, and the kept handle marks the fade in progress; a
 * cross-fade chains a fade-in to the end of a fade-out. Effect calls end in _PlaySound, which
 * notes the clip in a short-lived list, and the play mode decides whether it starts there or in a
 * frame step. OnInit has to come first, as it makes the sources and fills the clip table that name
 * lookups share.
 */
#include "sound/sound_manager.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/settings.h"
#include "engine/type_builder.h"
#include "resources/resource_manager.h"
#include "sound/sound_define.h"

#include <algorithm>
#include <string>

namespace Game {

ENGINE_DESCRIBE(SoundManager) {
  t.property<int>("m_PlayMode", &SoundManager::playModeIndex, &SoundManager::setPlayModeIndex);
}

namespace {

constexpr const char* kSoundOffKey = "UI_SoundOff";

// The last step of a fade usually overshoots; clamping t makes it land on the target, so a fade
// from 0 to 0.5 at t = 1.07 gives 0.5.
float lerp01(float a, float b, float t) {
  return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

SoundManager::SoundManager() = default;
SoundManager::~SoundManager() = default;

// Refuses other numbers because the frame steps handle just these three modes. Under a mode of 3
// no step would play or clear the request list, and a clip once requested would count as already
// requested from then on.
void SoundManager::setPlayModeIndex(int mode) {
  if (mode < 0 || mode > 2) {
    engine::log::warningf("SoundManager: play mode {} is none of 0, 1 and 2; it stays {}", mode,
                          playModeIndex());
    return;
  }
  m_PlayMode = static_cast<PlayMode>(mode);
}

void SoundManager::OnInit() {
  // Cleared so that InitAudioSource looks the music object up afresh instead of keeping an earlier
  // reference.
  m_BGM = nullptr;
  m_SoundRoot = nullptr;
  InitAudioSource();
  LoadSounds();
  gameObject().setPersistent(true);
  // Only a stored 1 turns 2D effects off; a missing key reads as 0, so they start enabled.
  m_SoundOff = engine().settings().getInt(kSoundOffKey, 0) == 1;
}

engine::GameObject& SoundManager::ownObject(const char* name) {
  engine::Scene& scene = *gameObject().scene();
  engine::GameObject* go = scene.find(name);
  if (!go) go = &scene.createObject(name);
  go->transform().setParent(&transform(), false);
  return *go;
}

// Can be called again: a live music source and an existing pool are kept, and objects already in
// the scene under these names are reused.
void SoundManager::InitAudioSource() {
  if (!m_BGM) {
    engine::GameObject& go = ownObject("[_BGM]");
    auto* source = go.getComponent<engine::AudioSource>();
    if (!source) source = &go.addComponent<engine::AudioSource>();
    m_BGM = source;
  }
  m_BGM->playOnCreate = false;
  m_BGM->setSpatialBlend(0);
  if (m_SoundSource) return;
  engine::GameObject& root = ownObject("[_SOUND]");
  m_SoundRoot = &root;
  m_SoundSource = std::make_unique<Sound::SoundSource>();
  m_SoundSource->Init(&root.transform(), 3, -1);
}

void SoundManager::LoadSounds() {
  // Starts from an empty table, so clips that were added by name on first use are dropped too.
  // When two clips share a name, the first one loaded stays.
  m_AudioClipsDic.clear();
  for (std::string_view folder : SoundDefine::soundsPaths) {
    for (auto& clip : engine().resources().loadAll<engine::AudioClip>(folder)) {
      if (m_AudioClipsDic.contains(clip->name())) {
        engine::log::warningf(
            "SoundManager.LoadSounds() : clip is Exist in m_AudioClipsDic, clip.name = {0}",
            clip->name());
        continue;
      }
      m_AudioClipsDic.emplace(clip->name(), std::move(clip));
    }
  }
}

// Looks in the table first, then loads and remembers the clip. A failed load is not remembered, so
// the next request for that name tries again.
SoundManager::Clip SoundManager::GetAudioClip(std::string_view soundName) {
  if (soundName.empty()) return nullptr;
  if (auto it = m_AudioClipsDic.find(soundName); it != m_AudioClipsDic.end()) {
    if (it->second) return it->second;
    m_AudioClipsDic.erase(it);
  }
  Clip clip = LoadAudioClip(soundName);
  if (!clip) return nullptr;
  m_AudioClipsDic.emplace(std::string(soundName), clip);
  return clip;
}

SoundManager::Clip SoundManager::LoadAudioClip(std::string_view soundName) {
  if (SoundDefine::soundsPaths.empty()) return nullptr;
  // Only the first folder is used here: "button" becomes "Sounds/button".
  const std::string path = std::string(SoundDefine::soundsPaths.front()) + std::string(soundName);
  return ResourceManager::Instance()->Load<engine::AudioClip>(path);
}

// Switches.

void SoundManager::CloseSound() {
  engine().settings().setInt(kSoundOffKey, 1);
  m_SoundOff = true;
}

void SoundManager::OpenSound() {
  engine().settings().setInt(kSoundOffKey, 0);
  m_SoundOff = false;
}

void SoundManager::DisableBGM() {
  if (!m_IsBGMOn) return;
  // The clip is kept, so EnableBGM has something to play again.
  StopBGM(false);
  m_IsBGMOn = false;
  onBGMEnableChanged.raise(false);
}

void SoundManager::EnableBGM() {
  if (m_IsBGMOn) return;
  m_IsBGMOn = true;
  // Also starts a track that was chosen while music was off. The switch is already set before the
  // event is raised, so listeners that query isBGMOn() see the new state.
  if (auto* bgm = m_BGM.get(); bgm && bgm->clip) bgm->play();
  onBGMEnableChanged.raise(true);
}

void SoundManager::DisableSound() {
  if (!m_IsSoundOn) return;
  // Effects cut off here do not come back with EnableSound; only later requests are heard.
  if (m_SoundSource) m_SoundSource->StopAll();
  m_IsSoundOn = false;
  onSoundEnableChanged.raise(false);
}

void SoundManager::EnableSound() {
  if (m_IsSoundOn) return;
  m_IsSoundOn = true;
  onSoundEnableChanged.raise(true);
}

void SoundManager::StopAllSound() {
  if (m_SoundSource) m_SoundSource->StopAll();
}

// Music.

bool SoundManager::PlayBGM(std::string_view soundName, float volume) {
  return PlayBGM(GetAudioClip(soundName), volume);
}

// With music switched off the track is still set up and the result is true; EnableBGM then starts
// it.
bool SoundManager::PlayBGM(Clip clip, float volume) {
  engine::AudioSource* bgm = m_BGM.get();
  if (!clip || !bgm) return false;
  if (bgm->isPlaying()) bgm->stop();
  bgm->clip = std::move(clip);
  bgm->setVolume(volume);
  bgm->setLoop(true);
  bgm->setSpatialBlend(0);
  if (m_IsBGMOn) bgm->play();
  return true;
}

void SoundManager::StopBGM(bool clearCurrentClip) {
  engine::AudioSource* bgm = m_BGM.get();
  if (!bgm) return;
  if (bgm->isPlaying()) bgm->stop();
  if (clearCurrentClip) bgm->clip = nullptr;
}

void SoundManager::SetBGMVolume(float volume) {
  if (auto* bgm = m_BGM.get()) bgm->setVolume(volume);
}

bool SoundManager::IsBGMPlaying() const {
  auto* bgm = m_BGM.get();
  return bgm && bgm->isPlaying();
}

// Not const, because the lookup may load the clip and add it to the table.
bool SoundManager::IsBGMPlayingWith(std::string_view soundName) {
  return IsBGMPlayingWith(GetAudioClip(soundName));
}

// Compares the clip object, not its name: a second object with the same name does not match.
bool SoundManager::IsBGMPlayingWith(const Clip& clip) const {
  return clip && IsBGMPlaying() && m_BGM->clip == clip;
}

void SoundManager::startFade(engine::Routine routine) {
  engine::RoutineHandle handle = startRoutine(std::move(routine));
  // A fade never ends inside its first step, but a handle of an ended one must not be kept.
  m_CurrentBGMFadeCoroutine = handle.running() ? handle : engine::RoutineHandle{};
}

// Stopping a routine this way means its onFinish is not called.
void SoundManager::CheckFadeCoroutineAndStop() {
  if (m_CurrentBGMFadeCoroutine.running()) stopRoutine(m_CurrentBGMFadeCoroutine);
  m_CurrentBGMFadeCoroutine = {};
}

bool SoundManager::PlayBGMFadeIn(std::string_view soundName, float fadeInTime, float volume,
                                 std::function<void()> onFinish) {
  return PlayBGMFadeIn(GetAudioClip(soundName), fadeInTime, volume, std::move(onFinish));
}

bool SoundManager::PlayBGMFadeIn(Clip clip, float fadeInTime, float volume,
                                 std::function<void()> onFinish) {
  // Checked before the running fade is stopped, so a name without a clip leaves the current music
  // and its fade alone.
  if (!clip || !m_BGM) return false;
  CheckFadeCoroutineAndStop();
  startFade(_PlayBGMFadeIn(std::move(clip), fadeInTime, volume, std::move(onFinish)));
  return true;
}

engine::Routine SoundManager::_PlayBGMFadeIn(Clip clip, float fadeInTime, float volume,
                                             std::function<void()> onFinish) {
  if (m_BGM->isPlaying()) m_BGM->stop();
  m_BGM->clip = std::move(clip);
  // Silenced before play(), or the track would start at the source's previous level.
  m_BGM->setVolume(0);
  m_BGM->setLoop(true);
  m_BGM->setSpatialBlend(0);
  if (m_IsBGMOn) m_BGM->play();
  float percent = 0;
  // The floor avoids dividing by zero. A time of 0 gives a speed of 10000, so a 0.016 s frame
  // takes percent to 160 and the first step reaches full volume. With a time of 1 and frames of
  // 0.25 s, a volume of 0.5 is reached in four steps: 0.125, 0.25, 0.375, 0.5.
  const float speed = 1 / std::max(0.0001f, fadeInTime);
  while (percent < 1) {
    percent += speed * engine().time().deltaTime();
    // The source may go while the routine waits; the fade then has nothing left to do.
    if (!m_BGM) co_return;
    m_BGM->setVolume(lerp01(0, volume, percent));
    co_yield engine::nextFrame();
  }
  // Cleared before the callback, since a fade started there stores its own handle, which clearing
  // afterwards would lose.
  m_CurrentBGMFadeCoroutine = {};
  if (onFinish) onFinish();
}

// When nothing is playing, the callback runs at once, so a cross-fade from silence goes straight
// to its fade-in. Without a source the callback is dropped.
void SoundManager::StopBGMFadeOut(float fadeOutTime, std::function<void()> onFinish) {
  if (!m_BGM) return;
  if (IsBGMPlaying()) {
    CheckFadeCoroutineAndStop();
    startFade(_StopBGMFadeOut(fadeOutTime, std::move(onFinish)));
  } else if (onFinish) {
    onFinish();
  }
}

engine::Routine SoundManager::_StopBGMFadeOut(float fadeOutTime, std::function<void()> onFinish) {
  float percent = 0;
  const float speed = 1 / std::max(0.0001f, fadeOutTime);
  // Starts from the present level, so interrupting a fade-in at 0.3 falls from 0.3 without a jump.
  const float curVolume = m_BGM->volume();
  while (percent < 1) {
    percent += speed * engine().time().deltaTime();
    if (!m_BGM) co_return;
    m_BGM->setVolume(lerp01(curVolume, 0, percent));
    co_yield engine::nextFrame();
  }
  if (!m_BGM) co_return;
  m_BGM->stop();
  // A cross-fade's callback calls PlayBGMFadeIn, which stops whatever fade the handle names. Left
  // in place, the handle would make this routine stop itself while still running.
  m_CurrentBGMFadeCoroutine = {};
  if (onFinish) onFinish();
}

void SoundManager::CrossFadeBGM(std::string_view soundName, float fadeOutTime, float fadeInTime,
                                float volume) {
  if (IsBGMPlayingWith(soundName)) return;
  // The name is copied because the callback may run many frames later, when the caller's
  // string_view could point at freed text.
  StopBGMFadeOut(fadeOutTime, [this, name = std::string(soundName), fadeInTime, volume] {
    PlayBGMFadeIn(GetAudioClip(name), fadeInTime, volume);
  });
}

void SoundManager::CrossFadeBGM(Clip clip, float fadeOutTime, float fadeInTime, float volume) {
  if (IsBGMPlayingWith(clip)) return;
  StopBGMFadeOut(fadeOutTime,
                 [this, clip, fadeInTime, volume] { PlayBGMFadeIn(clip, fadeInTime, volume); });
}

// Effects.

bool SoundManager::PlaySound2D(std::string_view soundName, float volume) {
  // Tested before the lookup too, so a refused effect does not load its clip.
  if (m_SoundOff) return false;
  return PlaySound2D(GetAudioClip(soundName), volume);
}

bool SoundManager::PlaySound2D(Clip clip, float volume) {
  if (m_SoundOff) return false;
  return _PlaySound(std::move(clip), false, {}, volume, m_PlayMode);
}

bool SoundManager::PlaySound3D(std::string_view soundName, engine::Vec3 atPosition, float volume) {
  return PlaySound3D(GetAudioClip(soundName), atPosition, volume);
}

bool SoundManager::PlaySound3D(Clip clip, engine::Vec3 atPosition, float volume) {
  return _PlaySound(std::move(clip), true, atPosition, volume, m_PlayMode);
}

// The first request of a clip wins: asked for at volume 0.3 and then at 1 before the list is
// cleared, it sounds once at 0.3, yet both calls return true. Immediate requests are listed as
// well, purely so that repeats are recognised.
bool SoundManager::_PlaySound(Clip clip, bool is3D, engine::Vec3 atPosition, float volume,
                              PlayMode playMode) {
  if (!clip) return false;
  const std::string& soundName = clip->name();
  const bool requested = std::any_of(
      m_SoundPlayList.begin(), m_SoundPlayList.end(),
      [&](const SoundPlayInfo& info) { return info.soundName == soundName || info.clip == clip; });
  if (requested) return true;
  m_SoundPlayList.push_back({soundName, clip, is3D, atPosition, volume, playMode});
  if (playMode == PlayMode::Immediate) _PlaySoundImmediate(m_SoundPlayList.back());
  return true;
}

void SoundManager::_PlaySoundImmediate(const SoundPlayInfo& info) {
  // The switch is read when the sound starts, not when it is requested, so a delayed effect stays
  // silent if DisableSound comes in between.
  if (!m_IsSoundOn || !info.clip || !m_SoundSource) return;
  if (info.is3D) {
    m_SoundSource->PlayClip3D(info.clip, info.position, info.volume);
  } else {
    m_SoundSource->PlayClip2D(info.clip, info.volume);
  }
}

void SoundManager::_UpdateSound() {
  if (m_SoundPlayList.empty()) return;
  for (const SoundPlayInfo& info : m_SoundPlayList) {
    // Immediate entries have already been handled by _PlaySound; they can be in the list here if
    // the play mode changed after the request.
    if (info.playMode != PlayMode::Immediate) _PlaySoundImmediate(info);
  }
  m_SoundPlayList.clear();
}

void SoundManager::onUpdate() {
  if (m_SoundSource) m_SoundSource->OnUpdate();
  if (m_PlayMode == PlayMode::Update) _UpdateSound();
}

void SoundManager::onLateUpdate() {
  switch (m_PlayMode) {
    case PlayMode::Immediate:
      // Empties the record of what was started, so the same clip can sound again next frame.
      m_SoundPlayList.clear();
      break;
    case PlayMode::AfterUpdate:
      _UpdateSound();
      break;
    // Nothing is cleared here: requests made after this frame's onUpdate are still waiting for the
    // next one.
    case PlayMode::Update:
      break;
  }
}

bool SoundManager::IsSoundPlaying(std::string_view soundName) const {
  return m_SoundSource && m_SoundSource->IsSoundPlaying(soundName);
}

void SoundManager::StopSound(const Clip& clip) {
  if (m_SoundSource) m_SoundSource->StopClipAll(clip);
}

void SoundManager::StopSound(std::string_view clipName) {
  if (m_SoundSource) m_SoundSource->StopClipAll(clipName);
}

std::shared_ptr<ISoundPlayer> SoundManager::CreateSoundPlayer() {
  return CreateSoundPlayer(std::string());
}

// Returns null until InitAudioSource has made the pool.
std::shared_ptr<ISoundPlayer> SoundManager::CreateSoundPlayer(std::string name) {
  return m_SoundSource ? m_SoundSource->CreateSoundPlayer(std::move(name)) : nullptr;
}

void SoundManager::StopAndReleaseSoundPlayer(std::string_view name) {
  if (m_SoundSource) m_SoundSource->StopAndReleaseSoundPlayer(name);
}

}  // namespace Game
