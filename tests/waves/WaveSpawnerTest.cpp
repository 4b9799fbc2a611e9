// The wave spawners' shared shape (script timer, creation loop, health text, colour bands) and what
// each member adds (sprites, patterns, boss arrivals, army clean-up), in small level scenes run
// through the real frame loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/SpriteRenderer.h"
#include "engine/TextMesh.h"
#include "engine/ui/Slider.h"
#include "level/LevelFixture.h"
#include "level/ShowFinalGate.h"
#include "waves/BonusEnemy.h"
#include "waves/MeltorArmySpawn.h"
#include "waves/NewEnamy.h"
#include "waves/SpawnBossArmy.h"
#include "waves/SpawnKataEnemy.h"
#include "waves/SpawnNightMastorArmy.h"
#include "waves/SpawnSandArmy.h"
#include "waves/SpwanSpeedoEnemy.h"
#include "waves/VolcaArmySpawn.h"
#include "waves/spawnDarcshoArmy.h"

namespace trevalon {
namespace {

using testing::kLevelFrame;

constexpr Vec3 kSpawnPoint{0.5f, 6, 0};  // well away from the hero, who stands at the origin

// An enemy as the templates build it: tagged, with a sprite and its health text as first child.
Template enemyTemplate(std::string tag, std::string sprite = "Enemy") {
  // The strings are copied into the lambda, so the template stays usable after this function has
  // returned, and each call builds a new object.
  return [tag, sprite](Engine& e) {
    // The name differs from the tag. A test that finds enemies by name, such as "SpeedoEnemy",
    // passes only if creation gives them a new name.
    GameObject* o = e.createObject("EnemyTemplate");
    o->setTag(tag);
    o->addComponent<SpriteRenderer>()->setSprite(sprite);
    e.createObject("Health", o)->addComponent<TextMesh>();
    return o;
  };
}

// An empty result can mean no child, no TextMesh or an empty text. Tests that turn the result into
// a number rely on a text being there, since std::stoi throws on an empty string.
std::string healthText(const GameObject& enemy) {
  const GameObject* label = enemy.child(0);
  const TextMesh* text = label ? label->getComponent<TextMesh>() : nullptr;
  return text ? text->text() : "";
}

class WaveSpawnerTest : public testing::LevelFixture {
 protected:
  WaveSpawnerTest() {
    // Here 1 stands for a living boss and 0 for a dead one, whatever the key names suggest.
    // Without this, the armies under test could be removed as soon as they appear.
    for (const char* key : {"isSooterBossDead", "isElectrocBossDead", "isNightBossDead", "isSandMonsterDead",
                            "isMeltorDead", "isVolkaBossDead", "isDarcshowDead"}) {
      engine.prefs().setInt(key, 1);
    }
  }

  // Starts a level whose scene holds one spawner of class T at the spawn point, set up by `setup`.
  template <class T>
  T* startWith(std::function<void(T&)> setup, std::function<void(Engine&)> more = nullptr) {
    // Filled in by the scene lambda during startLevel, and owned by the engine.
    T* spawner = nullptr;
    testing::LevelOptions options;
    options.extra = [&](Engine& e) {
      GameObject* point = e.createObject("SpawnPoint");
      point->setPosition(kSpawnPoint);
      spawner = point->addComponent<T>();
      // The fields are set right after the component is added and before more runs. Objects made
      // in more therefore can't be handed over in setup; tests that need this assign them after
      // startWith.
      setup(*spawner);
      if (more) more(e);
    };
    startLevel(options);
    return spawner;
  }

  // Game times at which objects with this tag were created.
  std::vector<double> creationTimes(std::string_view tag) const {
    // This reads the whole trace, so a test that starts several levels has to clear the trace
    // between them.
    std::vector<double> times;
    for (const auto& e : events("create"))
      if (e.value("tag", "") == tag) times.push_back(e.value("t", 0.0));
    return times;
  }

