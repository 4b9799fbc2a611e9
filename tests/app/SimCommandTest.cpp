// `trevalon sim` from outside: usage errors, repeatable runs, --until and --dump.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/RunTrevalon.h"

namespace trevalon {
namespace {

using testing::readFile;
using testing::runTrevalon;
using testing::ScratchFolder;

// Starts the trevalon binary with argument strings and checks what a caller at the shell gets
// back: the exit status, the error line, and the trace and dump files. Status 2 stands for
// arguments or input that are refused, 1 for a missing display, 0 for a run that went through.
// Each test works in a scratch folder of its own, so its files and saves do not reach the next
// test. BadUsage pairs an argument string with words the error must contain, and one loop runs the
// whole table through the same checks.
struct BadUsage {
  std::string args;
  std::string says;
};

TEST(SimCommand, BadUsageIsOneClearLineAndStatusTwo) {
  ScratchFolder scratch;
  // This path is built but no file is written there, so the --input case that uses it fails on
  // opening.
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
      {"sim --bogus", "unknown option \"--bogus\" (trevalon sim --help"},
      {"sim launch", "unexpected \"launch\" (trevalon sim --help"},
      {"launch", "unknown command \"launch\""},
      {"sim --set nosuch.setting=1", "no setting \"nosuch.setting\""},
      // Integers are plain decimal and in range: never another base, never cut to the largest one.
      {"sim --level 0x5", "--level takes a level from 1 to 48, not \"0x5\""},
      {"sim --level 1e1", "--level"},
      {"sim --level ' 5'", "--level"},
      {"sim --seed -1", "--seed takes a whole number from 0 to 18446744073709551615, not \"-1\""},
      {"sim --seed 99999999999999999999", "--seed"},
      {"sim --seed +3", "--seed"},
      {"sim --frames 99999999999999999999", "--frames"},
      {"sim --frames 1.5", "--frames"},
      {"sim --seconds 0x10", "--seconds"},
      {"sim --seconds inf", "--seconds"},
      // Two outputs on one file, or an output on the input script.
      {"sim --trace '" + (scratch / "a").string() + "' --dump 1='" + (scratch / "a").string() + "'",
       "--trace and --dump name the same file"},
      {"sim --dump 1='" + (scratch / "d.json").string() + "' --dump 2='" +
           (scratch / "." / "d.json").string() + "'",
       "--dump and --dump"},
      {"sim --screenshot 1='" + (scratch / "p").string() + "' --dump 1='" + (scratch / "p").string() + "'",
       "--dump and --screenshot"},
      {"sim --input '" + (scratch / "in.txt").string() + "' --trace '" + (scratch / "in.txt").string() + "'",
       "--input and --trace"},
  };
  // The last case names this file both as input and as trace. It has to hold text before the loop,
  // so that the check after the loop can tell whether a refused run emptied it.
  std::ofstream(scratch / "in.txt") << "0.1 down 10 10\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const auto r = runTrevalon(c.args, scratch);
    EXPECT_EQ(r.status, 2);
    // rfind with position 0 can match only at the start of the text, so a result of 0 means the
    // error begins with the program's name.
    EXPECT_EQ(r.err.rfind("trevalon: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    // One newline in total means the message ends its line and no usage text follows it.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
  // These names are the outputs of the cases that put two outputs on one file. A refusal must come
  // before either output is created.
  for (const char* name : {"a", "d.json", "p"}) EXPECT_FALSE(std::filesystem::exists(scratch / name)) << name;
  EXPECT_EQ(readFile(scratch / "in.txt"), "0.1 down 10 10\n");
}

TEST(SimCommand, ALeadingZeroIsStillDecimal) {
  ScratchFolder scratch;
  // Read as octal, 010 would be 8. The run must pick level 10 instead, and "--trace -" puts the
  // trace on standard output, where the scene event shows the index.
  const auto r = runTrevalon("sim --level 010 --frames 2 --trace -", scratch);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\"ev\":\"scene\",\"index\":10,\"name\":\"Level10\""), std::string::npos) << r.out;
}

TEST(SimCommand, ARunRefusedAfterItsTraceWasNamedLeavesTheTraceFileAsItWas) {
  ScratchFolder scratch;
  const auto trace = scratch / "t.jsonl";
  const std::string t = " --trace '" + trace.string() + "'";
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before the binary runs.
  std::ofstream(trace) << "an earlier run\n";
  // Two prefs runs build the save for the last refused case: with PlayerEnergy at 2, level 3
  // cannot be started.
  for (const char* value : {"isgameloadedfirst 1", "PlayerEnergy 2"})
    ASSERT_EQ(runTrevalon("prefs --save '" + (scratch / "poor").string() + "' set " + value, scratch).status,
              0);
  // Each case names the same trace and is refused for another reason: an unknown scene, an unknown
  // setting, two outputs on one file, and a save that cannot pay for the level. Opening the trace
  // for writing before these checks would empty it and fail the test.
  const std::string refused[] = {
      "sim --scene Nowhere" + t, "sim --set nosuch=1" + t,
      "sim --dump 1='" + (scratch / "x").string() + "' --screenshot 2='" + (scratch / "x").string() + "'" + t,
      "sim --level 3 --save '" + (scratch / "poor").string() + "'" + t,  // too little energy
  };
  for (const auto& args : refused) {
    SCOPED_TRACE(args);
    EXPECT_EQ(runTrevalon(args, scratch).status, 2);
    EXPECT_EQ(readFile(trace), "an earlier run\n");
  }
  // A run that starts writes the events from before its first frame too.
  ASSERT_EQ(runTrevalon("sim --level 3 --frames 1" + t, scratch).status, 0);
  EXPECT_NE(readFile(trace).find("{\"f\":0,"), std::string::npos) << readFile(trace);
}

TEST(SimCommand, AnInputScriptThatCannotBeReadIsAnError) {
  ScratchFolder scratch;
  // On Linux both paths can be opened for reading and fail only at the first read, the memory file
  // at address 0 and the folder because it is no regular file. Checking the open alone would take
  // them for empty scripts.
  for (const std::string& file : {std::string("/proc/self/mem"), scratch.path().string()}) {
    SCOPED_TRACE(file);
    const auto r = runTrevalon("sim --scene Sandbox --frames 2 --input '" + file + "'", scratch);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.rfind("trevalon: input: cannot read " + file, 0), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

// The home screen reads the version record every frame: a record that is nested too deep or that
// fails while it is read is an error answer, and the game goes on.
TEST(SimCommand, ARemoteRecordThatCannotBeUsedIsAnErrorAnswerNotACrash) {
  ScratchFolder scratch;
  const int depth = 200000;  // 400 KB, under record.maxBytes, far deeper than the stack can walk
  // The brackets balance, so the text is well-formed JSON and its depth is the one thing wrong
  // with it.
  std::ofstream(scratch / "deep.json") << "{\"VersionManagement\": {\"Android\": " << std::string(depth, '[')
                                       << std::string(depth, ']') << "}}";
  for (const std::string& file : {(scratch / "deep.json").string(), std::string("/proc/self/mem")}) {
    SCOPED_TRACE(file);
    const auto r =
        runTrevalon("sim --scene HomeScene --frames 20 --set record.file='" + file + "' --trace -", scratch);
    EXPECT_EQ(r.status, 0) << r.err;
    // The run was asked for 20 frames, so an event stamped with frame 20 shows that the game kept
    // going to the end after the bad answer.
    EXPECT_NE(r.out.find("{\"f\":20,"), std::string::npos);
  }
}

TEST(SimCommand, MalformedInputScriptNamesItsLineAndNothingRuns) {
  ScratchFolder scratch;
  {
    // The inner block closes the stream, which writes the script out before the binary reads it.
    std::ofstream script(scratch / "in.txt");
    script << "# a comment\n0.5 down 540 1500\n0.7 wiggle\n";
  }
  const auto trace = scratch / "t.jsonl";
  const auto r = runTrevalon(
      "sim --scene Sandbox --input '" + (scratch / "in.txt").string() + "' --trace '" + trace.string() + "'",
      scratch);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("line 3"), std::string::npos) << r.err;
  EXPECT_EQ(readFile(trace), "");
}

TEST(SimCommand, SameSeedInputAndClockGiveAByteIdenticalTrace) {
  ScratchFolder scratch;
  {
    std::ofstream script(scratch / "in.txt");
    // Escape at 1.00 s ends the run, which has no --seconds or --frames of its own.
    script << "0.10 down 540 960\n0.50 move 800 400\n0.60 key space down\n0.65 key space up\n0.90 up\n"
              "1.00 key escape down\n";
  }
  std::string traces[2];
  for (int run = 0; run < 2; ++run) {
    const auto trace = scratch / fmt::format("t{}.jsonl", run);
    // Each run gets a fresh save. With a shared one, the second run would start from values the
    // first had stored and the traces could differ.
    const auto save = scratch / fmt::format("save{}", run);
    const auto r = runTrevalon("sim --scene Sandbox --seed 9 --now 2026-12-01T08:00:00 --input '" +
                                   (scratch / "in.txt").string() + "' --save '" + save.string() +
                                   "' --trace '" + trace.string() + "'",
                               scratch);
    ASSERT_EQ(r.status, 0) << r.err;
    traces[run] = readFile(trace);
  }
  EXPECT_EQ(traces[0], traces[1]);
  // Two empty traces would be equal as well, so this and the next check make sure the script
  // really acted on the scene.
  EXPECT_NE(traces[0].find("\"ev\":\"active\""), std::string::npos);
  EXPECT_NE(traces[0].find("\"ev\":\"quit\""), std::string::npos) << "Escape quits the sandbox";
  // Every line is one JSON object stamped with frame and times.
  std::istringstream lines(traces[0]);
  // parse throws on a line that is not valid JSON, which fails the test as well.
  for (std::string line; std::getline(lines, line);) {
    const auto j = nlohmann::json::parse(line);
    EXPECT_TRUE(j.contains("f") && j.contains("t") && j.contains("u") && j.contains("ev")) << line;
  }
}

TEST(SimCommand, UntilStopsAtTheFirstMatchingEventAndDumpShowsTheTree) {
  ScratchFolder scratch;
  {
    std::ofstream script(scratch / "in.txt");
    // The dump at 1 s falls between the finger going up at 0.20 and the space key at 2.00, so it
    // catches the marker placed and still active. Space then switches it off, the event that
    // --until waits for.
    script << "0.10 down 1080 0\n0.20 up\n2.00 key space down\n2.05 key space up\n";
  }
  const auto dump = scratch / "scene.json";
  const auto r = runTrevalon("sim --scene Sandbox --input '" + (scratch / "in.txt").string() +
                                 "' --dump 1='" + dump.string() + "' --until active=false --trace -",
                             scratch);
  ASSERT_EQ(r.status, 0) << r.err;
  // The output ends in a newline, so the search starts one character before it and finds the break
  // ahead of the last line. For "a\nb\n" it starts at index 2, finds index 1 and cuts from 2,
  // leaving "b\n". With a single line nothing is found, and npos + 1 wraps to 0, which takes the
  // whole text.
  const std::string lastLine = r.out.substr(r.out.rfind('\n', r.out.size() - 2) + 1);
  EXPECT_NE(lastLine.find("\"ev\":\"active\""), std::string::npos) << lastLine;
  const auto last = nlohmann::json::parse(lastLine);
  EXPECT_NEAR(last["u"].get<double>(), 2.0, 0.03) << "the run ended at the key press, not at 600 s";

  const auto tree = nlohmann::json::parse(readFile(dump));
  EXPECT_EQ(tree["scene"], "Sandbox");
  const auto& objects = tree["objects"];
  // A fatal check, because the lines below index both objects.
  ASSERT_EQ(objects.size(), 2u);
  const auto& marker = objects[1];
  EXPECT_EQ(marker["name"], "Marker");
  EXPECT_EQ(marker["tag"], "Player");
  EXPECT_EQ(marker["activeInHierarchy"], true);
  // The finger went down at the top right corner: world (5.4, 9.6).
  EXPECT_NEAR(marker["position"][0].get<double>(), 5.4, 1e-4);
  // Script y counts down from the top edge while world y grows upwards, so a press at y 0 lands at
  // plus 9.6.
  EXPECT_NEAR(marker["position"][1].get<double>(), 9.6, 1e-4);
  EXPECT_EQ(objects[0]["components"][0]["type"], "SandboxMarker");
}

TEST(SimCommand, UntilStopsTheAutoplayPlayerAtAnEventItsReportDoesNotRead) {
  // Level 1 is won in under 20 s; its first enemy comes at once.
  ScratchFolder scratch;
  // The bot would win level 1 well inside the 60 s allowed, so a report of "not won" can come only
  // from --until stopping the run at the first enemy.
  const auto r = runTrevalon("sim --bot --save '" + (scratch / "save").string() +
                                 "' --now 2026-06-01T12:00:00 --seconds 60 --until create=RandomMoveEnemy",
                             scratch);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("       1      1       0      not won"), std::string::npos) << r.out;
}

TEST(SimCommand, HelpGoesToStandardOutput) {
  ScratchFolder scratch;
  const auto help = runTrevalon("sim --help", scratch);
  // Help that was asked for is a success on standard output, unlike bad usage, which gives status
  // 2 on the error stream.
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--until"), std::string::npos);
  EXPECT_NE(help.out.find("--screenshot"), std::string::npos);
}

TEST(WindowCommand, BadStartOptionsFailBeforeAnyWindowOpens) {
  ScratchFolder scratch;
  const std::string save = " --save '" + (scratch / "save").string() + "'";
  // Without the word sim these options go to the command that opens a window. The status must be
  // 2, not the 1 that a missing display gives.
  for (const std::string args : {"--scene Nowhere", "--set =x", "--save /proc/no-save-here"}) {
    SCOPED_TRACE(args);
    // The last case brings its own --save, so the default one is left off to keep the option from
    // appearing twice.
    const auto r = runTrevalon(args + (args.rfind("--save", 0) == 0 ? "" : save), scratch);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.rfind("trevalon: ", 0), 0u) << r.err;
  }
}

TEST(WindowCommand, WithoutADisplayItSaysSoInOneLineAndLeavesNothing) {
  ScratchFolder scratch;
  // No display, no driver asked for; a runtime folder keeps SDL's Wayland probe quiet.
  const std::string noDisplay = "env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR='" +
                                scratch.path().string() + "' SDL_AUDIODRIVER=dummy";
  const auto r = runTrevalon("--save '" + (scratch / "save").string() + "'", scratch, noDisplay);
  // Status 1 and not 2, since the arguments were good and the surroundings were not.
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("trevalon: no display to open the window on", 0), 0u) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  // The save was named on the command line but must not be created when the window cannot open.
  EXPECT_FALSE(std::filesystem::exists(scratch / "save"));
  // Both faults are present here, and status 2 shows that settings are checked before the display.
  EXPECT_EQ(runTrevalon("--set nosuch.setting=1", scratch, noDisplay).status, 2) << "bad usage comes first";
}

}  // namespace
}  // namespace trevalon
