/*
 * Runs a pool whose records move between an idle list and an in-use list. A request pops an idle
 * record, making one if none is left and the cap allows, and fails otherwise. Effects go back
 * through OnUpdate, takeBack or StopAll; a lent record's player pointer keeps those three from
 * moving it, and the player's Release returns it through PushSource. Every way back runs Reset, so
 * an idle source keeps no clip, loop or position from its last use.
 */
#include "sound/sound_source.h"

#include "engine/engine.h"
#include "engine/scene.h"
#include "sound/sound_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace Game::Sound {

namespace {

// Either the component or its object can be destroyed from outside the pool, so both must still
// exist.
bool isAlive(const SoundSource::InfoPtr& info) {
  return info && info->source && info->go;
}

}  // namespace

SoundSource::~SoundSource() {
  // A caller may hold a player longer than the pool lives. With its pool pointer cleared, a later
  // Release() returns at once instead of reaching into a destroyed pool.
  for (const auto& player : m_SoundPlayerList) player->forget();
}

// The engine's current scene serves when the root is unset, destroyed or in no scene.
engine::Scene& SoundSource::scene() const {
  if (auto* root = m_Root.get()) {
    if (engine::Scene* s = root->gameObject().scene()) return *s;
  }
  return engine::Engine::current().scene();
}

void SoundSource::Reset(AudioSourceInfo& info) {
  info.clip = nullptr;
  if (auto* source = info.source.get()) {
    source->clip = nullptr;
    source->playOnCreate = false;
    source->setLoop(false);
  }
  if (auto* go = info.go.get()) {
    go->setActive(false);
    // PlayClip3D moves the object, so its offset from the root is cleared for the next user.
    go->transform().setLocalPosition({});
  }
}

void SoundSource::Init(engine::Transform* root, int preInitSourceCount, int maxCount) {
  m_Root = root;
  m_MaxCount = maxCount;
  for (int i = 0; i < preInitSourceCount; ++i) {
    // Each record joins the list before the next is made, because the cap is checked against
    // SourceCount(), which counts the lists. With 5 asked for and a cap of 3, the fourth call sees
    // 3 >= 3, so the last two add nothing.
    if (auto info = CreateAudioSource()) m_AudioSourceIdleList.push_back(std::move(info));
  }
}

// The returned record is in neither list: the caller must put it in one, or it does not count
// towards the cap. Null means the cap is reached.
SoundSource::InfoPtr SoundSource::CreateAudioSource() {
  if (m_MaxCount > 0 && SourceCount() >= m_MaxCount) return nullptr;
  auto& go = scene().createObject(fmt::format("sound_{0}", SourceCount()), m_Root.get());
  auto& source = go.addComponent<engine::AudioSource>();
  source.playOnCreate = false;
  source.setLoop(false);
  auto info = std::make_shared<AudioSourceInfo>();
  info->source = &source;
  info->go = &go;
  Reset(*info);
  return info;
}

SoundSource::InfoPtr SoundSource::PopIdleSource() {
  // Sources whose objects someone else destroyed are dropped, never handed out.
  std::erase_if(m_AudioSourceIdleList, [](const InfoPtr& info) { return !isAlive(info); });
  // After the purge, destroyed idle sources no longer count, which leaves room under the cap for a
  // new one.
  if (m_AudioSourceIdleList.empty()) {
    if (auto made = CreateAudioSource()) m_AudioSourceIdleList.push_back(std::move(made));
  }
  if (m_AudioSourceIdleList.empty()) return nullptr;
  InfoPtr info = m_AudioSourceIdleList.front();
  m_AudioSourceIdleList.erase(m_AudioSourceIdleList.begin());
  m_AudioSourceUsingList.push_back(info);
  info->go->setActive(true);
  return info;
}

void SoundSource::PushSource(const InfoPtr& sourceInfo) {
  if (!sourceInfo) return;
  if (auto* source = sourceInfo->source.get(); source && source->isPlaying()) source->stop();
  Reset(*sourceInfo);
  // With the pointer left set, OnUpdate would take the next effect on this source for a lent one
  // and skip it.
  sourceInfo->player = nullptr;
  std::erase(m_AudioSourceUsingList, sourceInfo);
  if (isAlive(sourceInfo)) m_AudioSourceIdleList.push_back(sourceInfo);
}

