#include "instruments.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>

namespace soundgen {

namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;
constexpr float kDt = 1.f / static_cast<float>(kSampleRate);

// One sine component of a note: its frequency as a multiple of the note's, its level, and
// the time in seconds its level takes to fall to 1/e.
struct Partial {
  float ratio, level, decay;
};

// Shapes the start and the end of a voice: a short rise against clicks at the attack and
// a fade to silence over its last `release` seconds.
void applyEdges(Voice& voice, float attack, float release) {
  const std::size_t rise = framesFor(attack), fall = framesFor(release);
  for (std::size_t i = 0; i < std::min(rise, voice.size()); ++i) {
    voice[i] *= static_cast<float>(i) / static_cast<float>(rise);
  }
  for (std::size_t i = 0; i < std::min(fall, voice.size()); ++i) {
    voice[voice.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fall);
  }
}

Voice additive(float frequency, float seconds, std::span<const Partial> partials, float attack,
               float release) {
  Voice voice(framesFor(seconds));
  for (const Partial& p : partials) {
    const float f = frequency * p.ratio;
    if (f >= static_cast<float>(kSampleRate) / 2) continue;  // would alias
    // The sine is a point turning round the unit circle by a fixed step each sample, in
    // double so that it stays on the circle for as long as any note rings.
    const double step = 2 * std::numbers::pi * f / kSampleRate;
    const double turnCos = std::cos(step), turnSin = std::sin(step);
    double c = 1, s = 0;
    const float fall = std::exp(-kDt / p.decay);
    float level = p.level;
    for (std::size_t i = 0; i < voice.size(); ++i) {
      voice[i] += level * static_cast<float>(s);
      const double nextC = c * turnCos - s * turnSin;
      s = s * turnCos + c * turnSin;
      c = nextC;
      level *= fall;
    }
  }
  applyEdges(voice, attack, release);
  return voice;
}

}  // namespace

Voice bell(float frequency, float seconds) {
  static constexpr std::array<Partial, 5> kPartials{{
      {1.f, 1.f, 0.32f},
      {2.f, 0.35f, 0.2f},
      {3.f, 0.12f, 0.12f},
      {4.16f, 0.10f, 0.06f},  // a slightly inharmonic shimmer, as in struck metal
      {5.43f, 0.05f, 0.03f},
  }};
  return additive(frequency, seconds, kPartials, 0.002f, 0.05f);
}

Voice marimba(float frequency, float seconds) {
  static constexpr std::array<Partial, 3> kPartials{{
      {1.f, 1.f, 0.30f},
      {3.93f, 0.3f, 0.05f},
      {9.8f, 0.06f, 0.012f},
  }};
  return additive(frequency, seconds, kPartials, 0.002f, 0.04f);
}

Voice flute(float frequency, float seconds) {
  constexpr float kRelease = 0.12f;
  Voice voice(framesFor(seconds + kRelease));
  double phase = 0;
  for (std::size_t i = 0; i < voice.size(); ++i) {
    const float t = static_cast<float>(i) * kDt;
    // The vibrato sets in gently after the note has started.
    const float depth = 0.004f * std::clamp((t - 0.15f) / 0.2f, 0.f, 1.f);
    phase += kTau * frequency * (1 + depth * std::sin(kTau * 5.5f * t)) * kDt;
    voice[i] = static_cast<float>(std::sin(phase) + 0.15 * std::sin(2 * phase) +
                                  0.05 * std::sin(3 * phase));
  }
  applyEdges(voice, 0.03f, kRelease);
  return voice;
}

Voice bass(float frequency, float seconds) {
  static constexpr std::array<Partial, 3> kPartials{{
      {1.f, 1.f, 0.40f},
      {2.f, 0.40f, 0.18f},
      {3.f, 0.15f, 0.10f},
  }};
  return additive(frequency, seconds, kPartials, 0.004f, 0.03f);
}

Voice keys(float frequency, float seconds) {
  static constexpr std::array<Partial, 3> kPartials{{
      {1.f, 1.f, 0.35f},
      {2.f, 0.45f, 0.15f},
      {3.f, 0.12f, 0.08f},
  }};
  return additive(frequency, seconds, kPartials, 0.003f, 0.04f);
}

