/*
 * Checks the text form of scripted input: a script is parsed into timed events or one error, then
 * replayed frame by frame. Replay tests parse through replay() and ask the resulting ScriptedInput
 * for samples at rising times; it keeps state between calls, so what a sample shows can depend on
 * the ones before it. Pointer and key states come out of sample(), while clicks, typing and pauses
 * come out of takeGameEvents(). Scripts count y down from the top of a 1080x1920 canvas and parsed
 * positions count it up, so an expected y is 1920 minus the written one.
 */
#include "platform/InputScript.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace trevalon {
namespace {

ScriptedInput replay(std::string_view text) {
  InputScriptResult parsed = parseInputScript(text);
  // The message is built only when the check fails, so error is not dereferenced when it is empty.
  EXPECT_FALSE(parsed.error) << parsed.error->describe();
  return ScriptedInput(std::move(parsed.script));
}

bool held(const RawInput& raw, Key key) {
  return raw.held[static_cast<size_t>(key)];
}

TEST(InputScript, MalformedLineIsAnErrorNamingItsLine) {
  const struct {
    const char* script;
    const char* error;
  } cases[] = {
      {"0.5 jump", "input line 1: unknown event 'jump'"},
      {"# keys\n\n1 key q down", "input line 3: unknown key 'q'"},
      {"soon down 1 2", "input line 1: expected a time in seconds, got 'soon'"},
      {"-1 key k down", "input line 1: time -1 is negative"},
      {"2 down 1 1\n1.5 up", "input line 2: time 1.5 is before the previous event's time 2"},
      {"1", "input line 1: missing event after the time"},
      {"1 down 5", "input line 1: 'down' needs X and Y"},
      {"1 move 5 5 5", "input line 1: 'move' needs X and Y"},
      {"1 down x 5", "input line 1: X 'x' is not a number"},
      {"1 down 5 nan", "input line 1: Y 'nan' is not a number"},
      {"1 down 1081 5", "input line 1: position 1081 5 is outside the 1080x1920 canvas"},
      {"1 move 5 -1", "input line 1: position 5 -1 is outside the 1080x1920 canvas"},
      {"1 up", "input line 1: the pointer is not down"},
      {"1 down 1 1\n2 down 2 2", "input line 2: the pointer is already down"},
      {"1 down 1 1\n2 click StartButton",
       "input line 2: 'click' while the pointer is down (lift it with 'up' first)"},
      {"1 down 1 1\n2 up now", "input line 2: 'up' takes nothing after it"},
      {"1 key space", "input line 1: 'key' needs a key name and down or up"},
      {"1 key space pressed", "input line 1: key state 'pressed' is neither down nor up"},
      {"1 key space up", "input line 1: key 'space' is already up"},
      {"1 key k down\r\n2 key k down", "input line 2: key 'k' is already down"},
      {"1 click   # no name", "input line 1: 'click' needs a button name"},
      {"1 resume", "input line 1: the game is not paused"},
      {"1 pause\n2 pause", "input line 2: the game is already paused"},
      {"1 pause now", "input line 1: 'pause' takes nothing after it"},
  };
  for (const auto& c : cases) {
    const InputScriptResult parsed = parseInputScript(c.script);
    // Stops the test here if there is no error, because the next line dereferences it.
    ASSERT_TRUE(parsed.error) << c.script;
    EXPECT_EQ(parsed.error->describe(), c.error);
    EXPECT_TRUE(parsed.script.events.empty()) << c.script;
  }
}

TEST(InputScript, ReadsEventsInPhonePositions) {
  const InputScriptResult parsed = parseInputScript(
      "# a tap, then a key\r\n"
      "\n"
      "0.50 down 540 1500   # lower half\n"
      "0.50 move 0 0\n"
      "1.2 up\n"
      "\t2 key escape down\n"
      "3 click  Play  Again  \n");
  ASSERT_FALSE(parsed.error) << parsed.error->describe();
  const std::vector<ScriptEvent>& e = parsed.script.events;
  ASSERT_EQ(e.size(), 5u);
  EXPECT_EQ(e[0].kind, ScriptEventKind::Down);
  EXPECT_EQ(e[0].line, 3);
  EXPECT_DOUBLE_EQ(e[0].time, 0.5);
  // The written 1500 counts from the top: 1920 - 1500 = 420.
  EXPECT_EQ(e[0].position, (Vec2{540, 420}));
  EXPECT_EQ(e[1].position, (Vec2{0, 1920}));  // top left of the script is top left of the phone
  EXPECT_EQ(e[2].kind, ScriptEventKind::Up);
  EXPECT_EQ(e[3].kind, ScriptEventKind::Key);
  EXPECT_EQ(e[3].key, Key::Escape);
  EXPECT_TRUE(e[3].keyDown);
  EXPECT_EQ(e[4].kind, ScriptEventKind::Click);
  // Spaces around a button name are trimmed, but the two inside it stay.
  EXPECT_EQ(e[4].button, "Play  Again");
}

TEST(InputScript, EventIsSeenFromItsTimeOn) {
  ScriptedInput input = replay("0.5 down 100 200\n1 up");
  // An event's own time is the first moment it shows: 0.49 is still before the press, 0.5 is not.
  EXPECT_FALSE(input.sample(0.49).pointerHeld);
  const RawInput atDown = input.sample(0.5);
  EXPECT_TRUE(atDown.pointerHeld);
  EXPECT_EQ(atDown.pointer, (Vec2{100, 1720}));
  EXPECT_TRUE(input.sample(0.99).pointerHeld);
  const RawInput afterUp = input.sample(1.0);
  EXPECT_FALSE(afterUp.pointerHeld);
  EXPECT_EQ(afterUp.pointer, (Vec2{100, 1720}));  // lifting leaves the pointer where it was
}

TEST(InputScript, MovesAreInterpolatedBetweenFrames) {
  // Held from 0.5 at (540, 1500), then dragged to (740, 1000) by 1.0; hovering to the top right by 4.
  ScriptedInput input = replay(
      "0.5 down 540 1500\n"
      "1.0 move 740 1000\n"
      "2.0 up\n"
      "4.0 move 1080 0\n");
  // A move travels in a straight line from the time of the event before it. At 0.75, halfway from
  // 0.5 to 1.0, x is (540 + 740) / 2 = 640 and y is (420 + 920) / 2 = 670. An "up" carries no
  // position, so the pointer rests from 1.0 to 2.0.
  const struct {
    double t;
    Vec2 pointer;
    bool held;
  } frames[] = {
      // At rest in the centre until the finger goes down.
      {0.25, {540, 960}, false},
      {0.5, {540, 420}, true},
      {0.75, {640, 670}, true},
      {1.0, {740, 920}, true},
      {1.5, {740, 920}, true},
      {2.0, {740, 920}, false},
      // Halfway from the lift at 2.0 to the hover target at 4.0.
      {3.0, {910, 1420}, false},
      {5.0, {1080, 1920}, false},
  };
  for (const auto& f : frames) {
    const RawInput raw = input.sample(f.t);
    EXPECT_FLOAT_EQ(raw.pointer.x, f.pointer.x) << f.t;
    EXPECT_FLOAT_EQ(raw.pointer.y, f.pointer.y) << f.t;
    EXPECT_EQ(raw.pointerHeld, f.held) << f.t;
  }
}

TEST(InputScript, FirstMoveStartsFromTheCentreAtTimeZero) {
  ScriptedInput input = replay("2 move 1080 0");
  const RawInput raw = input.sample(1.0);
  // With no event before it, the move sets out from (540, 960) at time 0. Time 1 is halfway: x =
  // (540 + 1080) / 2 = 810, y = (960 + 1920) / 2 = 1440.
  EXPECT_FLOAT_EQ(raw.pointer.x, 810);
  EXPECT_FLOAT_EQ(raw.pointer.y, 1440);
  EXPECT_FALSE(raw.pointerHeld);
}

TEST(InputScript, DownJumpsWithoutTravel) {
  ScriptedInput input = replay("1 down 100 100\n2 up\n3 down 300 300\n4 up");
  // The result is not needed; the call takes the first press, so that the sample at 2.5 has only
  // the release left to show.
  input.sample(1.5);
  // Were a press travelled to like a move, 2.5 would lie halfway between the two points, at (200,
  // 1720).
  EXPECT_EQ(input.sample(2.5).pointer, (Vec2{100, 1820}));
  EXPECT_EQ(input.sample(3.0).pointer, (Vec2{300, 1620}));
}

// When a press and its release fall between two frames, the release waits for the next frame, or
// the game would never see the press. Later events wait behind it, which keeps the script's order.
TEST(InputScript, PressInsideOneFrameIsSeenForAFrame) {
  const double frame = double(1.0f / 35.0f);  // the sim's frame time
  ScriptedInput input = replay(
      "0.50 down 10 10\n"
      "0.51 up\n"
      "0.51 key space down\n"
      "0.52 key space up\n"
      "0.52 key n down\n");
  // Frames start at k * frame: 17 -> 0.4857, 18 -> 0.5143, 19 -> 0.5429, 20 -> 0.5714.
  const RawInput before = input.sample(17 * frame);
  EXPECT_FALSE(before.pointerHeld);
  const RawInput pressed = input.sample(18 * frame);
  EXPECT_TRUE(pressed.pointerHeld);
  EXPECT_FALSE(held(pressed, Key::Space));  // queued behind the release
  const RawInput released = input.sample(19 * frame);
  EXPECT_FALSE(released.pointerHeld);
  // This frame takes the release and the key press together. Space going up must then wait its
  // turn, and N queues behind it although its time has passed.
  EXPECT_TRUE(held(released, Key::Space));
  EXPECT_FALSE(held(released, Key::N));
  const RawInput later = input.sample(20 * frame);
  EXPECT_FALSE(held(later, Key::Space));
  EXPECT_TRUE(held(later, Key::N));
}

// Two different keys may change in one sample: both go down at 1, and lifting left at 2 does not
// touch right.
TEST(InputScript, KeysAreHeldBetweenDownAndUp) {
  ScriptedInput input = replay(
      "1 key left down\n"
      "1 key right down\n"
      "2 key left up\n"
      "3 key right up\n");
  const struct {
    double t;
    bool left, right;
  } frames[] = {{0.5, false, false}, {1, true, true}, {2, false, true}, {3, false, false}};
  for (const auto& f : frames) {
    const RawInput raw = input.sample(f.t);
    EXPECT_EQ(held(raw, Key::Left), f.left) << f.t;
    EXPECT_EQ(held(raw, Key::Right), f.right) << f.t;
    EXPECT_FALSE(held(raw, Key::Up)) << f.t;
  }
}

TEST(InputScript, ClicksTypingAndPausesAreHandedOutOnceWhenDueInScriptOrder) {
  ScriptedInput input = replay(
      "1 click StartButton\n1 type levelText 12\n1 click Play\n2 down 5 5\n2.5 up\n3 click HomeButton\n"
      "4 pause\n4 resume\n");
  // Each call takes the due events out of the input, so calling it twice with one time would give
  // nothing the second time. For a "type" event the label is the field's name.
  auto names = [&](double t) {
    std::vector<std::string> due;
    for (const ScriptEvent& e : input.takeGameEvents(t)) {
      if (e.kind == ScriptEventKind::Pause || e.kind == ScriptEventKind::Resume)
        due.push_back(e.kind == ScriptEventKind::Pause ? "(pause)" : "(resume)");
      else
        due.push_back(e.button);
    }
    return due;
  };
  EXPECT_TRUE(names(0.9).empty());
  EXPECT_EQ(names(1.0), (std::vector<std::string>{"StartButton", "levelText", "Play"}));
  EXPECT_FALSE(input.sample(1.0).pointerHeld);  // a click is not the finger held down
  // Only the press is due at 2.0, and that belongs to sample().
  EXPECT_TRUE(names(2.0).empty());
  // A late call hands over all that is overdue, and a pause and resume at the same time are both
  // kept.
  EXPECT_EQ(names(10.0), (std::vector<std::string>{"HomeButton", "(pause)", "(resume)"}));
}

TEST(InputScript, TypeTakesAFieldNameAndTheRestOfTheLineAsItStands) {
  const InputScriptResult parsed = parseInputScript(
      "1 type levelText 12\n"
      "2 type  Name\tTwo  words here   # what follows is a comment\n"
      "2.5 down 5 5\n"
      "3 type levelText 4\n");  // typing is the keyboard's: the finger may be down
  ASSERT_FALSE(parsed.error) << parsed.error->describe();
  const std::vector<ScriptEvent>& e = parsed.script.events;
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(e[0].kind, ScriptEventKind::Type);
  EXPECT_EQ(e[0].button, "levelText");
  EXPECT_EQ(e[0].text, "12");
  EXPECT_EQ(e[1].button, "Name");
  // The text begins after the blanks behind the field name and ends before the comment, with
  // trailing spaces trimmed; the double space inside it survives.
  EXPECT_EQ(e[1].text, "Two  words here");
  EXPECT_EQ(e[3].text, "4");
  for (const char* bad : {"1 type\n", "1 type levelText\n", "1 type levelText   # no text\n"}) {
    const InputScriptResult r = parseInputScript(bad);
    ASSERT_TRUE(r.error) << bad;
    EXPECT_EQ(r.error->line, 1);
    EXPECT_NE(r.error->message.find("'type' needs"), std::string::npos) << r.error->message;
  }
}

TEST(InputScript, LoadsAFileOrSaysWhyNot) {
  // The process id keeps test runs at the same time from sharing a file.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("trevalon-input-" + std::to_string(::getpid()) + ".txt");
  std::ofstream(file) << "0.5 down 1 1\n0.6 lift\n";
  const InputScriptResult bad = loadInputScript(file);
  // Removed before the checks, so that a failing one leaves no file behind; the second half also
  // needs the path to be missing.
  std::filesystem::remove(file);
  ASSERT_TRUE(bad.error);
  EXPECT_EQ(bad.error->describe(), "input line 2: unknown event 'lift'");

  const InputScriptResult missing = loadInputScript(file);
  ASSERT_TRUE(missing.error);
  EXPECT_EQ(missing.error->describe(), "input: cannot open " + file.string() + ": No such file or directory");
}

}  // namespace
}  // namespace trevalon
