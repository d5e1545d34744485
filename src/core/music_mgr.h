#pragma once
// One looping background-music track and any number of sound effects, their clips loaded
// through ResMgr. Finished effects are removed every frame.

#include "core/base_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/game_object.h"

#include <functional>
#include <string>
#include <vector>

class MusicMgr : public BaseManager<MusicMgr> {
 public:
  void PlayBkMusic(const std::string& name);
  void PauseBKMusic();
  void StopBKMusic();
  void ChangeBKValue(float v);

  // Loads "测试版音乐/音效/" + name and plays it on a new audio source of the "Sound" object;
  // `callBack`, when given, receives that source.
  void PlaySound(const std::string& name, bool isLoop,
                 std::function<void(engine::AudioSource&)> callBack);
  void ChangeSoundValue(float value);
  void StopSound(engine::AudioSource& source);

  const std::vector<engine::Ref<engine::AudioSource>>& sounds() const { return soundList; }

 private:
  friend class BaseManager<MusicMgr>;
  MusicMgr();
  void CleanUp();

  engine::Ref<engine::AudioSource> bkMusic;
  float bkValue = 1.0f;
  engine::Ref<engine::GameObject> soundObj;
  std::vector<engine::Ref<engine::AudioSource>> soundList;
  float soundValue = 1.0f;
};