bool SoundSource::PlayClip2D(std::shared_ptr<const engine::AudioClip> clip, float volume) {
  InfoPtr info = PopIdleSource();
  if (!info) return false;
  engine::AudioSource& source = *info->source;
  // StopClipAll and IsSoundPlaying match against this field, not against the source's own clip.
  info->clip = clip;
  source.clip = clip;
  source.setVolume(volume);
  source.setLoop(false);
  source.setSpatialBlend(0);
  source.playOneShot(std::move(clip), volume);
  return true;
}

bool SoundSource::PlayClip3D(std::shared_ptr<const engine::AudioClip> clip, engine::Vec3 atPosition,
                             float volume) {
  InfoPtr info = PopIdleSource();
  if (!info) return false;
  // Placed before play(), so the sound does not start where Reset() left the object.
  info->go->transform().setPosition(atPosition);
  engine::AudioSource& source = *info->source;
  info->clip = clip;
  source.clip = std::move(clip);
  source.setVolume(volume);
  source.setLoop(false);
  source.setSpatialBlend(1);
  source.play();
  return true;
}

void SoundSource::OnUpdate() {
  // Walks backwards, so erasing entry i shifts only entries already visited. The record is copied
  // because the erase destroys the list's own pointer.
  for (std::size_t i = m_AudioSourceUsingList.size(); i-- > 0;) {
    const InfoPtr info = m_AudioSourceUsingList[i];
    if (info->player) continue;
    const auto eraseAt = m_AudioSourceUsingList.begin() + static_cast<std::ptrdiff_t>(i);
    if (!isAlive(info)) {
      m_AudioSourceUsingList.erase(eraseAt);
    } else if (!info->source->isPlaying()) {
      Reset(*info);
      m_AudioSourceIdleList.push_back(info);
      m_AudioSourceUsingList.erase(eraseAt);
    }
  }
}

// May erase the entry at `index`, so callers walk the list from its end. A destroyed source leaves
// the in-use list without joining the idle one.
void SoundSource::takeBack(std::size_t index) {
  const InfoPtr info = m_AudioSourceUsingList[index];
  if (auto* source = info->source.get()) source->stop();
  if (info->player) return;
  Reset(*info);
  if (isAlive(info)) m_AudioSourceIdleList.push_back(info);
  m_AudioSourceUsingList.erase(m_AudioSourceUsingList.begin() + static_cast<std::ptrdiff_t>(index));
}

void SoundSource::StopClipAll(const std::shared_ptr<const engine::AudioClip>& clip) {
  if (!clip) return;
  for (std::size_t i = m_AudioSourceUsingList.size(); i-- > 0;) {
    if (m_AudioSourceUsingList[i]->clip == clip) takeBack(i);
  }
}

void SoundSource::StopClipAll(std::string_view clipName) {
  for (std::size_t i = m_AudioSourceUsingList.size(); i-- > 0;) {
    const auto& clip = m_AudioSourceUsingList[i]->clip;
    if (clip && clip->name() == clipName) takeBack(i);
  }
}

void SoundSource::StopAll() {
  // Nothing is erased during this pass, so the indexes hold; the erase_if afterwards drops every
  // record without a player, whether it went idle or was destroyed.
  for (std::size_t i = 0; i < m_AudioSourceUsingList.size(); ++i) {
    const InfoPtr& info = m_AudioSourceUsingList[i];
    if (auto* source = info->source.get()) source->stop();
    if (info->player) continue;
    Reset(*info);
    if (isAlive(info)) m_AudioSourceIdleList.push_back(info);
  }
  std::erase_if(m_AudioSourceUsingList, [](const InfoPtr& info) { return !info->player; });
}

// Goes by the clip recorded for each in-use source, not by isPlaying().
bool SoundSource::IsSoundPlaying(std::string_view soundName) const {
  return std::any_of(
      m_AudioSourceUsingList.begin(), m_AudioSourceUsingList.end(),
      [&](const InfoPtr& info) { return info->clip && info->clip->name() == soundName; });
}

