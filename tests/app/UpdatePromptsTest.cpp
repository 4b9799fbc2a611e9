// The update prompts, the rate-us panel and the links of the home screen, through `trevalon sim` with
// a version record file and the installed version as settings: what a player sees and what opens.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "app/LevelTrace.h"

namespace trevalon {
namespace {

using testing::readFile;
using testing::runTrevalon;
using testing::ScratchFolder;

// Plays short scripted visits to the home screen and checks which prompts show, what gets stored
// and which links open. HomePrompts::run writes the version record and the click script, starts
// the binary, and reads the trace and the scene dump back into a HomeRun, which the tests then
// query. Within a test, runs that name the same save carry on from each other's stored values, and
// a new name gives a fresh start. The record, script, trace and dump files are overwritten by the
// next run, but a HomeRun keeps its own parsed copy.
constexpr const char* kStore = "https://store.example.com/trevalon";
constexpr const char* kPrivacy = "https://example.com/privacy";

// The events cover the whole run, while the dump is a single moment near its end. So shown() tells
// what is on screen at that moment, and links() and stored() tell what happened at some point
// along the way. The status stays -1 until a run has filled it in.
struct HomeRun {
  int status = -1;
  std::vector<nlohmann::json> events;
  nlohmann::json dump;  // the scene tree at the end of the run

