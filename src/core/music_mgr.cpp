/*
 * Plays background music on one reused audio source and each sound effect on a source of its own,
 * on scene objects made when first needed. Clips arrive later through ResMgr, so the callbacks
 * check the objects again and use the volume current at that moment. A per-frame listener set up
 * by the constructor drops finished effects from soundList, the list that volume changes and
 * StopSound also work on.
 */
#include "core/music_mgr.h"

#include "core/res_mgr.h"
#include "core/update_mgr.h"
#include "engine/engine.h"
#include "engine/scene.h"

#include <algorithm>

MusicMgr::MusicMgr() {
  UpdateMgr::GetInstance()->AddUpdateListener([this] { CleanUp(); });
}

void MusicMgr::CleanUp() {
  // Walks backwards: erasing entry i shifts only the later entries, which have been checked
  // already.
  for (std::size_t i = soundList.size(); i-- > 0;) {
    engine::AudioSource* source = soundList[i].get();
    // A source destroyed with its object is gone already; only its entry is dropped.
    if (source && source->isPlaying()) continue;
    if (source) engine::Engine::current().scene().destroy(*source);
    soundList.erase(soundList.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void MusicMgr::PlayBkMusic(const std::string& name) {
  // Also taken when the earlier source has been destroyed, so the music gets a new object.
  if (!bkMusic) {
    auto& go = engine::Engine::current().scene().createObject("BkMusic");
    bkMusic = &go.addComponent<engine::AudioSource>();
    bkMusic->playOnCreate = false;
  }
  ResMgr::GetInstance()->LoadAsync<engine::AudioClip>(
      "Music/BK/" + name, [this](std::shared_ptr<const engine::AudioClip> clip) {
        engine::AudioSource* source = bkMusic.get();
        if (!source) return;
        source->clip = std::move(clip);
        source->setLoop(true);
        // Read here rather than at the call, so a ChangeBKValue made during loading counts.
        source->setVolume(bkValue);
        source->play();
      });
}

void MusicMgr::PauseBKMusic() {
  if (auto* source = bkMusic.get()) source->pause();
}

void MusicMgr::StopBKMusic() {
  if (auto* source = bkMusic.get()) source->stop();
}

void MusicMgr::ChangeBKValue(float v) {
  bkValue = v;
  if (auto* source = bkMusic.get()) source->setVolume(v);
}

void MusicMgr::PlaySound(const std::string& name, bool isLoop,
                         std::function<void(engine::AudioSource&)> callBack) {
  if (!soundObj) soundObj = &engine::Engine::current().scene().createObject("Sound");
  ResMgr::GetInstance()->LoadAsync<engine::AudioClip>(
      "测试版音乐/音效/" + name, [this, isLoop, callBack = std::move(callBack)](
                                     std::shared_ptr<const engine::AudioClip> clip) {
        // The object may have gone while the clip loaded, so it is made again here.
        if (!soundObj) soundObj = &engine::Engine::current().scene().createObject("Sound");
        engine::GameObject* holder = soundObj.get();
        auto& source = holder->addComponent<engine::AudioSource>();
        source.playOnCreate = false;
        source.clip = std::move(clip);
        source.setLoop(isLoop);
        source.setVolume(soundValue);
        source.play();
        soundList.emplace_back(&source);
        if (callBack) callBack(source);
      });
}

void MusicMgr::ChangeSoundValue(float value) {
  soundValue = value;
  for (auto& s : soundList) {
    if (auto* source = s.get()) source->setVolume(value);
  }
}

void MusicMgr::StopSound(engine::AudioSource& source) {
  // Only listed effects are accepted; the background source is not in the list and is left alone.
  auto it = std::find(soundList.begin(), soundList.end(), &source);
  if (it == soundList.end()) return;
  soundList.erase(it);
  source.stop();
  engine::Engine::current().scene().destroy(source);
}
