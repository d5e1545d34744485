/*
 * Writes each block through libsndfile, then passes the same samples to an optional second sink.
 * Recorders are made only by open(), and each owns its file handle until the destructor closes it.
 * A write error sets failed_, which ends the recording but not the forwarding.
 */
#include "engine/audio/wav_recorder.h"

#include "engine/log.h"

#include <sndfile.h>

namespace engine {

std::unique_ptr<WavRecorder> WavRecorder::open(const std::filesystem::path& file,
                                               std::string& error) {
  SF_INFO info{};
  info.samplerate = kRate;
  info.channels = 2;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
  if (!out) {
    // There is no handle to ask after a failed open, so the null argument fetches the library's
    // own last error.
    error = "cannot write the sound recording " + file.string() + ": " + sf_strerror(nullptr);
    return nullptr;
  }
  // Float samples beyond full scale are clipped instead of wrapping round.
  sf_command(out, SFC_SET_CLIPPING, nullptr, SF_TRUE);
  sf_command(out, SFC_SET_UPDATE_HEADER_AUTO, nullptr, SF_TRUE);
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<WavRecorder>(new WavRecorder(out, file));
}

WavRecorder::WavRecorder(SNDFILE* file, std::filesystem::path path)
    : file_(file), path_(std::move(path)) {}

WavRecorder::~WavRecorder() {
  if (sf_close(file_) != 0) log::errorf("the sound recording {} was not finished", path_.string());
}

void WavRecorder::passOnTo(AudioSink* next) {
  if (next && next->sampleRate() != kRate) {
    log::warningf(
        "the sound device runs at {} frames per second, the recording at {}: the "
        "sound is recorded but not played",
        next->sampleRate(), kRate);
    // A refused sink also displaces any earlier one.
    next = nullptr;
  }
  next_ = next;
}

void WavRecorder::submit(std::span<const float> stereo) {
  if (!failed_) {
    const auto frames = static_cast<sf_count_t>(stereo.size() / 2);
    // Counted in frames of two samples, so 960 floats are 480 frames. A short write counts as a
    // failure, and its frames are not added to frames_.
    if (sf_writef_float(file_, stereo.data(), frames) != frames) {
      log::errorf("the sound recording {} stops after {} frames: {}", path_.string(), frames_,
                  sf_strerror(file_));
      failed_ = true;
    } else {
      frames_ += frames;
    }
  }
  if (next_) next_->submit(stereo);
}

}  // namespace engine
