// Sessions played in a real window under Xvfb with real X events (xdotool), recorded by the window
// beside its trace, then replayed by the sim, which must write the very same bytes. The first takes
// free coins for an advert watched through the window's overlay, clicks the home screen's start
// button and drags the finger through level 1 to the victory panel; the second types the level into
// the level field and is killed in the middle of the level, and its replay is the window's trace up
// to the last frame the recording holds.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "app/RunTrevalon.h"
#include "content/Content.h"
#include "engine/Engine.h"
#include "engine/ui/UIRect.h"
#include "home/HomeUIManager.h"
#include "platform/HeadlessHost.h"

extern char** environ;

namespace trevalon {
namespace {

using testing::readFile;
using testing::runTrevalon;
using testing::ScratchFolder;
using Clock = std::chrono::steady_clock;

bool onPath(const std::string& tool) {
  return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// A program started with its own arguments and environment, ended by the test by its process id.
class Child {
 public:
  // Its output goes to `log`; `closeFd` is not passed on (the other fds are, as they are).
  Child(const std::vector<std::string>& args, const std::vector<std::string>& environment,
        const std::filesystem::path& log, int closeFd = -1) {
    std::vector<char*> argv, envp;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const auto& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (closeFd >= 0) posix_spawn_file_actions_addclose(&actions, closeFd);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    if (posix_spawnp(&pid_, args[0].c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Child() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool started() const { return pid_ > 0; }
  void signal(int sig) const {
    if (pid_ > 0) kill(pid_, sig);
  }
  // The exit status once it has ended, within `seconds`; -1 if it has not (it is then killed).
  int wait(double seconds) {
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    int raw = 0;
    while (pid_ > 0) {
      if (waitpid(pid_, &raw, WNOHANG) == pid_) {
        pid_ = -1;
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
      }
      if (Clock::now() > until) return -1;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
  }

 private:
  pid_t pid_ = -1;
};

// The environment of this process with these variables set over it.
std::vector<std::string> environmentWith(const std::vector<std::string>& assignments) {
  std::vector<std::string> out;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    bool replaced = false;
    for (const auto& a : assignments)
      replaced |= entry.substr(0, entry.find('=')) == a.substr(0, a.find('='));
    if (!replaced) out.push_back(entry);
  }
  out.insert(out.end(), assignments.begin(), assignments.end());
  return out;
}

bool waitFor(const std::function<bool()>& done, double seconds) {
  const auto until = Clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (Clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

// Where the home screen's controls are, in the window's pixels (540x960: half the canvas, y down);
// the free coins panel is opened to find its advert button.
std::map<std::string, std::pair<int, int>> homeControlsInWindow() {
  HomeUIManager::instance.reset();
  std::map<std::string, std::pair<int, int>> at;
  {
    Engine engine;
    HeadlessHost host;
    registerContent(engine);
    engine.setHost(&host);
    engine.loadScene(std::string("HomeScene"));
    engine.frame();
    if (GameObject* canvas = engine.find("HomeCanvas"))
      if (GameObject* panel = canvas->findChild("getMoreRewardCoinsPanel")) panel->setActive(true);
    for (const char* name :
         {"StartButton", "FreeCoinsButton", "RewardCoinsAdButton", "levelText", "LoadLevelButton"}) {
      if (const GameObject* object = engine.find(name)) {
        const Vec2 centre = ui::pointerFromCanvas(ui::canvasRectOf(*object).center);
        at[name] = {int(centre.x / 2), int((InputState::kCanvasHeight - centre.y) / 2)};
      }
    }
    HomeUIManager::instance.reset();
  }
  return at;
}

// Level 1's winning finger path (tests/levels/level1-win.input) as xdotool steps in the window's
// pixels, in real time from the level's start.
std::vector<std::string> levelOneDrags(const std::string& window) {
  std::ifstream script(std::string(TREVALON_SOURCE_DIR) + "/tests/levels/level1-win.input");
  std::vector<std::string> args = {"xdotool"};
  double last = 0;
  for (std::string line; std::getline(script, line);) {
    std::istringstream words(line.substr(0, line.find('#')));
    double time = 0, x = 0, y = 0;
    std::string what;
    if (!(words >> time >> what >> x >> y)) continue;
    args.insert(args.end(), {"sleep", std::to_string(time - last), "mousemove", "--window", window,
                             std::to_string(int(x / 2)), std::to_string(int(y / 2))});
    if (what == "down") args.insert(args.end(), {"mousedown", "1"});
    last = time;
  }
  return args;
}

class RecordReplayWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!onPath("Xvfb") || !onPath("xdotool"))
      GTEST_SKIP() << "needs Xvfb and xdotool (scripts/install-deps.sh installs them)";
    // Level 1 with a progress bar that fills at once and a Ninja whose knives cut at 43 + 43: the
    // level is won within seconds of real time once the drags have met every enemy.
    std::filesystem::copy(std::string(TREVALON_SOURCE_DIR) + "/content", scratch_ / "content",
                          std::filesystem::copy_options::recursive);
    const auto table = scratch_ / "content" / "levels.json";
    nlohmann::json levels = nlohmann::json::parse(readFile(table));
    for (auto& row : levels["levels"])
      if (row["level"] == 1) row["barSpeed"] = 100;
    std::ofstream(table) << levels.dump();
    const std::string at = " --save '" + (scratch_ / "save").string() + "'";
    ASSERT_EQ(runTrevalon("sim --level 1 --seconds 0.1" + at, scratch_).status, 0);
    ASSERT_EQ(runTrevalon("prefs" + at + " set NinjaAttackText 43", scratch_).status, 0);
    ASSERT_EQ(runTrevalon("prefs" + at + " set NinjaOuterKnifesAttackText 43", scratch_).status, 0);
    controls_ = homeControlsInWindow();
    ASSERT_EQ(controls_.size(), 5u);

    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    xvfb_ =
        std::make_unique<Child>(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(pipeFds[1]),
                                                         "-screen", "0", "600x1000x24", "-nolisten", "tcp"},
                                environmentWith({}), scratch_ / "xvfb.log", pipeFds[0]);
    close(pipeFds[1]);
    std::string number;
    char c = 0;
    while (read(pipeFds[0], &c, 1) == 1 && c != '\n') number += c;
    close(pipeFds[0]);
    ASSERT_FALSE(number.empty()) << "Xvfb gave no display";
    display_ = ":" + number;
  }

  // Starts the window on the home screen, recording and tracing (adverts last a second).
  void openHome() {
    window_ = std::make_unique<Child>(
        std::vector<std::string>{TREVALON_BINARY, "--scene", "HomeScene", "--save",
                                 (scratch_ / "save").string(), "--set",
                                 "content.dir=" + (scratch_ / "content").string(), "--set", "ads.length=1",
                                 "--record", recording().string(), "--trace", windowTrace().string()},
        environmentWith({"DISPLAY=" + display_, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                         "SDL_RENDER_DRIVER=software", "ASAN_OPTIONS=detect_leaks=0"}),
        scratch_ / "window.log");
    ASSERT_TRUE(window_->started());
    ASSERT_NE(traced(R"("name":"HomeScene")"), std::string::npos) << "the home screen did not come up";
    windowId_ = xdotool("search --sync --name Trevalon");
    ASSERT_FALSE(windowId_.empty());
  }

  void clickAt(int x, int y) {
    xdotool("mousemove --window " + windowId_ + " " + std::to_string(x) + " " + std::to_string(y) +
            " click 1");
  }
  void click(const std::string& control) {
    clickAt(controls_.at(control).first, controls_.at(control).second);
  }

  // Where `text` first shows in the window's trace at or after `from`, waiting up to `seconds` for it;
  // npos if it never does.
  size_t traced(const std::string& text, size_t from = 0, double seconds = 30) {
    size_t at = std::string::npos;
    waitFor([&] { return (at = readFile(windowTrace()).find(text, from)) != std::string::npos; }, seconds);
    return at;
  }

  // Level 1 has started: the finger drags through it.
  void playLevelOne() {
    ASSERT_NE(traced(R"("name":"Level1")"), std::string::npos) << "level 1 did not start";
    drags_ = std::make_unique<Child>(levelOneDrags(windowId_), environmentWith({"DISPLAY=" + display_}),
                                     scratch_ / "drags.log");
  }

  std::string xdotool(const std::string& args) {
    const auto out = scratch_ / "xdotool.out";
    std::system(
        ("DISPLAY=" + display_ + " timeout 20 xdotool " + args + " >'" + out.string() + "' 2>/dev/null")
            .c_str());
    std::string text = readFile(out);
    return text.substr(0, text.find('\n'));
  }

  std::string replayTrace() {
    const auto trace = scratch_ / "replay.jsonl";
    const auto run =
        runTrevalon("sim --replay '" + recording().string() + "' --trace '" + trace.string() + "'", scratch_);
    EXPECT_EQ(run.status, 0) << run.err;
    return readFile(trace);
  }

  std::filesystem::path recording() const { return scratch_ / "session.rec"; }
  std::filesystem::path windowTrace() const { return scratch_ / "window.jsonl"; }

  ScratchFolder scratch_;
  std::map<std::string, std::pair<int, int>> controls_;
  std::unique_ptr<Child> xvfb_, window_, drags_;
  std::string display_, windowId_;
};

TEST_F(RecordReplayWindow, TheReplayWritesTheWindowsTraceByteForByte) {
  openHome();
  // Free coins for a rewarded advert, watched through the window's own overlay.
  click("FreeCoinsButton");
  const size_t opened = traced(R"("name":"getMoreRewardCoinsPanel","active":true)");
  ASSERT_NE(opened, std::string::npos);
  const size_t loaded = traced(R"("what":"loaded","kind":"rewarded","unit":"test-rewarded-coins")", opened);
  ASSERT_NE(loaded, std::string::npos);
  click("RewardCoinsAdButton");
  const size_t shown = traced(R"("what":"show","kind":"rewarded","unit":"test-rewarded-coins")", loaded);
  ASSERT_NE(shown, std::string::npos) << "the advert did not show";
  clickAt(270, 660);  // the overlay's WATCH
  ASSERT_NE(traced(R"("what":"reward","kind":"rewarded","unit":"test-rewarded-coins")", shown),
            std::string::npos)
      << "the advert was not watched";
  ASSERT_NE(traced(R"("name":"getMoreRewardCoinsPanel","active":false)", shown), std::string::npos);
  click("StartButton");
  playLevelOne();
  ASSERT_NE(traced(R"("name":"VictoryPanel","active":true)", 0, 150), std::string::npos)
      << "level 1 was not won";
  drags_->signal(SIGTERM);
  drags_->wait(5);
  xdotool("mouseup 1");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  window_->signal(SIGTERM);  // closing the window: SDL's quit
  ASSERT_EQ(window_->wait(30), 0) << readFile(scratch_ / "window.log");

  const std::string played = readFile(windowTrace());
  EXPECT_NE(played.find(R"("ev":"button","name":"StartButton")"), std::string::npos);
  EXPECT_NE(readFile(recording()).find(" advert watch\n"), std::string::npos);
  EXPECT_NE(played.find(R"("ev":"quit")"), std::string::npos);
  const std::string replayed = replayTrace();
  EXPECT_GT(replayed.size(), 10000u);
  EXPECT_TRUE(replayed == played) << "the replay's trace differs from the window's";
}

TEST_F(RecordReplayWindow, AKilledWindowReplaysToItsLastWholeFrame) {
  openHome();
  // Level 1 from the level field: typed, mistyped and mended.
  click("levelText");
  xdotool("type 2");  // keys go to the window under the pointer
  xdotool("key BackSpace");
  xdotool("type 1");
  ASSERT_NE(traced(R"("name":"levelTextValue","text":"1")"), std::string::npos)
      << "the typing did not arrive";
  click("LoadLevelButton");
  playLevelOne();
  const size_t levelStart = readFile(windowTrace()).size();
  // Killed some 5 s into the level, once its third chaser has come.
  size_t chaser = levelStart;
  for (int n = 0; n < 3 && chaser != std::string::npos; ++n)
    if ((chaser = traced(R"("name":"MaskEnemy","tag":"Enamy")", chaser)) != std::string::npos) ++chaser;
  ASSERT_NE(chaser, std::string::npos) << "the level did not send its chasers";
  window_->signal(SIGKILL);
  window_->wait(10);

  const std::string played = readFile(windowTrace());
  const std::string replayed = replayTrace();
  ASSERT_GT(replayed.size(), levelStart);
  ASSERT_EQ(played.substr(0, replayed.size()), replayed)
      << "the replay is not the start of the window's trace";
  // What the window traced past the replay is at most the frame it was killed in.
  const nlohmann::json lastReplayed =
      nlohmann::json::parse(replayed.substr(replayed.rfind('\n', replayed.size() - 2) + 1));
  std::istringstream rest(played.substr(replayed.size()));
  for (std::string line; std::getline(rest, line);) {
    const nlohmann::json e = nlohmann::json::parse(line, nullptr, false);
    if (!e.is_discarded()) {
      EXPECT_GT(e["f"].get<int>(), lastReplayed["f"].get<int>()) << line;
    }
  }
  EXPECT_EQ(replayed.find(R"("ev":"quit")"), std::string::npos);
  EXPECT_NE(readFile(recording()).find(R"( typed "2")"), std::string::npos);
}

}  // namespace
}  // namespace trevalon
