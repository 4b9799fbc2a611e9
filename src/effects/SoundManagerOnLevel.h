#pragma once
// The level's sound player: loads the level's sound effects when it starts; any level component then
// asks for a sound by its name with PlaySound. The sound-effects switch, the name table and the music
// volume each sound sets live here; all of it is class-wide, so callers need no reference to it.

#include <memory>
#include <string_view>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace trevalon {

class SoundManagerOnLevel : public Component {
 public:
  using Clip = std::shared_ptr<const AudioClip>;

  static Clip enemyHitClip;
  static Clip enemyHitClip2;
  static Clip playerFlyClip;
  static Clip monsterAreComingClip;
  static Clip bossAttackClip;
  static Clip reviveClip;
  static Clip coinsClip;
  static Clip enemyDeathClip;
  static Clip defeatClip;
  static Clip gateBrokeClip;
  static Clip afterReviveClip;
  static Clip victoryClip;
  static Clip popUpWindowClip;
  static Clip playerDeadClip;
  static Clip btnClkClip;

  static Handle<AudioSource> audioSrc;         // on the sound player's own object: every effect
  static Handle<AudioSource> mainMusicSource;  // on the object tagged "MainCamera": the level music

  // Plays the sound of that name once (see the table in the .cpp), setting the music volume first
  // where the sound asks for it. Nothing when sound effects are not "ON" or the name is unknown.
  static void PlaySound(std::string_view clip);

  void start() override;
};

}  // namespace trevalon
