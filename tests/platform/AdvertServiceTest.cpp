// The simulated advert service: loading and fill, the viewer's choices, the advert on the screen,
// and the trace it leaves.
#include <gtest/gtest.h>

#include <algorithm>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/services/Device.h"
#include "engine/services/SettingsFile.h"
#include "platform/services/AdvertOverlay.h"
#include "platform/services/SimulatedAdvertService.h"

namespace trevalon {
namespace {

// Drives the simulated advert service by hand and compares what subscribers hear, what the screen
// shows and what the trace records. A typical test builds a service with make, loads an advert,
// steps frames until the answer is delivered, shows it and steps on until it closes. Answers
// travel through the notice queue, so a load changes nothing visible until a drain. This function
// turns events into short words so that whole sequences compare as lists. The later tests cover
// reading the configuration from settings, and the overlay's drawing and button areas.
std::string eventName(AdvertEvent e) {
  switch (e) {
    case AdvertEvent::Loaded:
      return "loaded";
    case AdvertEvent::FailedToLoad:
      return "failed";
    case AdvertEvent::Opened:
      return "opened";
    case AdvertEvent::Started:
      return "started";
    case AdvertEvent::Rewarded:
      return "rewarded";
    case AdvertEvent::Closed:
      return "closed";
  }
  // Reached only by a value outside the listed events. The switch has no default, so a compiler
  // can warn when a new event is left out.
  return "?";
}

// Stands in for a device without a connection; reachability() is the answer that its test depends
// on, the rest are plain fillers.
struct OfflineDevice : Device {
  void vibrate() override {}
  Reachability reachability() const override { return Reachability::None; }
  std::string versionText() const override { return "1.0"; }
  bool openLink(std::string_view) override { return false; }
  std::filesystem::path cacheFolder() const override { return {}; }
};

// An engine with no scene, the notice queue drained after each frame as the host does, and the
// advert lines of the trace as "what kind unit".
class AdvertSim : public ::testing::Test {
 protected:
  // Replaces any earlier service, so a test may call it again for a fresh one. Fetch
  // rewardedVideo() anew after each call, since the old reference came from the service before.
  // Engine and notice queue are shared by them all.
  void make(SimulatedAdvertConfig config, uint64_t seed = 1,
            AdvertLoading loading = AdvertLoading::FrameClock) {
    service = SimulatedAdvertService::create(engine, notices, std::move(config), seed, loading);
  }
  void SetUp() override {
    engine.trace().setObserver([this](const nlohmann::ordered_json& line) {
      if (line["ev"] != "advert") return;
      // kind and unit are read with value(), which supplies a default when the key is absent;
      // operator[] on a const object needs the key to exist.
      traced.push_back(line["what"].get<std::string>() + " " + line.value("kind", "") + " " +
                       line.value("unit", ""));
      // Pushed together with the text above, so an index means the same line in both lists.
      tracedTimes.push_back(line["u"].get<double>());
    });
  }
  // The engine steps first, so the drain already sees the new time. An answer that falls due
  // during a frame is therefore delivered at the end of that same frame.
  void frame() {
    engine.frame();
    notices->drain();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // Subscribes a recorder of "event" names (and the reward amount) to an advert.
  void record(Advert& advert) {
    // Hears only what is delivered after this call: subscribing once the load has been answered
    // keeps "loaded" out of the list.
    advert.subscribe([this](const AdvertNotice& n) {
      heard.push_back(eventName(n.event));
      if (n.event == AdvertEvent::Rewarded) rewardAmount = n.rewardAmount;
    });
  }

  Engine engine;
  // Has to stay below engine, because members are initialised in order of declaration and this one
  // takes the engine's clock.
  std::shared_ptr<NoticeQueue> notices = std::make_shared<NoticeQueue>(engine.clock());
  std::shared_ptr<SimulatedAdvertService> service;
  std::vector<std::string> traced;
  std::vector<double> tracedTimes;
  std::vector<std::string> heard;
  double rewardAmount = 0;
};

// Short times that keep the tests to a few dozen frames. The load delay is answered on frame 7, so
// 8 frames are enough for a load, and the 1 s advert lasts 35 frames. Fill rate and reward amount
// keep their defaults.
SimulatedAdvertConfig quick(AdvertViewer viewer = AdvertViewer::Watch) {
  SimulatedAdvertConfig c;
  c.loadDelay = 0.19;
  c.length = 1;
  c.closeAfter = 0.3;
  c.viewer = viewer;
  return c;
}

TEST_F(AdvertSim, NeverFilledReportsFailureAndNeverShows) {
  SimulatedAdvertConfig c = quick();
  c.fillRate = 0;
  make(c);
  RewardedVideo& video = service->rewardedVideo();
  record(video);
  // Ten frames outlast the 0.19 s delay, so each attempt gets its failure before the next one
  // starts; a failed load must not block a later one.
  for (int attempt = 0; attempt < 3; ++attempt) {
    video.load("unit-coins");
    frames(10);
    EXPECT_FALSE(video.isLoaded());
    EXPECT_FALSE(video.show());
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"failed", "failed", "failed"}));
  EXPECT_FALSE(service->screen().showing);
  for (const auto& line : traced)
    EXPECT_TRUE(line.starts_with("request") || line.starts_with("failed")) << line;
}

TEST_F(AdvertSim, LoadIsAnsweredAfterItsDelayOnTheFrameClock) {
  make(quick());
  auto ad = service->createInterstitial("unit-settings");
  auto other = service->createInterstitial("unit-settings");
  ad->load();
  // Subscribing after load() still catches the answer, as it is delivered no earlier than a drain.
  record(*ad);
  // 0.19 s: the drain after frame 6 sees the clock at 0.171 s, the one after frame 7 at 0.2 s.
  frames(6);
  EXPECT_FALSE(ad->isLoaded());
  frame();
  EXPECT_TRUE(ad->isLoaded());
  EXPECT_FALSE(other->isLoaded());  // each interstitial object loads on its own
  EXPECT_EQ(heard, (std::vector<std::string>{"loaded"}));
  EXPECT_EQ(traced, (std::vector<std::string>{"request interstitial unit-settings",
                                              "loaded interstitial unit-settings"}));
}

struct ViewerCase {
  const char* name;
  AdvertViewer viewer;
  std::vector<std::string> heard;
  double reward;
  // Compared with a tolerance of one frame, since a close can only be noticed on a frame: 0.3 s is
  // 10.5 frames.
  double closedAfter;  // seconds from the show to the close, on the frame clock
};

class AdvertViewerTest : public AdvertSim, public ::testing::WithParamInterface<ViewerCase> {};

// The reward of 10 is the configuration's default amount, and 0 is the fixture's starting value,
// left alone when no reward comes. Sixty frames are about 1.7 s, enough for either viewer to be
// done.
TEST_P(AdvertViewerTest, WatchingToTheEndPaysAndClosingEarlyDoesNot) {
  const ViewerCase& c = GetParam();
  make(quick(c.viewer));
  RewardedVideo& video = service->rewardedVideo();
  video.load("unit-power");
  frames(8);
  ASSERT_TRUE(video.isLoaded());
  record(video);
  // Unscaled time, to match the times in the trace that the close is measured against.
  const double shownAt = engine.clock().unscaledTime;
  ASSERT_TRUE(video.show());
  EXPECT_FALSE(video.isLoaded());  // used up
  EXPECT_TRUE(service->screen().showing);
  frames(60);
  EXPECT_EQ(heard, c.heard);
  EXPECT_FALSE(service->screen().showing);
  EXPECT_EQ(rewardAmount, c.reward);
  ASSERT_FALSE(traced.empty());
  EXPECT_EQ(traced.back(), "close rewarded unit-power");
  EXPECT_NEAR(tracedTimes.back() - shownAt, c.closedAfter, 1.0 / 35 + 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Advert, AdvertViewerTest,
    ::testing::Values(
        ViewerCase{"watch", AdvertViewer::Watch, {"opened", "started", "rewarded", "closed"}, 10, 1.0},
        ViewerCase{"close", AdvertViewer::Close, {"opened", "started", "closed"}, 0, 0.3}),
    [](const ::testing::TestParamInfo<ViewerCase>& info) { return std::string(info.param.name); });

TEST_F(AdvertSim, AskedPlayerDecides) {
  for (bool watches : {true, false}) {
    SCOPED_TRACE(watches ? "watch" : "close");
    // Both passes share the fixture, so the events of the first would otherwise lead the second
    // list.
    heard.clear();
    make(quick(AdvertViewer::Ask));
    RewardedVideo& video = service->rewardedVideo();
    video.load("unit-revive");
    frames(8);
    record(video);
    ASSERT_TRUE(video.show());
    // 70 frames are 2 s, twice the advert's length, yet secondsLeft still has to be the full 1.
    frames(70);  // longer than the advert: nobody has answered, so its countdown stands
    AdvertScreen screen = service->screen();
    ASSERT_TRUE(screen.showing);
    EXPECT_TRUE(screen.awaitingChoice);
    EXPECT_EQ(screen.secondsLeft, 1);
    if (watches) {
      service->viewerWatches();
      // 10 frames after the choice about 0.71 s are left; the 30 after that bring it to 1.14 s,
      // past the end.
      frames(10);
      EXPECT_FALSE(service->screen().awaitingChoice);
      EXPECT_LT(service->screen().secondsLeft, 1);
      frames(30);
    } else {
      service->viewerCloses();
      // The viewer's close takes effect and reaches the subscriber within one frame, without
      // waiting for closeAfter.
      frame();
    }
    EXPECT_FALSE(service->screen().showing);
    const std::vector<std::string> expected =
        watches ? std::vector<std::string>{"opened", "started", "rewarded", "closed"}
                : std::vector<std::string>{"opened", "started", "closed"};
    EXPECT_EQ(heard, expected);
  }
}

TEST_F(AdvertSim, NewLoadReplacesTheOneOnItsWay) {
  make(quick());
  RewardedVideo& video = service->rewardedVideo();
  std::vector<std::string> units;
  video.subscribe([&](const AdvertNotice& n) { units.push_back(eventName(n.event) + " " + n.unit); });
  video.load("unit-power");
  frames(3);
  // Comes about 0.09 s into the first load's 0.19 s. The first must then give no answer at all,
  // neither loaded nor failed.
  video.load("unit-coins");
  // About 0.57 s, long enough for an answer to the dropped load to turn up as well.
  frames(20);
  EXPECT_EQ(units, (std::vector<std::string>{"loaded unit-coins"}));
}

TEST_F(AdvertSim, OneAdvertOnTheScreenAtATime) {
  make(quick());
  auto first = service->createInterstitial("unit-a");
  auto second = service->createInterstitial("unit-b");
  first->load();
  second->load();
  frames(8);
  ASSERT_TRUE(first->show());
  // A refused show must not use up the loaded advert, which is shown below once the first has run
  // its second.
  EXPECT_FALSE(second->show());
  EXPECT_TRUE(second->isLoaded());  // still there for later
  frames(40);
  EXPECT_TRUE(second->show());
}

TEST_F(AdvertSim, AdvertDroppedByTheGameWhileShowingStillCloses) {
  make(quick());
  auto ad = service->createInterstitial("unit-splash");
  ad->load();
  frames(8);
  ASSERT_TRUE(ad->show());
  // Drops the test's handle while the advert is on the screen; the service must still be able to
  // finish it and trace its close.
  ad.reset();  // the splash scene went away under its advert
  frames(40);
  EXPECT_FALSE(service->screen().showing);
  EXPECT_EQ(traced.back(), "close interstitial unit-splash");
}

TEST_F(AdvertSim, NoNetworkFailsEveryLoad) {
  engine.services().put<Device>(std::make_shared<OfflineDevice>());
  make(quick());
  RewardedVideo& video = service->rewardedVideo();
  std::string error;
  video.subscribe([&](const AdvertNotice& n) { error = n.error; });
  video.load("unit-power");
  frames(10);
  EXPECT_FALSE(video.isLoaded());
  // The text tells this failure apart from an advert that was merely not filled.
  EXPECT_EQ(error, "no network");
}

// Builds a new service for each call, so its random sequence starts over from the seed. One
// character is kept per load: 1 for filled, 0 for not.
TEST_F(AdvertSim, FillsRepeatWithTheSeed) {
  auto fills = [&](uint64_t seed) {
    SimulatedAdvertConfig c = quick();
    c.fillRate = 0.5;
    // Without a delay the single frame per load below is enough for the answer.
    c.loadDelay = 0;
    make(c, seed);
    std::string pattern;
    for (int i = 0; i < 32; ++i) {
      auto ad = service->createInterstitial("unit");
      ad->load();
      frame();
      pattern += ad->isLoaded() ? '1' : '0';
    }
    return pattern;
  };
  const std::string first = fills(7);
  EXPECT_EQ(fills(7), first);
  // Both outcomes have to occur, or equal patterns would prove nothing about the seed. At a fill
  // rate of 0.5 a run of 32 equal answers is very unlikely, and with fixed seeds the result does
  // not vary between runs.
  EXPECT_NE(first.find('1'), std::string::npos);
  EXPECT_NE(first.find('0'), std::string::npos);
  EXPECT_NE(fills(8), first);
}

TEST_F(AdvertSim, WorkerThreadAnswersReachTheFrameLoop) {
  SimulatedAdvertConfig c = quick();
  c.loadDelay = 0.01;
  make(c, 1, AdvertLoading::WorkerThread);
  RewardedVideo& video = service->rewardedVideo();
  // Records the thread that runs the subscriber. It has to be the one that drains, even though the
  // answer is produced on another.
  std::thread::id heardOn;
  video.subscribe([&](const AdvertNotice&) { heardOn = std::this_thread::get_id(); });
  video.load("unit-coins");
  // Holds even if the worker has already answered, as nothing has been drained yet.
  EXPECT_FALSE(video.isLoaded());
  // Bounded: the answer comes after 10 ms of real time, handled by one of these drains.
  for (int i = 0; i < 500 && !video.isLoaded(); ++i) {
    // Real sleep instead of frames, because the worker does not follow the frame clock. 500 rounds
    // of 10 ms give it at least 5 s before the test fails.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    notices->drain();
  }
  EXPECT_TRUE(video.isLoaded());
  EXPECT_EQ(heardOn, std::this_thread::get_id());
}

TEST(AdvertConfig, ReadFromSettings) {
  // Some of the values below are bad on purpose, so the log is kept quiet while they are read and
  // switched on again before the checks.
  setLogSilenced(true);
  Settings s;
  s.set("ads.loadDelay", "0.5");
  s.set("ads.fillRate", "3");
  s.set("ads.length", "-2");
  s.set("ads.choice", "ask");
  // Not a number, so the default amount has to remain.
  s.set("ads.rewardAmount", "lots");
  // The last argument says whether there is a player to ask; the same settings give a different
  // viewer for each value.
  const SimulatedAdvertConfig inSim = SimulatedAdvertConfig::fromSettings(s, false);
  const SimulatedAdvertConfig inWindow = SimulatedAdvertConfig::fromSettings(s, true);
  setLogSilenced(false);
  EXPECT_EQ(inSim.loadDelay, 0.5);
  EXPECT_EQ(inSim.fillRate, 1);                             // clamped
  EXPECT_EQ(inSim.length, SimulatedAdvertConfig{}.length);  // below 0: the default
  EXPECT_EQ(inSim.rewardAmount, SimulatedAdvertConfig{}.rewardAmount);
  EXPECT_EQ(inSim.viewer, AdvertViewer::Watch);  // nobody to ask in the sim
  EXPECT_EQ(inWindow.viewer, AdvertViewer::Ask);
}

// As the repository ships: the window asks the player, the sim (nobody to ask) watches.
TEST(AdvertConfig, TheWindowLetsThePlayerChooseByDefault) {
  // Checks the shipped file and a Settings object with nothing set, so that the built-in defaults
  // and the file cannot drift apart on this choice.
  for (const bool fromFile : {true, false}) {
    Settings s;
    if (fromFile) {
      ASSERT_EQ(
          loadSettings(std::filesystem::path(TREVALON_SOURCE_DIR) / "content" / "settings.json", s).error,
          "");
    }
    EXPECT_EQ(SimulatedAdvertConfig::fromSettings(s, true).viewer, AdvertViewer::Ask) << fromFile;
    EXPECT_EQ(SimulatedAdvertConfig::fromSettings(s, false).viewer, AdvertViewer::Watch) << fromFile;
  }
}

TEST(AdvertOverlay, ButtonsFollowTheScreen) {
  AdvertScreen screen;
  DrawList list;
  drawAdvertOverlay(screen, list);
  // Nothing is drawn for a hidden advert. The list is also still empty for the next draw, so
  // commands found after it come from the showing screen.
  EXPECT_TRUE(list.commands.empty());
  const Vec2 corner{990, 90}, watch{540, 1320}, close{540, 1510}, middle{540, 960};
  EXPECT_FALSE(advertButtonAt(screen, corner));

  screen.showing = true;
  screen.secondsLeft = 3.2;
  drawAdvertOverlay(screen, list);
  EXPECT_FALSE(list.commands.empty());
  EXPECT_EQ(advertButtonAt(screen, corner), AdvertButton::Close);
  // The two lower buttons exist only while a choice is awaited; before that, the corner is the one
  // place of these that answers.
  EXPECT_FALSE(advertButtonAt(screen, watch));
  EXPECT_FALSE(advertButtonAt(screen, middle));

  screen.awaitingChoice = true;
  EXPECT_EQ(advertButtonAt(screen, watch), AdvertButton::Watch);
  EXPECT_EQ(advertButtonAt(screen, close), AdvertButton::Close);
}

// Keeps the text commands in drawing order and ignores the other kinds.
std::vector<std::string> textsOf(const AdvertScreen& screen) {
  DrawList list;
  drawAdvertOverlay(screen, list);
  std::vector<std::string> texts;
  for (const DrawCommand& c : list.commands)
    if (c.kind == DrawCommand::Kind::Text) texts.push_back(c.text.text);
  return texts;
}

// While the player is asked nothing counts: the advert says what it offers and how long it is; once
// watched, the seconds left count down.
TEST(AdvertOverlay, ShowsTheOfferAndCountsOnlyWhileTheAdvertRuns) {
  Settings settings;
  // Ties the unit loaded below to the revive, which is where the offer text expected on the screen
  // comes from.
  settings.set("ads.home.rewarded.revive", "unit-revive");
  const SimulatedAdvertConfig config = SimulatedAdvertConfig::fromSettings(settings, true);
  Engine engine;
  auto notices = std::make_shared<NoticeQueue>(engine.clock());
  auto service = SimulatedAdvertService::create(engine, notices, config, 1, AdvertLoading::FrameClock);
  RewardedVideo& video = service->rewardedVideo();
  video.load("unit-revive");
  // About 1.14 s, enough for the default load delay; the drains deliver the answer, without which
  // show() would be refused.
  for (int i = 0; i < 40; ++i) {
    engine.frame();
    notices->drain();
  }
  ASSERT_TRUE(video.show());
  // Matches a whole text, so "5" is not found inside "A 5-second video".
  auto has = [](const std::vector<std::string>& texts, const std::string& t) {
    return std::find(texts.begin(), texts.end(), t) != texts.end();
  };
  const AdvertScreen asked = service->screen();
  EXPECT_EQ(asked.offer, "A revive where you fell");
  const std::vector<std::string> askedTexts = textsOf(asked);
  EXPECT_TRUE(has(askedTexts, "A revive where you fell"));
  EXPECT_TRUE(has(askedTexts, "A 5-second video"));
  for (const char* digit : {"5", "4", "3", "2", "1"})
    EXPECT_FALSE(has(askedTexts, digit)) << "a countdown that stands";

  service->viewerWatches();
  // 75 frames are about 2.14 s, which leaves 2.86 s of the five, shown as 3. No drain is needed,
  // as the countdown is read from the screen and not from notices.
  for (int i = 0; i < 75; ++i) engine.frame();  // a little over two seconds of the five
  const std::vector<std::string> watched = textsOf(service->screen());
  EXPECT_TRUE(has(watched, "A revive where you fell"));
  EXPECT_TRUE(has(watched, "3"));
  EXPECT_FALSE(has(watched, "A 5-second video"));
}

}  // namespace
}  // namespace trevalon
