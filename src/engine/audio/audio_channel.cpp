/*
 * Holds one main voice and a list of one-shots, dropping each as it ends. The mixer calls
 * mixInto() before advance(), so a block is rendered from the positions at its start, while heard_
 * carries the level from one block to the next.
 */
#include "engine/audio/audio_channel.h"

#include <algorithm>

namespace engine {

namespace {

bool hasSound(const std::shared_ptr<const AudioClip>& clip) {
  return clip && clip->frames() > 0 && clip->sampleRate() > 0 && clip->channels() > 0;
}

// Also maps NaN to 0.
float unitRange(float value) {
  return value > 0 ? std::min(value, 1.0f) : 0.0f;
}

}  // namespace

void AudioChannel::setVolume(float volume) {
  volume_ = unitRange(volume);
}

void AudioChannel::play(std::shared_ptr<const AudioClip> clip) {
  paused_ = false;
  main_.reset();
  heard_.reset();
  if (hasSound(clip)) main_ = Voice{std::move(clip)};
}

void AudioChannel::playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (hasSound(clip)) oneShots_.push_back(Voice{std::move(clip), 0, unitRange(volumeScale)});
}

void AudioChannel::stop() {
  main_.reset();
  oneShots_.clear();
  paused_ = false;
  heard_.reset();
}

void AudioChannel::advance(double seconds) {
  if (paused_) return;
  if (main_ && !main_->advance(seconds, loop_)) main_.reset();
  // The predicate itself moves each voice on; erase_if calls it exactly once per element, so no
  // one-shot advances twice.
  std::erase_if(oneShots_, [&](Voice& v) { return !v.advance(seconds, false); });
}

void AudioChannel::mixInto(std::span<float> stereo, int rate, StereoGains place) {
  if (!isPlaying()) {
    // Forgetting the level here makes sound after a pause or silence resume at the level of now,
    // without a ramp from an outdated one.
    heard_.reset();
    return;
  }
  const StereoGains now{volume_ * place.left, volume_ * place.right};
  const StereoGains from = heard_.value_or(now);
  if (main_) main_->mixInto(stereo, rate, from, now, loop_);
  for (const Voice& v : oneShots_) v.mixInto(stereo, rate, from, now, false);
  heard_ = now;
}

}  // namespace engine
