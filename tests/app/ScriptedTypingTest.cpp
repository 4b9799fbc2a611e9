// An input script's `type` through `trevalon sim`: the text reaches the named input field of the real
// home screen, whose test loader then opens the level typed.
#include <gtest/gtest.h>

#include <fstream>

#include "app/LevelTrace.h"

namespace trevalon {
namespace {

using testing::readFile;
using testing::runTrevalon;
using testing::ScratchFolder;

std::vector<nlohmann::json> runHomeScript(const ScratchFolder& scratch, const std::string& script) {
  { std::ofstream(scratch / "in.txt") << script; }
  const auto trace = scratch / "t.jsonl";
  const auto r = runTrevalon("sim --scene HomeScene --seconds 2 --input '" + (scratch / "in.txt").string() +
                                 "' --trace '" + trace.string() + "'",
                             scratch);
  EXPECT_EQ(r.status, 0) << r.err;
  std::vector<nlohmann::json> events;
  std::istringstream lines(readFile(trace));
  for (std::string line; std::getline(lines, line);) events.push_back(nlohmann::json::parse(line));
  return events;
}

TEST(ScriptedTyping, TypedLevelNumberReachesTheTestLoader) {
  ScratchFolder scratch;
  const auto events = runHomeScript(scratch, "0.5 type levelText 3\n0.6 click LoadLevelButton\n");
  std::vector<nlohmann::json> typed, scenes;
  for (const auto& e : events) {
    if (e["ev"] == "type") typed.push_back(e);
    if (e["ev"] == "scene") scenes.push_back(e);
  }
  ASSERT_EQ(typed.size(), 1u);
  EXPECT_EQ(typed[0]["name"], "levelText");
  EXPECT_EQ(typed[0]["text"], "3");
  EXPECT_EQ(typed[0]["field"], true);
  ASSERT_EQ(scenes.size(), 2u);
  EXPECT_EQ(scenes[1]["index"], 3);
}

TEST(ScriptedTyping, TypingIntoNoFieldIsTracedAndChangesNothing) {
  ScratchFolder scratch;
  // "StartButton" is a button, not an input field; the loader's field stays empty, so LOAD does nothing.
  const auto events = runHomeScript(scratch, "0.5 type StartButton 3\n0.6 click LoadLevelButton\n");
  size_t scenes = 0;
  bool traced = false;
  for (const auto& e : events) {
    scenes += e["ev"] == "scene";
    if (e["ev"] == "type") traced = e["name"] == "StartButton" && e["field"] == false;
  }
  EXPECT_TRUE(traced);
  EXPECT_EQ(scenes, 1u);
}

}  // namespace
}  // namespace trevalon
