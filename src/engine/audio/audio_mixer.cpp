#include "engine/audio/audio_mixer.h"

#include "engine/audio/audio_sink.h"
#include "engine/log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// After a stall (a debugger, the app in the background) the clocks catch up at once, but
// only this much sound is handed over: the rest would only queue up stale audio.
constexpr double kMaxMixSeconds = 0.25;

// Sounds that meet (a click over the music, a window's chime over a click) may add up past
// full scale. Up to the knee the mix passes untouched; above it, peaks are bent smoothly
// towards the ceiling, which they never reach, instead of being cut flat at full scale (a
// hard clip, heard as a crack).
constexpr float kLimiterKnee = 0.8f;
constexpr float kLimiterCeiling = 0.97f;

float limitPeak(float sample) {
  const float level = std::abs(sample);
  if (level <= kLimiterKnee) return sample;
  constexpr float kRoom = kLimiterCeiling - kLimiterKnee;
  const float bent = kLimiterKnee + kRoom * std::tanh((level - kLimiterKnee) / kRoom);
  return std::copysign(bent, sample);
}

}  // namespace

void AudioMixer::setSink(AudioSink* sink) {
  owedFrames_ = 0;
  if (sink && sink->sampleRate() <= 0) {
    log::warningf("the audio sink's rate of {} frames per second is unusable; sound stays off",
                  sink->sampleRate());
    sink = nullptr;
  }
  sink_ = sink;
  rate_ = sink ? sink->sampleRate() : 0;
}

void AudioMixer::add(std::weak_ptr<AudioChannel> channel) {
  channels_.push_back(std::move(channel));
}

void AudioMixer::advance(double seconds) {
  if (!(seconds > 0)) return;
  std::erase_if(channels_, [](const auto& c) { return c.expired(); });

  if (sink_) {
    double exact = seconds * rate_ + owedFrames_;
    double frames = std::round(std::min(exact, kMaxMixSeconds * rate_));
    owedFrames_ = std::abs(exact - frames) < 1 ? exact - frames : 0;
    if (frames > 0) {
      buffer_.assign(static_cast<std::size_t>(frames) * 2, 0.0f);
      for (const auto& c : channels_) {
        if (auto channel = c.lock()) {
          channel->mixInto(buffer_, rate_, spatialGains(listener_, channel->placement()));
        }
      }
      for (float& s : buffer_) s = limitPeak(s);
      sink_->submit(buffer_);
    }
  }
  for (const auto& c : channels_) {
    if (auto channel = c.lock()) channel->advance(seconds);
  }
}

}  // namespace engine