  // Searches depth first, inactive objects included, and the first match in tree order wins. The
  // pointer leads into dump, so it is good only while this HomeRun lives.
  const nlohmann::json* object(const std::string& name) const {
    // The lambda calls itself through this variable, which needs a named std::function type; auto
    // could not be used inside its own initializer.
    std::function<const nlohmann::json*(const nlohmann::json&)> find =
        [&](const nlohmann::json& o) -> const nlohmann::json* {
      if (o["name"] == name) return &o;
      for (const auto& c : o["children"])
        if (const nlohmann::json* f = find(c)) return f;
      return nullptr;
    };
    for (const auto& o : dump["objects"])
      if (const nlohmann::json* f = find(o)) return f;
    return nullptr;
  }
  // False both for an object that is inactive and for one that is not in the tree.
  bool shown(const std::string& name) const {
    const nlohmann::json* o = object(name);
    return o && (*o)["activeInHierarchy"] == true;
  }
  // Keeps the order of opening and repeats, so comparing the whole list also catches a link too
  // many.
  std::vector<std::string> links() const {
    std::vector<std::string> urls;
    for (const auto& e : events)
      if (e["ev"] == "link") urls.push_back(e["url"]);
    return urls;
  }
  // True if the value was written at some time in the run, even if a later write replaced it. The
  // event kind is tested first because other events need not have a key or a value.
  bool stored(const std::string& key, int value) const {
    for (const auto& e : events)
      if (e["ev"] == "store" && e["key"] == key && e["value"] == value) return true;
    return false;
  }
};

// GoogleTest builds a new fixture for each test, so saves are shared between the runs of one test
// but not between tests.
class HomePrompts : public ::testing::Test {
 protected:
  // The home screen for 2.5 s on `save` (made on first use), installed `version`, a record of `min`
  // and `current`, and the script's clicks.
  HomeRun run(const std::string& version, double min, double current, const std::string& script = "",
              const std::string& save = "save") {
    const auto record = scratch / "record.json";
    std::ofstream(record) << nlohmann::json{{"VersionManagement",
                                             {{"Android",
                                               {{"MinVersion", min},
                                                {"CurrentVersion", current},
                                                {"HardMessage", "Update to keep playing"},
                                                {"SoftMessage", "A new version is out"}}}}}}
                                 .dump();
    // Written even when the script is empty, which clears the clicks of the run before.
    std::ofstream(scratch / "in.txt") << script;
    const auto trace = scratch / "t.jsonl", dump = scratch / "d.json";
    HomeRun r;
    // The dump at 2.4 s comes after the last scripted step, at 2.0 s, and before the run ends at
    // 2.5 s.
    r.status = runTrevalon("sim --scene HomeScene --seconds 2.5 --save '" + (scratch / save).string() +
                               "' --set app.version=" + version + " --set record.file='" + record.string() +
                               "' --set links.androidRate=" + kStore + " --set links.privacy=" + kPrivacy +
                               " --input '" + (scratch / "in.txt").string() + "' --trace '" + trace.string() +
                               "' --dump 2.4='" + dump.string() + "'",
                           scratch)
                   .status;
    std::istringstream lines(readFile(trace));
    for (std::string line; std::getline(lines, line);) r.events.push_back(nlohmann::json::parse(line));
    // parse throws on empty or cut-off text, so a run that left no usable dump fails the test
    // here.
    r.dump = nlohmann::json::parse(readFile(dump));
    return r;
  }
  ScratchFolder scratch;
};

// The first click event with this name decides. The answer is false if that click did not count as
// a button press, and also if no such click was traced.
bool clickReached(const HomeRun& r, const std::string& name) {
  for (const auto& e : r.events)
    if (e["ev"] == "click" && e["name"] == name) return e["button"] == true;
  return false;
}

TEST_F(HomePrompts, BelowTheMinimumTheHardPromptShowsAndStaysWithNoWayToPutItOff) {
  // Version 1.0 is below the minimum 1.1, which calls for the hard prompt. The click aims at the
  // button that only the soft prompt offers.
  const HomeRun r = run("1.0", 1.1, 1.2, "1.5 click UpdateLaterButton\n");
  ASSERT_EQ(r.status, 0);
  EXPECT_TRUE(r.shown("appUpdatepanel"));
  EXPECT_TRUE(r.shown("HardUpdate"));
  EXPECT_FALSE(r.shown("SoftUpdate"));
  EXPECT_EQ((*r.object("appUpdateMessage"))["text"], "Update to keep playing");
  EXPECT_FALSE(clickReached(r, "UpdateLaterButton")) << "the hard prompt has no later button";

  const HomeRun update = run("1.0", 1.1, 1.2, "1.5 click UpdateNowButton\n", "save2");
  EXPECT_EQ(update.links(), std::vector<std::string>{kStore});
  EXPECT_TRUE(update.shown("appUpdatepanel")) << "it comes back at every answer";
}

TEST_F(HomePrompts, ANewerVersionGetsTheSoftPromptWhichLaterPutsOffUntilTheGameResumesOrStartsAgain) {
  // Version 1.1 lies above the minimum 1.0 and below the current 1.2, the range of the soft
  // prompt.
  const HomeRun first = run("1.1", 1.0, 1.2, "1.5 click UpdateLaterButton\n");
  ASSERT_EQ(first.status, 0);
  EXPECT_TRUE(clickReached(first, "UpdateLaterButton"));
  EXPECT_TRUE(first.stored("ShowAppUpdate", 1));
  EXPECT_FALSE(first.shown("appUpdatepanel")) << "put off for the rest of the run";

  // The save argument is left at its default in both runs, so this start finds the first run's
  // values and must still show the prompt.
  const HomeRun next = run("1.1", 1.0, 1.2, "1.5 click UpdateButton\n");  // the same save, started again
  EXPECT_TRUE(next.shown("appUpdatepanel"));
  EXPECT_TRUE(next.shown("SoftUpdate"));
  EXPECT_FALSE(next.shown("HardUpdate"));
  EXPECT_EQ((*next.object("appUpdateMessage"))["text"], "A new version is out");
  EXPECT_EQ(next.links(), std::vector<std::string>{kStore});

  // A save of its own keeps the stores of the two runs above out of the sequence checked below.
  // The pause comes after the prompt was put off, and the resume at 1.6 s leaves time for it to
  // return before the dump.
  const HomeRun resumed =
      run("1.1", 1.0, 1.2, "1.0 click UpdateLaterButton\n1.3 pause\n1.6 resume\n", "resumed");
  EXPECT_TRUE(clickReached(resumed, "UpdateLaterButton"));
  std::vector<std::string> steps;
  // Keeps pauses, resumes and writes of ShowAppUpdate in trace order, so the comparison checks
  // their order as well as their values.
  for (const auto& e : resumed.events) {
    if (e["ev"] == "pause" || e["ev"] == "resume") steps.push_back(e["ev"]);
    if (e["ev"] == "store" && e["key"] == "ShowAppUpdate") steps.push_back("put off " + e["value"].dump());
  }
  // Reset at the first start, put off by the later button, reset at the resume and at the quit.
  EXPECT_EQ(steps, (std::vector<std::string>{"put off 0", "put off 1", "pause", "resume", "put off 0",
                                             "put off 0"}));
  EXPECT_TRUE(resumed.shown("SoftUpdate")) << "back after the resume";
}

TEST_F(HomePrompts, AtTheMinimumNoPromptShows) {
  // Installed 1.0 equals the minimum and gets no prompt although 1.2 is out: the soft prompt needs
  // a version above the minimum. Installed 1.2 is already the current one.
  for (const auto& [version, min, current] : {std::tuple{"1.0", 1.0, 1.2}, std::tuple{"1.2", 1.0, 1.2}}) {
    SCOPED_TRACE(version);
    const HomeRun r = run(version, min, current, "", std::string("save-") + version);
    ASSERT_EQ(r.status, 0);
    EXPECT_FALSE(r.shown("appUpdatepanel"));
  }
}

TEST_F(HomePrompts, ReachingLevelTwoAsksForARatingOnceAndItsButtonsOpenTheStore) {
  const std::string save = (scratch / "rated").string();
  // This short visit makes the save one that has been started before; the level is set afterwards.
  ASSERT_EQ(runTrevalon("sim --scene HomeScene --frames 2 --save '" + save + "'", scratch).status, 0);
  ASSERT_EQ(runTrevalon("prefs --save '" + save + "' set gamelevel 2", scratch).status, 0);

  // Installed, minimum and current version are all 1.0, so no update prompt gets in the way of the
  // rating panel.
  const HomeRun asked = run("1.0", 1.0, 1.0, "1.5 click RateUsButton\n", "rated");
  ASSERT_EQ(asked.status, 0);
  EXPECT_TRUE(asked.stored("isRateUsOpen", 1));
  EXPECT_TRUE(clickReached(asked, "RateUsButton")) << "the panel showed";
  EXPECT_EQ(asked.links(), std::vector<std::string>{kStore});
  EXPECT_TRUE(asked.stored("ShowAppUpdate", 1));
  EXPECT_FALSE(asked.shown("rateUsPanel"));

  // The next home start at level 2 does not ask again; the settings panel's rate and privacy buttons.
  const HomeRun again = run("1.0", 1.0, 1.0,
                            "0.5 click SettingButton\n1.0 click RateButton\n1.5 click SettingButton\n"
                            "2.0 click PrivacyButton\n",
                            "rated");
  EXPECT_FALSE(clickReached(again, "RateUsButton"));
  // A second question would move the counter on from 1 to 2.
  EXPECT_FALSE(again.stored("isRateUsOpen", 2));
  // shown() would see only the moment of the dump, so the whole trace is searched for the panel
  // being switched on.
  for (const auto& e : again.events)
    EXPECT_FALSE(e["ev"] == "active" && e["name"] == "rateUsPanel" && e["active"] == true);
  EXPECT_EQ(again.links(), (std::vector<std::string>{kStore, kPrivacy}));
}

TEST_F(HomePrompts, LevelsFiveAndSevenAskOnceMoreEachAndClosingThePanelOffersAnInterstitial) {
  // Level 5 starts with isRateUsOpen at 1 and must leave it at 2; level 7 starts at 2 and must
  // leave it at 3.
  for (const auto& [level, stage] : {std::pair{5, 1}, std::pair{7, 2}}) {
    SCOPED_TRACE(level);
    const std::string name = "stage" + std::to_string(stage);
    const std::string save = (scratch / name).string();
    ASSERT_EQ(runTrevalon("sim --scene HomeScene --frames 2 --save '" + save + "'", scratch).status, 0);
    ASSERT_EQ(
        runTrevalon("prefs --save '" + save + "' set gamelevel " + std::to_string(level), scratch).status, 0);
    // Stands in for the earlier questions, so each level can be tested without playing through the
    // ones before it.
    ASSERT_EQ(
        runTrevalon("prefs --save '" + save + "' set isRateUsOpen " + std::to_string(stage), scratch).status,
        0);

    const HomeRun asked = run("1.0", 1.0, 1.0, "1.0 click RateUsCloseButton\n", name);
    ASSERT_EQ(asked.status, 0);
    EXPECT_TRUE(asked.stored("isRateUsOpen", stage + 1));
    EXPECT_TRUE(clickReached(asked, "RateUsCloseButton")) << "the panel showed";
    EXPECT_FALSE(asked.shown("rateUsPanel"));
    // Closing the panel is not rating, so the store must not open.
    EXPECT_TRUE(asked.links().empty());
    bool interstitial = false;
    for (const auto& e : asked.events)
      interstitial |= e["ev"] == "advert" && e["what"] == "show" && e["kind"] == "interstitial";
    EXPECT_TRUE(interstitial);

    // The same save now holds stage + 1 at an unchanged level, so the panel stays away and the
    // same click finds no close button.
    const HomeRun again = run("1.0", 1.0, 1.0, "1.0 click RateUsCloseButton\n", name);
    EXPECT_FALSE(clickReached(again, "RateUsCloseButton")) << "asked once";
  }
}

}  // namespace
}  // namespace trevalon
