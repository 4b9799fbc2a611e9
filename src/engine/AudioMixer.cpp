#include "engine/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/AudioSpectrum.h"
#include "engine/Engine.h"

namespace trevalon {

namespace {

constexpr int kBlock = 1024;              // catch-up mixes in blocks of this many samples
constexpr float kCeiling = 0.89f;         // about -1 dBFS: the limiter keeps the sum below it
constexpr float kReleaseSeconds = 0.08f;  // how fast the limiter lets go after a loud burst
const float kRelease = 1.0f - std::exp(-1.0f / (kReleaseSeconds * float(AudioMixer::kSampleRate)));

int64_t sampleIndex(double seconds) {
  return std::llround(seconds * AudioMixer::kSampleRate);
}

}  // namespace

AudioMixer::AudioMixer(const Clock* clock) : clock_(clock), history_(2 * size_t(kMaxSpectrumBins), 0.0f) {}

AudioMixer& AudioMixer::of(Engine& engine) {
  if (AudioMixer* mixer = engine.services().get<AudioMixer>()) return *mixer;
  return *engine.services().put(std::make_shared<AudioMixer>(&engine.clock()));
}

// ------------------------------------------------------------------------------------------------
// Voices
// ------------------------------------------------------------------------------------------------
VoiceId AudioMixer::start(std::shared_ptr<const AudioClip> clip, std::shared_ptr<const VoiceControl> control,
                          float volumeScale, bool main) {
  if (!clip || clip->samples.empty() || clip->sampleRate <= 0 || !control) return 0;
  catchUp();
  const double step = double(clip->sampleRate) / kSampleRate;
  const VoiceControl* owner = control.get();
  voices_.push_back(
      {nextId_, std::move(clip), std::move(control), owner, 0.0, step, std::max(volumeScale, 0.0f), main});
  return nextId_++;
}

void AudioMixer::stop(VoiceId id) {
  catchUp();
  std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void AudioMixer::stopAll(const VoiceControl* control) {
  catchUp();
  std::erase_if(voices_, [control](const Voice& v) { return v.owner == control; });
}

bool AudioMixer::isPlaying(VoiceId id) {
  if (id == 0) return false;
  catchUp();
  return std::any_of(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
}

void AudioMixer::setListenerVolume(float volume) {
  catchUp();
  listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioMixer::setPaused(bool paused) {
  catchUp();
  paused_ = paused;
}

// ------------------------------------------------------------------------------------------------
// Mixing
// ------------------------------------------------------------------------------------------------
void AudioMixer::catchUp() {
  if (clock_) mixUntil(sampleIndex(clock_->frameStartUnscaledTime()));
}

void AudioMixer::mixFrame() {
  if (clock_) mixUntil(sampleIndex(clock_->unscaledTime));
}

AudioMixer::Listener AudioMixer::listen() {
  // One shared token: the mixer is heard while any copy of it is held.
  Listener token = listener_.lock();
  if (!token) {
    token = std::make_shared<const int>(0);
    listener_ = token;
  }
  return token;
}

void AudioMixer::startScene() {
  catchUp();
  forgetHistory();
}

void AudioMixer::forgetHistory() {
  if (!historySilent_) std::fill(history_.begin(), history_.end(), 0.0f);
  historySilent_ = true;
  limiterGain_ = 1;
}

void AudioMixer::mixUntil(int64_t frame) {
  if (mixed_ >= frame) return;
  const bool heard = this->heard();
  if (!heard) forgetHistory();  // what nobody hears is silence to whoever listens later
  // In the same blocks either way, so a voice moved on unheard is where a mixed one would be.
  while (mixed_ < frame) {
    const int n = int(std::min<int64_t>(frame - mixed_, kBlock));
    if (heard) {
      scratch_.resize(size_t(n));
      mix(scratch_.data(), n);
    } else {
      advanceVoices(nullptr, n);
      mixed_ += n;
    }
  }
}

void AudioMixer::mix(float* out, int frames) {
  if (frames <= 0) return;
  acc_.assign(size_t(frames), 0.0f);
  advanceVoices(acc_.data(), frames);
  for (int i = 0; i < frames; ++i) out[i] = acc_[size_t(i)] * listenerVolume_;
  limit(out, frames);
  record(out, frames);
  if (auto ring = output_.lock()) ring->write(out, frames);
  mixed_ += frames;
  summed_ += frames;
}

void AudioMixer::advanceVoices(float* acc, int frames) {
  if (paused_) return;  // every voice holds its place
  // In start order, so the sum is the same on every run.
  size_t kept = 0;
  for (size_t i = 0; i < voices_.size(); ++i) {
    if (!mixVoice(voices_[i], acc, frames)) continue;
    if (kept != i) voices_[kept] = std::move(voices_[i]);
    ++kept;
  }
  voices_.resize(kept);
}

bool AudioMixer::mixVoice(Voice& voice, float* acc, int frames) {
  const std::shared_ptr<const VoiceControl> control = voice.control.lock();
  if (!control) return false;
  const float gain = control->mute ? 0.0f : control->volume * voice.volumeScale;
  const bool loop = voice.main && control->loop;
  const std::vector<float>& s = voice.clip->samples;
  const size_t size = s.size();
  const double length = double(size);
  int done = 0;
  while (done < frames) {
    if (voice.position >= length) {
      if (!loop) return false;
      voice.position = std::fmod(voice.position, length);
    }
    // The stretch up to the clip's end (or the block's), mixed without further checks.
    const int run = int(std::min<double>(frames - done, std::ceil((length - voice.position) / voice.step)));
    const double from = voice.position;
    if (gain == 0.0f || !acc) {
      // Muted or unheard: it only moves on.
    } else if (voice.step == 1.0 && from == std::floor(from)) {
      const float* in = s.data() + size_t(from);
      float* to = acc + done;
      for (int i = 0; i < run; ++i) to[i] += gain * in[i];
    } else {
      // Linear interpolation; only the last sample's neighbour lies past the end.
      const int inside = std::clamp(int(std::ceil((length - 1 - from) / voice.step)), 0, run);
      float* to = acc + done;
      for (int i = 0; i < run; ++i) {
        const double position = from + double(i) * voice.step;
        const int64_t at = int64_t(position);
        const float frac = float(position - double(at));
        // Past the end the neighbour is the first sample again in a loop, and silence otherwise.
        const float next = i < inside ? s[size_t(at) + 1] : (loop ? s[0] : 0.0f);
        to[i] += gain * (s[size_t(at)] + frac * (next - s[size_t(at)]));
      }
    }
    voice.position = from + double(run) * voice.step;
    done += run;
  }
  return loop || voice.position < length;
}

void AudioMixer::limit(float* out, int frames) {
  // Instant attack, smooth release: overlapping hits get quieter together instead of clipping.
  float gain = limiterGain_;  // a local: the compiler cannot keep a member in a register across `out`
  for (int i = 0; i < frames; ++i) {
    const float level = std::abs(out[i]);
    if (level * gain > kCeiling) gain = kCeiling / level;
    out[i] = std::clamp(out[i] * gain, -1.0f, 1.0f);
    gain += (1.0f - gain) * kRelease;
  }
  limiterGain_ = gain;
}

void AudioMixer::record(const float* out, int frames) {
  historySilent_ = false;
  const size_t size = history_.size();
  const size_t n = std::min(size_t(frames), size);
  const float* from = out + (size_t(frames) - n);
  const size_t first = std::min(n, size - historyEnd_);  // up to the end of the buffer, then from its start
  std::copy(from, from + first, history_.begin() + std::ptrdiff_t(historyEnd_));
  std::copy(from + first, from + n, history_.begin());
  historyEnd_ = (historyEnd_ + n) % size;
}

std::vector<float> AudioMixer::latestForSpectrum(int bins) {
  if (bins < kMinSpectrumBins || bins > kMaxSpectrumBins || !isPowerOfTwo(size_t(bins))) return {};
  catchUp();
  const size_t n = 2 * size_t(bins);
  const size_t size = history_.size();
  const size_t begin = (historyEnd_ + size - n) % size;
  const size_t first = std::min(n, size - begin);
  std::vector<float> latest(n);
  std::copy(history_.begin() + std::ptrdiff_t(begin), history_.begin() + std::ptrdiff_t(begin + first),
            latest.begin());
  std::copy(history_.begin(), history_.begin() + std::ptrdiff_t(n - first),
            latest.begin() + std::ptrdiff_t(first));
  return latest;
}

std::vector<float> AudioMixer::outputSpectrum(int bins) {
  const std::vector<float> latest = latestForSpectrum(bins);
  return latest.empty() ? std::vector<float>() : amplitudeSpectrum(latest);
}

std::optional<float> AudioMixer::outputZeroBin(int bins) {
  const std::vector<float> latest = latestForSpectrum(bins);
  if (latest.empty()) return std::nullopt;
  return zeroBinAmplitude(latest);
}

// ------------------------------------------------------------------------------------------------
// The device
// ------------------------------------------------------------------------------------------------
std::shared_ptr<AudioRing> AudioMixer::openOutput(int capacity) {
  auto ring = std::make_shared<AudioRing>(capacity);
  output_ = ring;
  return ring;
}

}  // namespace trevalon