  // The times fall due `first` seconds after the start and then `interval` apart; each wait may end
  // up to one frame late, and the next wait counts from there.
  static void expectSchedule(const std::vector<double>& times, double start, double first, double interval,
                             size_t count) {
    // A failed ASSERT leaves this helper but not the calling test, which goes on with its other
    // checks.
    ASSERT_EQ(times.size(), count);
    double due = start + first;
    for (double t : times) {
      EXPECT_GE(t, due - 1e-4);
      EXPECT_LT(t, due + kLevelFrame + 1e-4);
      // The next due time counts from the actual creation, so lateness adds up instead of being
      // caught up. With an interval of 0.8 s, an enemy due at 4 s that comes at 4.02 s moves the
      // next one to 4.82 s.
      due = t + interval;
    }
  }
};

TEST_F(WaveSpawnerTest, SpeedoEnemiesComeAfterTheScriptTimerOneEveryIntervalUntilTheCountIsSpent) {
  // The first delay of 4 s and the interval of 0.8 s are not set here, so the test also pins down
  // the member's defaults.
  auto* spawner = startWith<SpwanSpeedoEnemy>([](SpwanSpeedoEnemy& s) {
    s.Enamy = enemyTemplate("SpeedoEnemy");
    s.randomHardness = {20, 100};
    s.noOfSpeedoEnemy = 3;
    s.enamyWidth = 2;
    s.enamyHeight = 3;
  });
  const double started = engine.clock().time;
  // The third enemy is due at about 5.6 s. The rest of the run would reveal a fourth if the count
  // did not stop the loop.
  runFor(10);

  expectSchedule(creationTimes("SpeedoEnemy"), started, 4, 0.8, 3);
  EXPECT_EQ(spawner->noOfSpeedoEnemy, 0);
  EXPECT_EQ(SpwanSpeedoEnemy::instance.get(), spawner);
  const std::vector<GameObject*> enemies = engine.findAllNamed("SpeedoEnemy");
  ASSERT_EQ(enemies.size(), 3u);
  for (GameObject* enemy : enemies) {
    EXPECT_EQ(enemy->parent(), spawner->gameObject());
    EXPECT_NEAR(distance(enemy->position(), kSpawnPoint), 0, 1e-4);
    // Width and height become the x and y scale, and z is set to 0.
    EXPECT_EQ(enemy->localScale(), (Vec3{2, 3, 0}));
  }
  // The thresholds derive from the upper bound 100 of randomHardness; the lower bound 20 plays no
  // part.
  EXPECT_EQ(spawner->colorRange, (std::array<int, 4>{100, 75, 50, 25}));
}

// Each member's first delay, interval, count, template and health text.
TEST_F(WaveSpawnerTest, EveryMemberKeepsItsOwnScheduleAndCount) {
  struct Case {
    const char* member;
    std::function<Component*(GameObject&)> add;  // three enemies tagged "Army", health 1500
    // The remaining count sits in a different field for nearly every member, and for NewEnamy in
    // home instead of the spawner, so each case brings its own reader.
    std::function<int(Component&)> left;
    double first, interval;
    const char* written;
  };
  const Template army = enemyTemplate("Army");
  // SpawnBossArmy, SpawnNightMastorArmy and SpawnSandArmy are given no template field below. They
  // find their enemy among the resources by these names, which must be registered before the level
  // runs.
  engine.resources().addTemplate("SooterArmy", army);
  engine.resources().addTemplate("NightMastorArmy", army);
  engine.resources().addTemplate("SandArmyReal", army);
  // The upper bound is excluded, so this range holds the single value 1500 and the health text is
  // known in advance.
  const std::array<int, 2> hardness{1500, 1501};
  const std::vector<Case> cases = {
      {"SpwanSpeedoEnemy",
       [&](GameObject& o) {
         auto* s = o.addComponent<SpwanSpeedoEnemy>();
         s->Enamy = army, s->randomHardness = hardness, s->noOfSpeedoEnemy = 3;
         return s;
       },
       [](Component& c) { return static_cast<SpwanSpeedoEnemy&>(c).noOfSpeedoEnemy; }, 4, 0.8, "1.5K"},
      {"NewEnamy",
       [&](GameObject& o) {
         auto* s = o.addComponent<NewEnamy>();
         s->Enamy = army, s->randomHardness = hardness, s->timeCounter = 2.5f;
         // NewEnamy takes its count from home, so it is set there and not on the spawner.
         home->numOfPlayerFollowEnemy = 3;
         return s;
       },
       [this](Component&) { return home->numOfPlayerFollowEnemy; }, 2.5, 1.5, "1.5K"},
      {"SpawnBossArmy",
       [&](GameObject& o) {
         auto* s = o.addComponent<SpawnBossArmy>();
         s->randomHardness = hardness, s->numOfenemy = 3, s->timeCounter = 1;
         return s;
       },
       [](Component& c) { return static_cast<SpawnBossArmy&>(c).numOfenemy; }, 1, 5, "1.5K"},
      {"SpawnKataEnemy",
       [&](GameObject& o) {
         auto* s = o.addComponent<SpawnKataEnemy>();
         s->kataEnemy = army, s->randomHardness = hardness, s->noOfKataEnemy = 3;
         return s;
       },
       [](Component& c) { return static_cast<SpawnKataEnemy&>(c).noOfKataEnemy; }, 6, 1, "1.5K"},
      {"SpawnNightMastorArmy",
       [&](GameObject& o) {
         auto* s = o.addComponent<SpawnNightMastorArmy>();
         // The boss comes first, at 2 s, and timeCounter counts from there: 2 + 1.5 gives the 3.5
         // s in this case.
         s->randomHardness = hardness, s->numOfenemy = 3, s->timeCounter = 1.5f;
         return s;
       },
       [](Component& c) { return static_cast<SpawnNightMastorArmy&>(c).numOfenemy; }, 3.5, 4, "1500"},
      {"SpawnSandArmy",
       [&](GameObject& o) {
         auto* s = o.addComponent<SpawnSandArmy>();
         // This member has both times as fields: sciptTimer is the first delay and waittingTime
         // the interval.
         s->randomHardness = hardness, s->numOfenemy = 3, s->sciptTimer = 3, s->waittingTime = 0.5f;
         return s;
       },
       [](Component& c) { return static_cast<SpawnSandArmy&>(c).numOfenemy; }, 3, 0.5, "1.5K"},
      {"MeltorArmySpawn",
       [&](GameObject& o) {
         auto* s = o.addComponent<MeltorArmySpawn>();
         s->ArmyPrefeb = army, s->randomHardness = hardness, s->numOfenemy = 3, s->timeCounter = 0.5f;
         return s;
       },
       [](Component& c) { return static_cast<MeltorArmySpawn&>(c).numOfenemy; }, 0.5, 2, "1.5K"},
      {"VolcaArmySpawn",
       [&](GameObject& o) {
         auto* s = o.addComponent<VolcaArmySpawn>();
         s->ArmyPrefeb = army, s->randomHardness = hardness, s->numOfenemy = 3, s->timeCounter = 0.5f;
         return s;
       },
       [](Component& c) { return static_cast<VolcaArmySpawn&>(c).numOfenemy; }, 0.5, 2, "1.5K"},
      {"spawnDarcshoArmy",
       [&](GameObject& o) {
         auto* s = o.addComponent<spawnDarcshoArmy>();
         // No delay is set: the first enemy is due at the start of the level and the next ones
         // follow 4 s apart.
         s->ArmyPrefeb = army, s->randomHardness = hardness, s->numOfenemy = 3;
         return s;
       },
       [](Component& c) { return static_cast<spawnDarcshoArmy&>(c).numOfenemy; }, 0, 4, "1.5K"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member);
    // The cases all use the tag "Army", so creations of an earlier case would otherwise be counted
    // too.
    trace.clear();
    Component* spawner = nullptr;
    testing::LevelOptions options;
    options.extra = [&](Engine& e) {
      GameObject* point = e.createObject("SpawnPoint");
      point->setPosition(kSpawnPoint);
      spawner = c.add(*point);
    };
    startLevel(options);
    const double started = engine.clock().time;
    // The run goes a full interval and 1 s past the third turn. For the first case it ends at 7.4
    // s, while a fourth enemy would be due at about 6.4 s.
    runFor(c.first + 3 * c.interval + 1);

    expectSchedule(creationTimes("Army"), started, c.first, c.interval, 3);
    EXPECT_EQ(c.left(*spawner), 0);
    for (GameObject* enemy : engine.findAllWithTag("Army")) {
      EXPECT_EQ(healthText(*enemy), c.written);
      EXPECT_EQ(enemy->parent(), spawner->gameObject());
    }
  }
}

TEST_F(WaveSpawnerTest, ACountOfZeroCreatesNothing) {
  // The count is left at its default of 0, and the final check also shows that it does not drop
  // below zero.
  auto* spawner = startWith<SpawnKataEnemy>([](SpawnKataEnemy& s) {
    s.kataEnemy = enemyTemplate("KataEnemy");
    s.randomHardness = {20, 100};
  });
  // Kata's first turn comes at 6 s, so this run covers several turns.
  runFor(10);
  EXPECT_TRUE(creationTimes("KataEnemy").empty());
  EXPECT_EQ(spawner->noOfKataEnemy, 0);
}

TEST_F(WaveSpawnerTest, HealthIsDrawnFromTheLowerBoundUpToButNotIncludingTheUpper) {
  struct Case {
    std::array<int, 2> hardness;
    int lowest, highest;
  };
  // The second case has equal bounds. It yields the bound itself, although the upper one is
  // otherwise left out.
  for (const Case& c : {Case{{20, 100}, 20, 99}, Case{{7, 7}, 7, 7}}) {
    auto* spawner = startWith<SpwanSpeedoEnemy>([&](SpwanSpeedoEnemy& s) {
      s.Enamy = enemyTemplate("SpeedoEnemy");
      s.randomHardness = c.hardness;
    });
    std::vector<int> healths;
    // The creation method is called directly, without waiting for turns. With 80 equally likely
    // values, a given one would be missing from 1000 draws about three times in a million, so both
    // ends can be expected to turn up.
    for (int i = 0; i < 1000; ++i) spawner->makeNewEnamy();
    // The healths are read back from the texts. This works because they stay below 1000; a
    // shortened text such as "1.5K" would be read as 1.
    for (GameObject* enemy : spawner->gameObject()->children())
      healths.push_back(std::stoi(healthText(*enemy)));
    ASSERT_EQ(healths.size(), 1000u);
    EXPECT_EQ(*std::min_element(healths.begin(), healths.end()), c.lowest);
    EXPECT_EQ(*std::max_element(healths.begin(), healths.end()), c.highest);
  }
}

TEST_F(WaveSpawnerTest, ColourThresholdsComeFromTheUpperBoundRoundedHalfToEven) {
  struct Case {
    int upper;
    std::array<int, 4> thresholds;
  };
  // The first threshold is the bound itself; the others fit three quarters, half and a quarter of
  // the bound cut down to a multiple of ten. For 55 that is 50, giving 37.5, 25 and 12.5, rounded
  // to 38, 25 and 12. For 30, 22.5 becomes 22 and 7.5 becomes 8. For 9 the base is 0.
  for (const Case& c : {Case{100, {100, 75, 50, 25}}, Case{55, {55, 38, 25, 12}}, Case{30, {30, 22, 15, 8}},
                        Case{9, {9, 0, 0, 0}}}) {
    EXPECT_EQ(colorThresholds(c.upper), c.thresholds) << c.upper;
  }
}

TEST_F(WaveSpawnerTest, HealthBandsAreTestedFromTheTopBandDown) {
  struct Case {
    // Band 0 is the highest, and -1 means that no band fits.
    int upper, health, band;
  };
  // Health must lie strictly above the next lower threshold to stay in a band: with 100, 80 is
  // above 75 and gives band 0, while 75 itself gives band 1. The last band reaches down to just
  // above 0. With 9 the lower thresholds are all 0, so any health from 1 up is in band 0.
  for (const Case& c :
       {Case{100, 80, 0}, Case{100, 75, 1}, Case{100, 50, 2}, Case{100, 30, 2}, Case{100, 25, 3},
        Case{100, 1, 3}, Case{100, 0, -1}, Case{100, -5, -1}, Case{9, 1, 0}, Case{9, 9, 0}}) {
    EXPECT_EQ(colorBand(colorThresholds(c.upper), c.health), c.band) << c.upper << " " << c.health;
  }
}

TEST_F(WaveSpawnerTest, FollowEnemiesCountDownBothCarriedTotals) {
  // Set before the level starts, because these totals live in home and are carried into the level.
  home->numOfPlayerFollowEnemy = 2;
  home->totalEnemy = 5;
  startWith<NewEnamy>([](NewEnamy& s) {
    s.Enamy = enemyTemplate("Enamy");
    s.randomHardness = {20, 100};
    s.timeCounter = 1;
  });
  // Two enemies come, at about 1 s and 2.5 s. The later turns find a count of 0 and leave
  // totalEnemy at 5 - 2 = 3.
  runFor(6);
  EXPECT_EQ(creationTimes("Enamy").size(), 2u);
  EXPECT_EQ(home->numOfPlayerFollowEnemy, 0);
  EXPECT_EQ(home->totalEnemy, 3);
}

// With randomHardness [1, 81] the thresholds are 81, 60, 40, 20.
TEST_F(WaveSpawnerTest, FollowEnemiesAreNamedAfterTheirSpriteAndColouredByTheirBand) {
  // imageNum picks the entry of images that gives the enemy its name. "Other" has no coloured
  // variants, so it keeps the same sprite in all four bands.
  struct Case {
    std::vector<std::string> images;
    int imageNum;
    const char* name;
    std::vector<std::string> spriteByBand;
  };
  const std::vector<Case> cases = {
      {{"MaskEnemy", "Pakya"}, 0, "MaskEnemy", {"Mask0", "Mask1", "Mask2", "Mask3"}},
      {{"MaskEnemy", "Pakya"}, 1, "Pakya", {"Pakya0", "Pakya1", "Pakya2", "Pakya3"}},
      {{"Other", "Other"}, 1, "Other", {"Other", "Other", "Other", "Other"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* spawner = startWith<NewEnamy>([&](NewEnamy& s) {
      s.Enamy = enemyTemplate("Enamy");
      s.randomHardness = {1, 81};
      s.enemyImage = c.images;
      // The first four entries are the bands of MaskEnemy from the top down, the last four those
      // of Pakya.
      s.enemyColorImage = {"Mask0", "Mask1", "Mask2", "Mask3", "Pakya0", "Pakya1", "Pakya2", "Pakya3"};
    });
    std::array<int, 4> seen{};
    for (int i = 0; i < 100; ++i) {
      hero->sortinglayer = 7 + i;
      // Set again in each round, so that the case's image is used whatever number the previous
      // call left behind.
      spawner->randomImageNum = c.imageNum;
      spawner->makeNewEnamy();
      GameObject* enemy = spawner->enemy.get();
      ASSERT_NE(enemy, nullptr);
      const int health = std::stoi(healthText(*enemy));
      // The band is worked out here from the written thresholds instead of calling colorBand, so
      // an error there cannot hide itself.
      const int band = health > 60 ? 0 : health > 40 ? 1 : health > 20 ? 2 : 3;
      ++seen[band];
      EXPECT_EQ(enemy->name(), c.name);
      auto* sprite = enemy->getComponent<SpriteRenderer>();
      EXPECT_EQ(sprite->sprite(), c.spriteByBand[band]) << health;
      // Drawn above the enemies before it.
      EXPECT_EQ(sprite->sortingOrder, 7 + i);
      EXPECT_EQ(enemy->child(0)->getComponent<TextMesh>()->sortingOrder, 7 + i);
    }
    // Creating an enemy raises the layer by one: the last round sets 7 + 99 = 106 and leaves 107.
    EXPECT_EQ(hero->sortinglayer, 107);
    // Healths run from 1 to 80, 20 values for each band, so 100 enemies are practically certain to
    // reach all four. Without this check a band could go untested.
    for (int count : seen) EXPECT_GT(count, 0);
  }
}

TEST_F(WaveSpawnerTest, WithoutTheHeroTheHeroCheckedMembersPassOverTheirTurnsAndTheOthersGoOn) {
  SpawnKataEnemy* kata = nullptr;
  MeltorArmySpawn* meltor = startWith<MeltorArmySpawn>(
      [](MeltorArmySpawn& s) {
        s.ArmyPrefeb = enemyTemplate("MeltorArmy");
        s.randomHardness = {20, 100};
        s.numOfenemy = 10;
        // This puts Meltor's first turn at 6 s, level with Kata's, so both spawners have turns
        // while the hero is away.
        s.timeCounter = 6;
      },
      [&](Engine& e) {
        kata = e.createObject("KataPoint")->addComponent<SpawnKataEnemy>();
        kata->kataEnemy = enemyTemplate("KataEnemy");
        kata->randomHardness = {20, 100};
        kata->noOfKataEnemy = 5;
      });
  runFor(5.5);
  // Switched off at 5.5 s, before either spawner has had its first turn.
  heroObject->setActive(false);
  runFor(3);  // Kata's turns at 6, 7 and 8 s
  // A turn that is passed over does not use up the count, so the enemies come later instead of
  // being lost.
  EXPECT_EQ(kata->noOfKataEnemy, 5);
  EXPECT_TRUE(creationTimes("KataEnemy").empty());
  EXPECT_EQ(creationTimes("MeltorArmy").size(), 2u);  // 6 and 8 s

  heroObject->setActive(true);
  // This brings the time to 9.5 s. Kata's loop is still running and uses its turn at 9 s, while
  // Meltor's next turn is not due before 10 s.
  runFor(1);
  EXPECT_EQ(kata->noOfKataEnemy, 4);
  EXPECT_EQ(meltor->numOfenemy, 8);
}

TEST_F(WaveSpawnerTest, OneFrameWithoutTheHeroEndsTheVolcaCreationForGood) {
  auto* spawner = startWith<VolcaArmySpawn>([](VolcaArmySpawn& s) {
    s.ArmyPrefeb = enemyTemplate("VolcaArmy");
    s.randomHardness = {20, 100};
    s.timeCounter = 1;
  });
  runFor(1.5);
  // The default count is 5, and the turn at 1 s has used one.
  ASSERT_EQ(spawner->numOfenemy, 4);
  heroObject->setActive(false);
  // The hero is missing between two turns, at 1.5 s, with the next one due at about 3 s. The
  // creation ends all the same, so the hero is looked for outside the turns too.
  runFrames(1);
  heroObject->setActive(true);
  // Time for several more turns 2 s apart, none of which may bring an enemy although the count
  // still stands at 4.
  runFor(10);
  EXPECT_EQ(spawner->numOfenemy, 4);
  EXPECT_EQ(creationTimes("VolcaArmy").size(), 1u);
}

TEST_F(WaveSpawnerTest, BonusPatternsComeInTurnAcrossTheFieldWithOneHealthForAll) {
  // Template k has k + 1 children: below 3 it is one enemy with texts as children, from 3 on a
  // group of enemies that each carry their health text first.
  auto pattern = [](int k) -> Template {
    return [k](Engine& e) {
      GameObject* root = e.createObject("Pattern" + std::to_string(k));
      // Pattern2, with three children, is the first group; Pattern0 and Pattern1 are single
      // enemies.
      const bool group = k + 1 >= 3;
      if (!group) root->setTag("BonusEnemy");
      for (int m = 0; m <= k; ++m) {
        GameObject* child = e.createObject("Child", root);
        if (!group) {
          child->addComponent<TextMesh>();
          continue;
        }
        child->setTag("BonusEnemy");
        e.createObject("Health", child)->addComponent<TextMesh>();
      }
      return root;
    };
  };
  auto* spawner = startWith<BonusEnemy>([&](BonusEnemy& s) {
    for (int k = 0; k < 5; ++k) s.prefebpattern.push_back(pattern(k));
    // Seven turns over five templates make the order start again: the sixth and seventh turns use
    // Pattern0 and Pattern1.
    s.numofPattent = 7;
    s.enemyHardness = 2500;
    s.waitingTime = 1;
  });
  const double started = engine.clock().time;
  // The seventh pattern is due at 1 + 6 * 2.5 = 16 s and an eighth would be due at 18.5 s, so a
  // surplus one would show.
  runFor(20);

  std::vector<std::string> order;
  std::vector<double> times;
  // All create events are taken here without a filter, so the order matches only if building the
  // scene itself records none.
  for (const auto& e : events("create")) {
    order.push_back(e.value("name", ""));
    times.push_back(e.value("t", 0.0));
  }
  EXPECT_EQ(order, (std::vector<std::string>{"Pattern0", "Pattern1", "Pattern2", "Pattern3", "Pattern4",
                                             "Pattern0", "Pattern1"}));
  expectSchedule(times, started, 1, 2.5, 7);
  // This counter goes up with the created patterns, unlike the counts of the other members, which
  // run down to 0.
  EXPECT_EQ(spawner->noOfEnemy, 7);
  for (GameObject* created : spawner->gameObject()->children()) {
    // The x position may lie anywhere within 1.3 of the centre, so a range is checked; y is taken
    // from the spawn point.
    EXPECT_GE(created->position().x, -1.3f);
    EXPECT_LE(created->position().x, 1.3f);
    EXPECT_FLOAT_EQ(created->position().y, kSpawnPoint.y);
    if (created->childCount() >= 3) {
      for (GameObject* member : created->children())
        EXPECT_EQ(healthText(*member), "2.5K") << created->name();
    } else {
      EXPECT_EQ(healthText(*created), "2.5K") << created->name();
      if (created->childCount() == 2) {
        // A single enemy gets its health in the first text alone, and a second text child stays
        // empty.
        EXPECT_EQ(created->child(1)->getComponent<TextMesh>()->text(), "");
      }
    }
  }
}

TEST_F(WaveSpawnerTest, EachArmyIsClearedWhileItsBossIsDead) {
  struct Case {
    const char* member;
    std::function<void(GameObject&)> add;
    const char* key;
    const char* tag;
  };
  // Darcsho creates its first enemy without delay, so its count is set to 0 to leave the army
  // object made by the test as the only one.
  const std::vector<Case> cases = {
      {"SpawnBossArmy", [](GameObject& o) { o.addComponent<SpawnBossArmy>(); }, "isSooterBossDead",
       "SooterArmy"},
      {"SpawnKataEnemy", [](GameObject& o) { o.addComponent<SpawnKataEnemy>(); }, "isElectrocBossDead",
       "KataEnemy"},
      {"SpawnNightMastorArmy", [](GameObject& o) { o.addComponent<SpawnNightMastorArmy>(); },
       "isNightBossDead", "NightMastorArmy"},
      {"SpawnSandArmy", [](GameObject& o) { o.addComponent<SpawnSandArmy>(); }, "isSandMonsterDead",
       "SandArmy"},
      {"MeltorArmySpawn", [](GameObject& o) { o.addComponent<MeltorArmySpawn>(); }, "isMeltorDead",
       "MeltorArmy"},
      {"VolcaArmySpawn", [](GameObject& o) { o.addComponent<VolcaArmySpawn>(); }, "isVolkaBossDead",
       "VolcaArmy"},
      {"spawnDarcshoArmy", [](GameObject& o) { o.addComponent<spawnDarcshoArmy>()->numOfenemy = 0; },
       "isDarcshowDead", "DarcshoArmy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member);
    testing::LevelOptions options;
    options.extra = [&](Engine& e) {
      c.add(*e.createObject("SpawnPoint"));
      // An enemy of this army and one of another, so that only the right army goes.
      e.createObject("Mine")->setTag(c.tag);
      e.createObject("Other")->setTag("Enamy");
    };
    startLevel(options);
    // These frames run with the boss alive and show that the army is not cleared too early.
    runFrames(2);
    EXPECT_NE(engine.findWithTag(c.tag), nullptr);  // the boss is alive
    engine.prefs().setInt(c.key, 0);
    runFrames(1);
    EXPECT_EQ(engine.findWithTag(c.tag), nullptr);
    EXPECT_NE(engine.findWithTag("Enamy"), nullptr);
    // The preferences outlive the level, so the boss is brought back to life before the next case
    // starts.
    engine.prefs().setInt(c.key, 1);
  }
}

TEST_F(WaveSpawnerTest, AfterTheDarcshoBossDiesEveryNewArmyEnemyGoesInTheNextFrame) {
  auto* spawner = startWith<spawnDarcshoArmy>([](spawnDarcshoArmy& s) {
    s.ArmyPrefeb = enemyTemplate("DarcshoArmy");
    s.randomHardness = {20, 100};
  });
  // Set after the level has started, and left at 0 so that the clean-up applies to all enemies
  // that follow.
  engine.prefs().setInt("isDarcshowDead", 0);
  // The loop has to outlast the turns at about 0, 4, 8 and 12 s. Checking after each single frame
  // shows that an enemy is gone before another one joins it.
  for (int frame = 0; frame < 18 * 35; ++frame) {
    engine.frame();
    EXPECT_LE(engine.countWithTag("DarcshoArmy"), 1u);
  }
  // The boss's death does not stop the creation: the default count of 4 is used up and all four
  // enemies are created, then removed.
  EXPECT_EQ(spawner->numOfenemy, 0);
  EXPECT_EQ(creationTimes("DarcshoArmy").size(), 4u);
  EXPECT_EQ(engine.countWithTag("DarcshoArmy"), 0u);
}

class WaveSpawnerSooterTest : public WaveSpawnerTest {
 protected:
  // The Sooter level with its bar held at `bar` (it fills by nothing) and its boss shown or not.
  void startSooter(float bar, bool bossShown) {
    spawner = startWith<SpawnBossArmy>(
        [](SpawnBossArmy& s) {
          s.bossHardness = 2000;
          // No army is created, which leaves the boss as the sole subject of these tests.
          s.numOfenemy = 0;
        },
        [&, bar, bossShown](Engine& e) {
          boss = e.createObject("SooterBoss");
          boss->setTag("SooterBoss");
          e.createObject("Health", boss)->addComponent<TextMesh>();
          boss->setActive(bossShown);
          GameObject* camera = music->gameObject();
          slider = e.createObject("LevelProgress")->addComponent<ui::Slider>();
          slider->setValue(bar);
          GameObject* path = e.createObject("CameraPath");
          e.createObject("A", path);
          e.createObject("B", path);
          auto* gate = camera->addComponent<ShowFinalGate>();
          gate->pathParent = path;
          gate->slider = slider;
          // With no speed the bar keeps the value that a test gives it, so the moment of reaching
          // 100 is in the test's hands.
          gate->speed = 0;
        });
    // The boss is made after the spawner's setup has run, so it can be handed over only now.
    spawner->sooterBossPrefeb = boss;
  }
  bool panelShown() const { return hero->bossInfoPanel.get()->activeSelf(); }

  // These are set by startSooter and belong to the engine; they are null until it has been called.
  SpawnBossArmy* spawner = nullptr;
  GameObject* boss = nullptr;
  ui::Slider* slider = nullptr;
};

TEST_F(WaveSpawnerSooterTest, TheBossArrivesOnceWhenTheBarReadsExactly100) {
  // Just below 100, to show that a nearly full bar does not bring the boss.
  startSooter(99.9f, false);
  runFor(1);
  EXPECT_FALSE(boss->activeSelf());

  slider->setValue(100);
  runFrames(1);
  EXPECT_TRUE(boss->activeSelf());
  EXPECT_EQ(healthText(*boss), "2K");
  EXPECT_TRUE(spawner->isBoosCreate);
  // Counted from the boss's arrival: the panel is still hidden after 2.4 s and shown after 2.6 s,
  // so its delay is about 2.5 s.
  runFor(2.4);
  EXPECT_FALSE(panelShown());
  runFor(0.2);
  EXPECT_TRUE(panelShown());

  // Not brought in again, even with the bar full once more.
  boss->setActive(false);
  // The bar leaves 100 for a frame and returns, so the boss would come again if the arrival hung
  // on the bar alone and isBoosCreate were not kept.
  slider->setValue(99);
  runFrames(1);
  slider->setValue(100);
  runFrames(1);
  EXPECT_FALSE(boss->activeSelf());
}

TEST_F(WaveSpawnerSooterTest, ABossAlreadyShownGetsNoHealthAndNoPanel) {
  startSooter(100, true);
  // Well past the 2.5 s or so that the panel takes after a normal arrival.
  runFor(4);
  EXPECT_TRUE(spawner->isBoosCreate);
  // The boss does have a health label, so the empty string means that nothing was written to it.
  EXPECT_EQ(healthText(*boss), "");
  EXPECT_FALSE(panelShown());
}

TEST_F(WaveSpawnerTest, TheNightMastorArrivesBeforeItsArmyAndShowsTheInfoPanel) {
  engine.resources().addTemplate("NightMastorArmy", enemyTemplate("NightMastorArmy"));
  GameObject* boss = nullptr;
  SpawnNightMastorArmy* spawner = startWith<SpawnNightMastorArmy>(
      [](SpawnNightMastorArmy& s) {
        s.randomHardness = {20, 100};
        s.timeCounter = 2.5f;  // the army from 4.5 s
        s.numOfenemy = 1;
      },
      [&](Engine& e) {
        boss = e.createObject("NightMastor");
        boss->setActive(false);
      });
  // The boss is created after setup has run, so it is assigned here, before its arrival at 2 s.
  spawner->nightMastorBossPrefab = boss;
  GameObject* panel = hero->bossInfoPanel.get();
  // The short runs add up to 1.9, 2.1, 3.9, 4.1 and 4.7 s. They enclose the boss's arrival at 2 s
  // and the panel at 4 s, and the last one ends just after the army's first turn at 2 + 2.5 = 4.5
  // s.
  runFor(1.9);
  EXPECT_FALSE(boss->activeSelf());
  runFor(0.2);
  EXPECT_TRUE(boss->activeSelf());
  runFor(1.8);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(creationTimes("NightMastorArmy").empty());
  runFor(0.2);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_TRUE(creationTimes("NightMastorArmy").empty());
  runFor(0.6);
  EXPECT_EQ(creationTimes("NightMastorArmy").size(), 1u);
}

}  // namespace
}  // namespace trevalon
