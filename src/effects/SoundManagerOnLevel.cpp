/*
 * Turns a sound name into a one-shot on the level's effects source. start() fills the static clip
 * slots and finds the two sources; PlaySound() works from those statics alone, so it needs start()
 * to have run first. Both tables hold the addresses of the slots, not the clips, so they can exist
 * before anything is loaded. A later instance's start() overwrites the slots and sources for every
 * caller.
 */
#include "effects/SoundManagerOnLevel.h"

#include <optional>
#include <string_view>

#include "engine/Engine.h"
#include "home/HomeUIManager.h"

namespace trevalon {

using Clip = SoundManagerOnLevel::Clip;

Clip SoundManagerOnLevel::enemyHitClip;
Clip SoundManagerOnLevel::enemyHitClip2;
Clip SoundManagerOnLevel::playerFlyClip;
Clip SoundManagerOnLevel::monsterAreComingClip;
Clip SoundManagerOnLevel::bossAttackClip;
Clip SoundManagerOnLevel::reviveClip;
Clip SoundManagerOnLevel::coinsClip;
Clip SoundManagerOnLevel::enemyDeathClip;
Clip SoundManagerOnLevel::defeatClip;
Clip SoundManagerOnLevel::gateBrokeClip;
Clip SoundManagerOnLevel::afterReviveClip;
Clip SoundManagerOnLevel::victoryClip;
Clip SoundManagerOnLevel::popUpWindowClip;
Clip SoundManagerOnLevel::playerDeadClip;
Clip SoundManagerOnLevel::btnClkClip;
Handle<AudioSource> SoundManagerOnLevel::audioSrc;
Handle<AudioSource> SoundManagerOnLevel::mainMusicSource;

namespace {

using S = SoundManagerOnLevel;

// Loaded in this order when the sound player starts; the paths are case-sensitive.
struct ClipPath {
  Clip* clip;
  std::string_view path;
};
const ClipPath kClipPaths[] = {
    {&S::enemyHitClip, "Audio/SFX/EnemyHit"},
    {&S::enemyHitClip2, "Audio/SFX/Enemyhit2"},
    {&S::playerFlyClip, "Audio/SFX/CharacterFly"},
    {&S::monsterAreComingClip, "Audio/SFX/MonstersAreComing"},
    {&S::bossAttackClip, "Audio/SFX/BossAttack"},
    {&S::reviveClip, "Audio/SFX/Revive"},
    {&S::coinsClip, "Audio/SFX/Coins"},
    {&S::enemyDeathClip, "Audio/SFX/EnemyDeath"},
    {&S::defeatClip, "Audio/SFX/Defeat"},
    {&S::gateBrokeClip, "Audio/SFX/Nextlevel"},
    {&S::afterReviveClip, "Audio/SFX/Revive2"},
    {&S::victoryClip, "Audio/SFX/Victory"},
    {&S::popUpWindowClip, "Audio/SFX/Popupwindow"},
    {&S::playerDeadClip, "Audio/SFX/playerDead"},
    {&S::btnClkClip, "Audio/SFX/MainMenuButton"},
};

// The sound names the level asks for, matched exactly; some set the music volume before they play.
struct Sound {
  std::string_view name;
  Clip* clip;  // nullptr: "monsterComimg", whose clip depends on the level
  // Without a value the music stays at the last volume set: after "coins" it is at 0.7, "enemyHit"
  // leaves it there, and "victory" then takes it to 0.5.
  std::optional<float> musicVolume;
};
const Sound kSounds[] = {
    {"enemyHit", &S::enemyHitClip, std::nullopt},
    {"enemyHit2", &S::enemyHitClip2, std::nullopt},
    {"enemydeath", &S::enemyDeathClip, std::nullopt},
    {"coins", &S::coinsClip, 0.7f},
    {"monsterComimg", nullptr, std::nullopt},
    {"gatebroke", &S::gateBrokeClip, 0.5f},
    {"playerFly", &S::playerFlyClip, 0.5f},
    {"victory", &S::victoryClip, 0.5f},
    {"popUpWindow", &S::popUpWindowClip, 0.5f},
    {"defeat", &S::defeatClip, 0.5f},
    {"btnclick", &S::btnClkClip, 0.5f},
    {"revive", &S::reviveClip, 0.5f},
    {"afterRevive", &S::afterReviveClip, 0.2f},
    {"playerdead", &S::playerDeadClip, 0.5f},
};

// The result points into the static table, so it stays valid after the call.
const Sound* findSound(std::string_view name) {
  for (const Sound& s : kSounds)
    if (s.name == name) return &s;
  return nullptr;
}

}  // namespace

void SoundManagerOnLevel::start() {
  const Resources& res = engine().resources();
  for (const ClipPath& c : kClipPaths) *c.clip = res.find<AudioClip>(c.path);
  audioSrc = gameObject()->getComponent<AudioSource>();
  GameObject* camera = engine().findWithTag("MainCamera");
  // With no such camera the handle is cleared: effects still play, and PlaySound skips the volume
  // step.
  mainMusicSource = camera ? camera->getComponent<AudioSource>() : nullptr;
}

void SoundManagerOnLevel::PlaySound(std::string_view clip) {
  // The stored switch is reached through whichever of the level's sources is still there.
  AudioSource* effects = audioSrc.get();
  AudioSource* music = mainMusicSource.get();
  const Component* any = effects ? static_cast<const Component*>(effects) : music;
  // Only the exact text "ON" passes. Leaving here, before the lookup, also keeps a switched-off
  // sound from touching the music volume.
  if (!any || any->prefs().getString("SoundEffects") != "ON") return;

  const Sound* sound = findSound(clip);
  if (!sound) return;
  Clip played;
  if (sound->clip) {
    played = *sound->clip;
  } else {
    // Boss levels (every sixth) warn of the boss; the others of the monsters.
    const auto& home = HomeUIManager::instance;
    if (!home) return;
    // Level 12 gives 12 % 6 = 0, the boss clip; level 13 gives 1, the monsters' clip.
    played = home->level % 6 == 0 ? bossAttackClip : monsterAreComingClip;
  }
  // Comes before the clip check, so the music volume changes even when the sound's own clip is
  // missing.
  if (sound->musicVolume && music) music->setVolume(*sound->musicVolume);
  // The name passed on is the table's literal, which outlives the call, unlike the caller's view.
  if (effects && played) effects->playOneShot(played, 1, sound->name);
}

}  // namespace trevalon
