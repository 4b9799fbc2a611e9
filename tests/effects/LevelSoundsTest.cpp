// The level's sound player: the table of sound names with the clip and music volume of each, the
// sound-effects switch, the level-dependent warning and overlapping one-shots.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/AudioMixer.h"
#include "level/LevelFixture.h"

namespace trevalon {
namespace {

// Runs a started level with sound effects on. Sounds are read back from the trace as "sound"
// events, and the music's volume from its source.
class LevelSoundsTest : public testing::LevelFixture {
 protected:
  void SetUp() override {
    engine.prefs().setString("SoundEffects", "ON");
    startLevel({.level = 13});
    // None of the sounds sets 0.9, so a volume still at 0.9 means the music was left alone. The
    // trace is cleared after the level has started, so that sounds from the start are not counted.
    music->setVolume(0.9f);
    trace.clear();
  }
  // Gives an empty text when nothing has played, so a comparison fails cleanly instead of reading
  // from an empty list.
  std::string lastClip() const {
    const auto played = events("sound");
    return played.empty() ? std::string() : played.back().value("clip", "");
  }
};

TEST_F(LevelSoundsTest, EachNamePlaysItsClipAndSetsTheMusicFirst) {
  const struct {
    const char* name;
    const char* clip;
    std::optional<float> music;  // none: left as it was
  } table[] = {
      {"enemyHit", "Audio/SFX/EnemyHit", std::nullopt},
      {"enemyHit2", "Audio/SFX/Enemyhit2", std::nullopt},
      {"enemydeath", "Audio/SFX/EnemyDeath", std::nullopt},
      {"coins", "Audio/SFX/Coins", 0.7f},
      {"monsterComimg", "Audio/SFX/MonstersAreComing", std::nullopt},
      {"gatebroke", "Audio/SFX/Nextlevel", 0.5f},
      {"playerFly", "Audio/SFX/CharacterFly", 0.5f},
      {"victory", "Audio/SFX/Victory", 0.5f},
      {"popUpWindow", "Audio/SFX/Popupwindow", 0.5f},
      {"defeat", "Audio/SFX/Defeat", 0.5f},
      {"btnclick", "Audio/SFX/MainMenuButton", 0.5f},
      {"revive", "Audio/SFX/Revive", 0.5f},
      {"afterRevive", "Audio/SFX/Revive2", 0.2f},
      {"playerdead", "Audio/SFX/playerDead", 0.5f},
  };
  for (const auto& row : table) {
    // Reset for each row, or an earlier row could hide a mistake: after "gatebroke" the volume is
    // 0.5, and "playerFly" would pass without setting anything.
    music->setVolume(0.9f);
    trace.clear();
    SoundManagerOnLevel::PlaySound(row.name);
    // Exactly one event is required before the first one is read.
    ASSERT_EQ(events("sound").size(), 1u) << row.name;
    EXPECT_EQ(events("sound")[0]["name"], row.name);
    EXPECT_EQ(lastClip(), row.clip) << row.name;
    EXPECT_FLOAT_EQ(music->volume(), row.music.value_or(0.9f)) << row.name;
  }
}

// "enemyHit" sets no volume, so it shows what the sound before it left: 0.2 after "afterRevive",
// then 0.7 after "coins". The 20 frames between steps show that the volume does not drift back by
// itself.
TEST_F(LevelSoundsTest, MusicKeepsTheVolumeOfTheLastSoundThatSetIt) {
  const struct {
    const char* name;
    float music;
  } sequence[] = {
      {"afterRevive", 0.2f}, {"enemyHit", 0.2f}, {"victory", 0.5f}, {"coins", 0.7f}, {"enemyHit", 0.7f}};
  for (const auto& step : sequence) {
    SoundManagerOnLevel::PlaySound(step.name);
    runFrames(20);
    EXPECT_FLOAT_EQ(music->volume(), step.music) << step.name;
  }
}

// Near misses are ignored without touching the volume. The known name is "monsterComimg", so the
// usual spelling plays nothing, and "playerDead" is part of a clip's path while the name is
// "playerdead".
TEST_F(LevelSoundsTest, NamesMatchExactly) {
  for (const char* name :
       {"EnemyHit", "enemyhit", "Coins", "playerDead", "enemyDeath", "", "monsterComing"}) {
    SoundManagerOnLevel::PlaySound(name);
  }
  EXPECT_TRUE(events("sound").empty());
  EXPECT_FLOAT_EQ(music->volume(), 0.9f);
}

// The setting is changed while the level runs, so it has to be looked up on each call. With sounds
// off the music is left alone too: "coins" would otherwise have set it to 0.7.
TEST_F(LevelSoundsTest, NothingUnlessSoundEffectsAreExactlyOn) {
  for (const char* setting : {"OFF", "on", "ON "}) {
    engine.prefs().setString("SoundEffects", setting);
    SoundManagerOnLevel::PlaySound("coins");
  }
  engine.prefs().setInt("SoundEffects", 1);  // an int entry reads as no text at all
  SoundManagerOnLevel::PlaySound("coins");
  EXPECT_TRUE(events("sound").empty());
  EXPECT_FLOAT_EQ(music->volume(), 0.9f);
}

TEST_F(LevelSoundsTest, WarningDependsOnTheCarriedLevel) {
  const struct {
    int level;
    const char* clip;
  } cases[] = {{12, "Audio/SFX/BossAttack"},
               {13, "Audio/SFX/MonstersAreComing"},
               {48, "Audio/SFX/BossAttack"},
               {1, "Audio/SFX/MonstersAreComing"}};
  for (const auto& c : cases) {
    // Changed after the level has started, so the clip must be chosen when the sound is played,
    // not when the level loads.
    home->level = c.level;
    SoundManagerOnLevel::PlaySound("monsterComimg");
    EXPECT_EQ(lastClip(), c.clip) << c.level;
  }
}

TEST_F(LevelSoundsTest, MissingClipPlaysNothingButStillSetsTheMusic) {
  // The clip is a static member, so the null outlasts this test body; a later test playing "coins"
  // relies on the clip being set again.
  SoundManagerOnLevel::coinsClip = nullptr;
  SoundManagerOnLevel::PlaySound("coins");
  EXPECT_TRUE(events("sound").empty());
  EXPECT_FLOAT_EQ(music->volume(), 0.7f);
}

// No frame runs between the calls, and a new hit must neither cut off nor merge with an earlier
// one: ten calls leave ten voices in the mixer.
TEST_F(LevelSoundsTest, TenHitsInOneFrameAllSound) {
  for (int i = 0; i < 10; ++i) SoundManagerOnLevel::PlaySound("enemyHit");
  EXPECT_EQ(events("sound").size(), 10u);
  EXPECT_EQ(AudioMixer::of(engine).voiceCount(), 10);
}

}  // namespace
}  // namespace trevalon
