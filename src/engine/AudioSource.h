#pragma once
// A sound emitter on an object: its own clip (music, a button sound) played with play(), and any number
// of overlapping one-shots. It sounds only while it is enabled and its object is active; disabling it,
// hiding the object or destroying it stops everything it plays.
//
// Every sound that starts is written to the trace as {"ev":"sound","name":…,"clip":…}: the name is the
// sound name the caller gives (the game's own names, "enemyHit2", "coins"), or the object's name when
// the caller gives none; the clip is the clip's resource path. A muted source still starts (and traces)
// its sounds; they play silently.

#include <memory>
#include <string_view>

#include "engine/AudioClip.h"
#include "engine/AudioMixer.h"
#include "engine/Component.h"

namespace trevalon {

class AudioSource : public Component {
 public:
  AudioSource();

  // Also takes the clip's own loop flag; setLoop() after it overrides that.
  void setClip(std::shared_ptr<const AudioClip> clip);
  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  void setVolume(float volume);  // 0-1; applies at once to what is playing, one-shots included
  float volume() const { return control_->volume; }
  void setMute(bool mute);
  bool mute() const { return control_->mute; }
  void setLoop(bool loop);
  bool loop() const { return control_->loop; }
  // Plays the clip whenever the source becomes enabled and active (level music, ambience).
  void setPlayOnEnable(bool play) { playOnEnable_ = play; }
  bool playOnEnable() const { return playOnEnable_; }

  // Plays the clip from its start, replacing an earlier play() still sounding (one-shots go on).
  // False, and nothing happens, without a clip or while the source is disabled or its object inactive.
  bool play(std::string_view soundName = {});
  // Plays `clip` once over whatever is already sounding, at the source's volume times volumeScale.
  bool playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1,
                   std::string_view soundName = {});
  // Stops the clip and every one-shot of this source.
  void stop();
  // Whether the clip started by play() is still sounding (one-shots do not count).
  bool isPlaying() const;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  AudioMixer* mixer() const;  // the engine's, if it has one; nullptr once the source has left its object
  void traceStart(const AudioClip& clip, std::string_view soundName);

  std::shared_ptr<const AudioClip> clip_;
  std::shared_ptr<VoiceControl> control_;  // shared with the mixer's voices; they stop when it goes
  VoiceId main_ = 0;
  bool playOnEnable_ = false;
};

}  // namespace trevalon