std::shared_ptr<ISoundPlayer> SoundSource::CreateSoundPlayer(std::string name) {
  InfoPtr info = PopIdleSource();
  if (!info) return nullptr;
  auto player = std::make_shared<SoundPlayer>(info, this, std::move(name));
  // This pointer does not own the player; m_SoundPlayerList does, so a player its caller lets go
  // of still keeps its source.
  info->player = player.get();
  m_SoundPlayerList.push_back(player);
  return player;
}

void SoundSource::StopAndReleaseSoundPlayer(std::string_view name) {
  if (name.empty()) return;
  // Names need not be unique: the earliest player with this name is released and later ones stay.
  auto it = std::find_if(m_SoundPlayerList.begin(), m_SoundPlayerList.end(),
                         [&](const auto& p) { return p->Name() == name; });
  if (it == m_SoundPlayerList.end()) return;
  const std::shared_ptr<SoundPlayer> player = *it;  // keeps it alive through Release()
  player->Release();
}

void SoundSource::RemoveSoundPlayer(const ISoundPlayer* player) {
  const auto* ours = dynamic_cast<const SoundPlayer*>(player);
  if (!ours) return;
  std::erase_if(m_SoundPlayerList, [&](const auto& p) { return p.get() == ours; });
}

SoundSource::SoundPlayer::SoundPlayer(InfoPtr info, SoundSource* pool, std::string playerName)
    : audioSourceInfo(std::move(info)), soundSource(pool), name(std::move(playerName)) {}

// Null after Release() or forget(), or once the component is destroyed; the getters then return
// false or 0 and the setters do nothing.
engine::AudioSource* SoundSource::SoundPlayer::source() const {
  return audioSourceInfo ? audioSourceInfo->source.get() : nullptr;
}

void SoundSource::SoundPlayer::forget() {
  audioSourceInfo = nullptr;
  soundSource = nullptr;
}

bool SoundSource::SoundPlayer::IsPlaying() const {
  auto* s = source();
  return s && s->isPlaying();
}

bool SoundSource::SoundPlayer::Is2D() const {
  auto* s = source();
  return s && std::abs(s->spatialBlend()) < 1e-6f;
}

void SoundSource::SoundPlayer::setIs2D(bool is2D) {
  if (auto* s = source()) s->setSpatialBlend(is2D ? 0.0f : 1.0f);
}

float SoundSource::SoundPlayer::Volume() const {
  auto* s = source();
  return s ? s->volume() : 0.0f;
}

void SoundSource::SoundPlayer::setVolume(float volume) {
  if (auto* s = source()) s->setVolume(volume);
}

bool SoundSource::SoundPlayer::Loop() const {
  auto* s = source();
  return s && s->loop();
}

void SoundSource::SoundPlayer::setLoop(bool loop) {
  if (auto* s = source()) s->setLoop(loop);
}

void SoundSource::SoundPlayer::Play(std::shared_ptr<const engine::AudioClip> clip) {
  auto* s = source();
  // Tested before Stop(), so a null clip, also one from the name overload, leaves the current
  // sound running.
  if (!clip || !s) return;
  Stop();
  audioSourceInfo->clip = clip;
  s->clip = std::move(clip);
  s->play();
}

void SoundSource::SoundPlayer::Play(std::string_view soundName) {
  Play(SoundManager::Instance()->GetAudioClip(soundName));
}

void SoundSource::SoundPlayer::Stop() {
  if (auto* s = source(); s && s->isPlaying()) s->stop();
}

void SoundSource::SoundPlayer::Release() {
  SoundSource* pool = soundSource;
  if (!pool) return;
  // Both members are emptied before the pool is called, so a second Release() stops at the null
  // check and cannot push the source twice.
  InfoPtr info = std::exchange(audioSourceInfo, nullptr);
  soundSource = nullptr;
  pool->PushSource(info);
  // Last: the pool's list may hold the only reference to this player.
  pool->RemoveSoundPlayer(this);
}

}  // namespace Game::Sound
