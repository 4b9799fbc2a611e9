// The rewarded adverts played through `trevalon sim`, as the advert service can behave: every offer
// shows the advert of its own unit; a reward reported after the close, or twice, pays once; an amount
// the service reports below 0 or beyond a balance's range neither drains nor wraps it; and a revive
// advert that fails to play gives the revive panel and its countdown back.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "app/SimRun.h"

namespace trevalon {
namespace {

using nlohmann::json;
using testing::isEvent;
using testing::isShown;
using testing::LevelRun;
using testing::ScratchFolder;

const json* advert(const LevelRun& run, const std::string& what) {
  return run.first(
      [&](const json& e) { return e["ev"] == "advert" && e["what"] == what && e["kind"] == "rewarded"; });
}
size_t adverts(const LevelRun& run, const std::string& what) {
  return run.count(
      [&](const json& e) { return e["ev"] == "advert" && e["what"] == what && e["kind"] == "rewarded"; });
}

// The ways to the seven offers: the home screen on a played save, or a level.
struct Offer {
  const char* name;
  std::vector<std::pair<std::string, std::string>> save;  // none: a level from a new save
  std::string args;
  std::string script;
  std::string scriptFrom = {};  // a repository script whose first `scriptUntil` seconds come first
  double scriptUntil = 0;
};

// Level 1's winning script up to its victory panel (21.4 s, seed 7), then the finger lifts.
const char* const kLevel1Won = "22.0 up\n";
// Level 15: the hero holds still until a chaser kills it (11 s), the finger lifts.
const char* const kLevel15Down = "0.5 down 540 1500\n11.6 up\n";

std::vector<Offer> offers() {
  const std::vector<std::pair<std::string, std::string>> home = {
      {"HomeScore", "100"}, {"PlayerEnergy", "20"}, {"gamelevel", "3"}};
  auto with = [&](std::vector<std::pair<std::string, std::string>> more) {
    auto all = home;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  return {
      {"coins", home, "--scene HomeScene --seconds 9",
       "0.5 click AddCoinsButton\n2.0 click RewardCoinsAdButton\n"},
      {"power", home, "--scene HomeScene --seconds 9",
       "0.5 click AddPowerButton\n2.0 click RewardPowerAdButton\n"},
      {"not-enough-power", with({{"PlayerEnergy", "3"}}), "--scene HomeScene --seconds 9",
       "0.5 click StartButton\n2.0 click PowerWarningAdButton\n"},
      {"offline-3x", with({{"lastSavedDate1", "1"}}), "--scene HomeScene --seconds 9",
       "2.0 click Offline3XButton\n"},
      {"victory-3x",
       {},
       "--level 1 --seconds 30",
       std::string(kLevel1Won) + "23.5 click VictoryTripleButton\n",
       testing::levelScript(1),
       21.5},
      {"defeat-3x",
       {},
       "--level 15 --seconds 24",
       std::string(kLevel15Down) + "16.5 click DefeatTripleButton\n"},
      {"revive", {}, "--level 15 --seconds 19", std::string(kLevel15Down) + "11.9 click ReviveButton\n"},
  };
}

LevelRun play(const ScratchFolder& scratch, const Offer& offer, const std::string& settings = "") {
  const auto script =
      testing::inputScript(scratch, offer.name, offer.script, offer.scriptFrom, offer.scriptUntil);
  std::string args = "--seed 7 " + offer.args + " --input " + testing::quoted(script) + " " + settings;
  if (!offer.save.empty()) args += " --save " + testing::quoted(testing::playedSave(scratch, offer.save));
  return testing::simWithTrace(args, scratch, offer.name);
}

TEST(AdvertRewards, EveryRewardedButtonShowsTheAdvertOfItsOwnUnit) {
  for (const Offer& offer : offers()) {
    SCOPED_TRACE(offer.name);
    ScratchFolder scratch;
    const LevelRun run = play(scratch, offer);
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    const json* shown = advert(run, "show");
    ASSERT_NE(shown, nullptr) << "no advert shown";
    EXPECT_EQ((*shown)["unit"], std::string("test-rewarded-") + offer.name);
    EXPECT_NE(advert(run, "reward"), nullptr);
  }
}

const Offer& offerNamed(const std::string& name) {
  static const std::vector<Offer> all = offers();
  for (const Offer& o : all)
    if (o.name == name) return o;
  throw std::logic_error(name);
}

int lastStoredInt(const LevelRun& run, const std::string& key) {
  const json* e = run.last([&](const json& x) { return x["ev"] == "store" && x["key"] == key; });
  return e ? (*e)["value"].get<int>() : -1;
}

// Some networks report the reward just after the close: the revive still brings the hero back, and
// the triple coins are still paid, each once.
TEST(AdvertRewards, ARewardReportedAfterTheCloseStillPays) {
  {
    ScratchFolder scratch;
    const LevelRun run = play(scratch, offerNamed("revive"), "--set ads.rewardNotice=afterClose");
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    const json* closed = advert(run, "close");
    const json* paid = advert(run, "reward");
    ASSERT_TRUE(closed && paid);
    EXPECT_LT(&*closed, &*paid) << "the service reports the close first";
    EXPECT_NE(run.first(isEvent("sound", "afterRevive")), nullptr) << "the hero did not come back";
    EXPECT_EQ(run.first([](const json& e) { return e["ev"] == "load_request" && e["name"] == "HomeScene"; }),
              nullptr);
  }
  {
    ScratchFolder scratch;
    const LevelRun run = play(scratch, offerNamed("victory-3x"), "--set ads.rewardNotice=afterClose");
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    const int coins = lastStoredInt(run, "LevelScore");
    ASSERT_GT(coins, 0);
    // A new save banks onto its first-start 100.
    EXPECT_EQ(lastStoredInt(run, "HomeScore"), 100 + 3 * coins);
    EXPECT_EQ(lastStoredInt(run, "gamelevel"), 2);
    EXPECT_NE(run.first([](const json& e) { return e["ev"] == "scene" && e["name"] == "HomeScene"; }),
              nullptr);
  }
}

TEST(AdvertRewards, ARewardReportedTwicePaysOnce) {
  ScratchFolder scratch;
  const LevelRun run = play(scratch, offerNamed("coins"), "--set ads.rewardNotice=twice");
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  EXPECT_EQ(adverts(run, "reward"), 2u);
  EXPECT_EQ(lastStoredInt(run, "HomeScore"), 100 + 100);  // the coin advert's 100 below level 16
}

// The power advert pays what the service reports, within what a balance can hold.
TEST(AdvertRewards, AReportedAmountBelowZeroOrBeyondTheRangeNeitherDrainsNorWraps) {
  const struct {
    const char* amount;
    int64_t paid;  // onto the energy the reward finds
  } cases[] = {{"-1000", 0}, {"1e12", std::numeric_limits<int>::max()}, {"2.5", 2}, {"3.5", 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    ScratchFolder scratch;
    const LevelRun run =
        play(scratch, offerNamed("power"), std::string("--set ads.rewardAmount=") + c.amount);
    ASSERT_EQ(run.result.status, 0) << run.result.err;
    const json* reward = advert(run, "reward");
    ASSERT_NE(reward, nullptr);
    // Energy also grows with time: what the reward adds is the step in the frame of the reward.
    int before = -1, after = -1;
    for (const auto& e : run.events) {
      if (e["ev"] != "store" || e["key"] != "PlayerEnergy") continue;
      if (e["f"] < (*reward)["f"]) before = e["value"];
      if (e["f"] == (*reward)["f"]) after = e["value"];
    }
    ASSERT_GE(before, 0);
    EXPECT_EQ(after, std::min<int64_t>(before + c.paid, std::numeric_limits<int>::max()));
  }
}

// The advert leaves the screen at once with a failure: the revive panel comes back and its countdown
// runs on to the defeat, as if the button had not been pressed.
TEST(AdvertRewards, ARevivedAdvertThatFailsToPlayGivesTheRevivePanelBack) {
  ScratchFolder scratch;
  const LevelRun run = play(scratch, offerNamed("revive"), "--set ads.showFails=true");
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  const json* shown = advert(run, "show");
  const json* failed = advert(run, "failed");
  ASSERT_TRUE(shown && failed);
  EXPECT_EQ(run.count(isShown("RevivePanel")), 2u) << "the panel did not come back";
  const json* back = run.last(isShown("RevivePanel"));
  EXPECT_GE((*back)["f"], (*failed)["f"]);
  const json* defeat = run.first(isShown("DefectPanel"));
  ASSERT_NE(defeat, nullptr) << "the countdown did not end";
  EXPECT_GT((*defeat)["f"], (*back)["f"]);
  EXPECT_EQ(run.first(isEvent("sound", "revive")), nullptr);
}

}  // namespace
}  // namespace trevalon
