// The home manager's push-message hooks through `trevalon sim`: the home start subscribes both, after
// its advert requests; the device's token reaches the token hook at the next drain; leaving the home
// screen lets both go, so the hooks of a home screen that is gone are never called.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/RunTrevalon.h"

namespace trevalon {
namespace {

using testing::readFile;
using testing::runTrevalon;
using testing::ScratchFolder;

TEST(PushHooks, TheHomeStartSubscribesBothAfterItsAdvertRequestsAndLeavingLetsThemGo) {
  ScratchFolder scratch;
  const auto script = scratch / "in.txt", trace = scratch / "t.jsonl";
  std::ofstream(script) << "0.5 type levelText 1\n1.0 click LoadLevelButton\n";  // the test loader
  const auto r = runTrevalon("sim --scene HomeScene --seconds 2 --save '" + (scratch / "save").string() +
                                 "' --input '" + script.string() + "' --trace '" + trace.string() + "'",
                             scratch);
  ASSERT_EQ(r.status, 0) << r.err;

  std::vector<nlohmann::json> events;
  std::istringstream lines(readFile(trace));
  for (std::string line; std::getline(lines, line);) events.push_back(nlohmann::json::parse(line));
  const auto sceneFrame = [&](const std::string& name) {
    for (const auto& e : events)
      if (e["ev"] == "scene" && e["name"] == name) return e["f"].get<long long>();
    return -1LL;
  };

  std::vector<std::string> push;
  std::vector<long long> frames;
  size_t firstPush = events.size(), lastHomeRequest = 0;
  for (size_t i = 0; i < events.size(); ++i) {
    const auto& e = events[i];
    if (e["ev"] == "advert" && e["what"] == "request" && e["f"] == sceneFrame("HomeScene"))
      lastHomeRequest = i;
    if (e["ev"] != "push") continue;
    EXPECT_FALSE(e.contains("token")) << "the token is the device's address: never traced";
    firstPush = std::min(firstPush, i);
    push.push_back(e["what"].get<std::string>() +
                   (e.contains("kind") ? " " + e["kind"].get<std::string>() : ""));
    frames.push_back(e["f"]);
  }
  ASSERT_EQ(push, (std::vector<std::string>{"subscribe token", "subscribe message", "token",
                                            "unsubscribe token", "unsubscribe message"}));
  EXPECT_EQ(frames[0], sceneFrame("HomeScene"));
  EXPECT_GT(firstPush, lastHomeRequest) << "after the advert requests";
  EXPECT_GT(lastHomeRequest, 0u);
  EXPECT_EQ(frames[2], frames[0] + 1) << "the token at the next drain";
  EXPECT_EQ(frames[3], sceneFrame("Level1")) << "let go with the home screen";
}

}  // namespace
}  // namespace trevalon
