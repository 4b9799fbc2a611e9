/*
 * Starts and stops sounds on the engine's mixer and steers them through one control block that the
 * clip and the one-shots share. Setters let the mixer catch up before they touch that block, so
 * audio already due keeps the old values. Only the id of the sound begun by play() is kept, in
 * main_.
 */
#include "engine/AudioSource.h"

#include <algorithm>

#include "engine/Engine.h"

namespace trevalon {

AudioSource::AudioSource() : control_(std::make_shared<VoiceControl>()) {}

AudioMixer* AudioSource::mixer() const {
  // Without a mixer nothing is playing yet: only starting a sound needs to make one.
  return gameObject() ? engine().services().get<AudioMixer>() : nullptr;
}

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
  // A null clip leaves the loop flag as it was.
  clip_ = std::move(clip);
  if (clip_) setLoop(clip_->loop);
}

// Changes wait for the audio that is already due, so they start where this frame's audio starts.
void AudioSource::setVolume(float volume) {
  if (AudioMixer* m = mixer()) m->catchUp();
  control_->volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::setMute(bool mute) {
  if (AudioMixer* m = mixer()) m->catchUp();
  control_->mute = mute;
}

void AudioSource::setLoop(bool loop) {
  if (AudioMixer* m = mixer()) m->catchUp();
  control_->loop = loop;
}

bool AudioSource::play(std::string_view soundName) {
  if (!clip_ || !isActiveAndEnabled()) return false;
  AudioMixer& m = AudioMixer::of(engine());
  if (main_) m.stop(main_);
  // A failed start leaves 0 here, so the id of the sound just stopped does not linger.
  main_ = m.start(clip_, control_, 1.0f, true);
  if (!main_) return false;
  traceStart(*clip_, soundName);
  return true;
}

bool AudioSource::playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale,
                              std::string_view soundName) {
  if (!clip || !isActiveAndEnabled()) return false;
  // Taken before the move below, after which clip itself may be empty while the trace still needs
  // its path.
  const AudioClip& played = *clip;
  if (!AudioMixer::of(engine()).start(std::move(clip), control_, volumeScale, false)) return false;
  traceStart(played, soundName);
  return true;
}

void AudioSource::stop() {
  main_ = 0;
  // One-shot ids are not kept, so their voices are found by the control block they share with the
  // clip.
  if (AudioMixer* m = mixer()) m->stopAll(control_.get());
}

bool AudioSource::isPlaying() const {
  AudioMixer* m = mixer();
  return m && m->isPlaying(main_);
}

void AudioSource::onEnable() {
  if (playOnEnable_) play();
}

void AudioSource::onDisable() {
  stop();
}

void AudioSource::onDestroy() {
  stop();
}

void AudioSource::traceStart(const AudioClip& clip, std::string_view soundName) {
  Trace& trace = engine().trace();
  // Asked first, so that no event is built when sounds are not traced.
  if (!trace.wants("sound")) return;
  const std::string_view name = soundName.empty() ? std::string_view(gameObject()->name()) : soundName;
  trace.emit("sound", {{"name", name}, {"clip", clip.path}});
}

}  // namespace trevalon