Voice bonk(float frequency, float seconds) {
  Voice voice(framesFor(seconds));
  LowPass soften(1400);
  double phase = 0;
  for (std::size_t i = 0; i < voice.size(); ++i) {
    const float t = static_cast<float>(i) * kDt;
    phase += kTau * frequency * (1 - 0.06f * t / seconds) * kDt;
    // Mostly odd harmonics give the hollow, reedy colour of a gentle buzzer.
    const auto tone = static_cast<float>(std::sin(phase) + 0.3 * std::sin(3 * phase) +
                                         0.12 * std::sin(5 * phase) + 0.2 * std::sin(2 * phase));
    voice[i] = soften.process(tone) * std::exp(-t / 0.2f);
  }
  applyEdges(voice, 0.008f, 0.05f);
  return voice;
}

Voice glide(float from, float to, float seconds) {
  Voice voice(framesFor(seconds));
  double phase = 0;
  for (std::size_t i = 0; i < voice.size(); ++i) {
    const float t = static_cast<float>(i) * kDt / seconds;
    // Equal steps in pitch, not in hertz, so the glide sounds even.
    const float f = from * std::pow(to / from, t);
    phase += kTau * f * kDt;
    voice[i] = static_cast<float>(std::sin(phase) + 0.2 * std::sin(2 * phase)) * (1 - 0.7f * t);
  }
  applyEdges(voice, 0.004f, 0.04f);
  return voice;
}

Voice whoosh(Noise& noise, float seconds, float fromCutoff, float toCutoff) {
  Voice voice(framesFor(seconds));
  float state = 0, below = 0;
  for (std::size_t i = 0; i < voice.size(); ++i) {
    const float t = static_cast<float>(i) * kDt / seconds;
    const float cutoff = fromCutoff * std::pow(toCutoff / fromCutoff, t);
    const float k = 1.f - std::exp(-kTau * cutoff * kDt);
    const float n = noise.next();
    state += k * (n - state);
    // Two poles a little apart make a band that the ear hears as moving air.
    below += 0.25f * k * (state - below);
    voice[i] = (state - below) * std::sin(std::numbers::pi_v<float> * t);
  }
  applyEdges(voice, 0.01f, 0.05f);
  return voice;
}

Voice kick() {
  Voice voice(framesFor(0.3));
  double phase = 0;
  for (std::size_t i = 0; i < voice.size(); ++i) {
    const float t = static_cast<float>(i) * kDt;
    const float f = 48.f + 110.f * std::exp(-t / 0.03f);  // the thump falls in pitch
    phase += kTau * f * kDt;
    voice[i] = static_cast<float>(std::sin(phase)) * std::exp(-t / 0.12f);
  }
  applyEdges(voice, 0.001f, 0.02f);
  return voice;
}

Voice clap(Noise& noise) {
  Voice voice(framesFor(0.25));
  LowPass upper(4000), lower(900);
  double phase = 0;
  for (std::size_t i = 0; i < voice.size(); ++i) {
    const float t = static_cast<float>(i) * kDt;
    const float n = noise.next();
    const float band = upper.process(n) - lower.process(n);
    phase += kTau * 190.f * kDt;
    voice[i] = 1.6f * band * std::exp(-t / 0.07f) +
               0.35f * static_cast<float>(std::sin(phase)) * std::exp(-t / 0.03f);
  }
  applyEdges(voice, 0.001f, 0.03f);
  return voice;
}

Voice hiHat(Noise& noise) {
  Voice voice(framesFor(0.08));
  LowPass body(7000);
  for (std::size_t i = 0; i < voice.size(); ++i) {
    const float t = static_cast<float>(i) * kDt;
    const float n = noise.next();
    voice[i] = (n - body.process(n)) * std::exp(-t / 0.022f);
  }
  applyEdges(voice, 0.0005f, 0.01f);
  return voice;
}

}  // namespace soundgen
