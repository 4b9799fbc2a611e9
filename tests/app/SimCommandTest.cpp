// `trevalon sim` from outside: usage errors, repeatable runs, --until and --dump.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/RunTrevalon.h"

namespace trevalon {
namespace {

using testing::readFile;
using testing::runTrevalon;
using testing::ScratchFolder;

struct BadUsage {
  std::string args;
  std::string says;
};

TEST(SimCommand, BadUsageIsOneClearLineAndStatusTwo) {
  ScratchFolder scratch;
  const std::string missing = (scratch / "missing.txt").string();
  const BadUsage cases[] = {
      {"sim --frames 0", "--frames"},
      {"sim --frames many", "--frames"},
      {"sim --seconds -1", "--seconds"},
      {"sim --level 0", "--level"},
      {"sim --level 49", "--level"},
      {"sim --now 2026-13-01T00:00:00", "--now"},
      {"sim --now yesterday", "--now"},
      {"sim --set novalue", "--set"},
      {"sim --until scene", "--until"},
      {"sim --input " + missing, "missing.txt"},
      {"sim --trace /nonexistent/dir/t.jsonl", "--trace"},
      {"sim --dump 1=/nonexistent/dir/x.json", "--dump"},
      {"sim --dump soon=x.json", "--dump"},
      {"sim --scene Nowhere", "Nowhere"},
      {"sim --scene 999999999999", "999999999999"},
      {"sim --save /proc/no-save-here", "--save"},
      {"sim --bogus", "--bogus"},
      {"launch", "launch"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const auto r = runTrevalon(c.args, scratch);
    EXPECT_EQ(r.status, 2);
    ASSERT_FALSE(r.err.empty());
    const std::string first = r.err.substr(0, r.err.find('\n'));
    EXPECT_EQ(first.rfind("trevalon: ", 0), 0u) << first;
    EXPECT_NE(first.find(c.says), std::string::npos) << first;
  }
}

TEST(SimCommand, MalformedInputScriptNamesItsLineAndNothingRuns) {
  ScratchFolder scratch;
  {
    std::ofstream script(scratch / "in.txt");
    script << "# a comment\n0.5 down 540 1500\n0.7 wiggle\n";
  }
  const auto trace = scratch / "t.jsonl";
  const auto r = runTrevalon("sim --scene Sandbox --input '" + (scratch / "in.txt").string() + "' --trace '" +
                                 trace.string() + "'",
                             scratch);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("line 3"), std::string::npos) << r.err;
  EXPECT_EQ(readFile(trace), "");
}

TEST(SimCommand, SameSeedInputAndClockGiveAByteIdenticalTrace) {
  ScratchFolder scratch;
  {
    std::ofstream script(scratch / "in.txt");
    script << "0.10 down 540 960\n0.50 move 800 400\n0.60 key space down\n0.65 key space up\n0.90 up\n"
              "1.00 key escape down\n";
  }
  std::string traces[2];
  for (int run = 0; run < 2; ++run) {
    const auto trace = scratch / ("t" + std::to_string(run) + ".jsonl");
    const auto save = scratch / ("save" + std::to_string(run));
    const auto r = runTrevalon("sim --scene Sandbox --seed 9 --now 2026-12-01T08:00:00 --input '" +
                                   (scratch / "in.txt").string() + "' --save '" + save.string() + "' --trace '" +
                                   trace.string() + "'",
                               scratch);
    ASSERT_EQ(r.status, 0) << r.err;
    traces[run] = readFile(trace);
  }
  EXPECT_EQ(traces[0], traces[1]);
  EXPECT_NE(traces[0].find("\"ev\":\"active\""), std::string::npos);
  EXPECT_NE(traces[0].find("\"ev\":\"quit\""), std::string::npos) << "Escape quits the sandbox";
  // Every line is one JSON object stamped with frame and times.
  std::istringstream lines(traces[0]);
  for (std::string line; std::getline(lines, line);) {
    const auto j = nlohmann::json::parse(line);
    EXPECT_TRUE(j.contains("f") && j.contains("t") && j.contains("u") && j.contains("ev")) << line;
  }
}

TEST(SimCommand, UntilStopsAtTheFirstMatchingEventAndDumpShowsTheTree) {
  ScratchFolder scratch;
  {
    std::ofstream script(scratch / "in.txt");
    script << "0.10 down 1080 0\n0.20 up\n2.00 key space down\n2.05 key space up\n";
  }
  const auto dump = scratch / "scene.json";
  const auto r = runTrevalon("sim --scene Sandbox --input '" + (scratch / "in.txt").string() + "' --dump 1='" +
                                 dump.string() + "' --until active=false --trace -",
                             scratch);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string lastLine = r.out.substr(r.out.rfind('\n', r.out.size() - 2) + 1);
  EXPECT_NE(lastLine.find("\"ev\":\"active\""), std::string::npos) << lastLine;
  const auto last = nlohmann::json::parse(lastLine);
  EXPECT_NEAR(last["u"].get<double>(), 2.0, 0.03) << "the run ended at the key press, not at 600 s";

  const auto tree = nlohmann::json::parse(readFile(dump));
  EXPECT_EQ(tree["scene"], "Sandbox");
  const auto& objects = tree["objects"];
  ASSERT_EQ(objects.size(), 2u);
  const auto& marker = objects[1];
  EXPECT_EQ(marker["name"], "Marker");
  EXPECT_EQ(marker["tag"], "Player");
  EXPECT_EQ(marker["activeInHierarchy"], true);
  // The finger went down at the top right corner: world (5.4, 9.6).
  EXPECT_NEAR(marker["position"][0].get<double>(), 5.4, 1e-4);
  EXPECT_NEAR(marker["position"][1].get<double>(), 9.6, 1e-4);
  EXPECT_EQ(objects[0]["components"][0]["type"], "SandboxMarker");
}

TEST(SimCommand, HelpGoesToStandardOutput) {
  ScratchFolder scratch;
  const auto help = runTrevalon("sim --help", scratch);
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--until"), std::string::npos);
  EXPECT_NE(help.out.find("--screenshot"), std::string::npos);
}

TEST(WindowCommand, BadStartOptionsFailBeforeAnyWindowOpens) {
  ScratchFolder scratch;
  const std::string save = " --save '" + (scratch / "save").string() + "'";
  for (const std::string args : {"--scene Nowhere", "--set =x", "--save /proc/no-save-here"}) {
    SCOPED_TRACE(args);
    const auto r = runTrevalon(args + (args.rfind("--save", 0) == 0 ? "" : save), scratch);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.rfind("trevalon: ", 0), 0u) << r.err;
  }
}

}  // namespace
}  // namespace trevalon
