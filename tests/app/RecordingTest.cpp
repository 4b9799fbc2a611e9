// The recording's file: what the window writes reads back as exactly the same numbers and states,
// a cut-off file gives its whole frames, and a damaged or foreign one is refused with its line.
#include <gtest/gtest.h>

#include <string>

#include "app/Recording.h"
#include "app/RunTrevalon.h"

namespace trevalon {
namespace {

// Feeds recording texts to parseRecording and compares either the decoded start and frames or the
// exact refusal message. In a recording's body the lines up to and including a `frame` line make
// one frame, and the time on each line has to match the sum of the frame lengths before it. Where
// kHeader comes first, its eight lines make the first body line number 9, which the expected
// errors count on. The last test writes files instead and runs the built program, to see which
// command lines it refuses and that a refusal leaves the files as they were.
const std::string kHeader =
    "trevalon recording 1\n"
    "seed 99\n"
    "now 2026-03-04T05:06:07 3600\n"
    "level 2\n"
    "setting \"ads.choice\" \"ask\"\n"
    "save \"coins\" -12\n"
    "save \"name with # and spaces\" \"a \\\"b\\\"\"\n"
    "start\n";

// The lengths 1/32, 1/4 and 0 are exact in binary, so the start times 0, 0.03125 and 0.28125 carry
// no rounding. The # inside the quotes belongs to the typed text, while the one after the closing
// quote opens a comment. A length of 0 is accepted.
TEST(Recording, HeaderAndFramesReadBack) {
  const std::string text = kHeader +
                           "0 down 100.5 300\n"
                           "0 key left down\n"
                           "0 frame 0.03125\n"
                           "0.03125 move 101 299.25\n"
                           "0.03125 typed \"1#\\b2\"   # a comment\n"
                           "0.03125 advert close\n"
                           "0.03125 pause\n"
                           "0.03125 frame 0.25\n"
                           "0.28125 up\n"
                           "0.28125 quit\n"
                           "0.28125 frame 0\n";
  const RecordingResult r = parseRecording(text);
  ASSERT_EQ(r.error, "");
  const RecordingStart& s = r.recording.start;
  EXPECT_EQ(s.seed, 99u);
  EXPECT_EQ(s.utcOffsetSeconds, 3600);
  EXPECT_EQ(s.level, 2);
  ASSERT_EQ(s.settings.size(), 1u);
  EXPECT_EQ(s.settings[0].second, "ask");
  ASSERT_EQ(s.save.size(), 2u);
  EXPECT_EQ(std::get<int>(s.save[0].value), -12);
  EXPECT_EQ(s.save[1].key, "name with # and spaces");
  EXPECT_EQ(std::get<std::string>(s.save[1].value), "a \"b\"");
  // Formatting the parsed start must give the header back, down to the `start` line. Both sides
  // are cut at their first "seed", so whatever formatRecordingStart writes before it is not
  // compared.
  EXPECT_EQ(formatRecordingStart(s).substr(formatRecordingStart(s).find("seed")),
            kHeader.substr(kHeader.find("seed")));

  const auto& frames = r.recording.frames;
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0].duration, 0.03125f);
  EXPECT_TRUE(frames[0].input.pointerHeld);
  // The script's y runs against the canvas's: 300 becomes 1920 - 300 = 1620.
  EXPECT_EQ(frames[0].input.pointer, (Vec2{100.5f, 1620}));
  EXPECT_TRUE(frames[0].input.held[size_t(Key::Left)]);
  // A recorded move is where the pointer is in its frame, and the state holds until it changes.
  EXPECT_EQ(frames[1].input.pointer, (Vec2{101, 1620.75f}));
  EXPECT_TRUE(frames[1].input.pointerHeld);
  EXPECT_TRUE(frames[1].input.held[size_t(Key::Left)]);
  // The move only changes the input state, which leaves the typed text, the advert's close and the
  // pause as events, in file order.
  ASSERT_EQ(frames[1].events.size(), 3u);
  EXPECT_EQ(frames[1].events[0].text, "1#\b2");
  EXPECT_EQ(frames[1].events[1].kind, SessionEvent::Kind::AdvertClose);
  EXPECT_EQ(frames[1].events[2].kind, SessionEvent::Kind::Pause);
  EXPECT_FALSE(frames[2].input.pointerHeld);
  // `up` carries no position, so the pointer stays where the move of the frame before left it.
  EXPECT_EQ(frames[2].input.pointer, frames[1].input.pointer);
  EXPECT_EQ(frames[2].events[0].kind, SessionEvent::Kind::Quit);
}

// What the window hands the engine is written so that it reads back bit for bit: frame lengths,
// their running sum as the frames' start times, and finger positions the window's letterbox makes.
TEST(Recording, WindowNumbersReadBackExactly) {
  std::string text = kHeader;
  // Each float length is added to a double, and the sum has to agree with the frame starts the
  // parser expects.
  double start = 0;
  std::vector<float> lengths;
  std::vector<Vec2> points;
  for (int i = 0; i < 200; ++i) {
    // Runs from about 0.02857 to 0.0313 s, well under the 1/3 s a frame may last, in steps that
    // force exactNumber to write enough digits for each float.
    const float length = 1.0f / 35 + float(i) * 1.37e-5f;
    // As the window's letterbox maps a mouse position: y goes through 1920 - canvas y.
    const float canvasY = std::min(1920.0f, float(i) * 9.61f + 0.37f);
    const Vec2 point{float(i) * 5.3f + 0.1f, 1920.0f - canvasY};
    text += exactNumber(start) + " move " + scriptPosition(point) + "\n";
    text += exactNumber(start) + " frame " + exactNumber(length) + "\n";
    start += length;
    lengths.push_back(length);
    points.push_back(point);
  }
  const RecordingResult r = parseRecording(text);
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.recording.frames.size(), lengths.size());
  for (size_t i = 0; i < lengths.size(); ++i) {
    // EXPECT_EQ compares floats without a tolerance, so a single bit lost in writing or parsing
    // fails here.
    EXPECT_EQ(r.recording.frames[i].duration, lengths[i]) << i;
    EXPECT_EQ(r.recording.frames[i].input.pointer, points[i]) << i;
  }
}

TEST(Recording, ACutOffFileGivesItsWholeFrames) {
  const std::string whole = kHeader + "0 down 1 1\n0 frame 0.03\n";
  // The tails begin at the second frame's start: 0.03 held as a float is 0.029999999329447746.
  // They end after a whole line, in the middle of a following number, and in the middle of the
  // very first number. None has a `frame` line to close the second frame, so the move to 5 5 must
  // vanish without an error and without touching the first frame.
  for (const std::string& tail :
       {std::string("0.029999999329447746 move 5 5\n"),
        std::string("0.029999999329447746 move 5 5\n0.0299999993294"), std::string("0.0299")}) {
    const RecordingResult r = parseRecording(whole + tail);
    ASSERT_EQ(r.error, "") << tail;
    ASSERT_EQ(r.recording.frames.size(), 1u) << tail;
    EXPECT_EQ(r.recording.frames[0].input.pointer, (Vec2{1, 1919})) << tail;
  }
  // A cut inside the header is an error, since no frame can be played without a complete start.
  // The broken "sta" is not reported as an unknown header line.
  EXPECT_EQ(parseRecording("trevalon recording 1\nseed 1\nnow 2026-03-04T05:06:07 0\nsta").error,
            "recording: the recording ends inside its header (no 'start' line)");
}

TEST(Recording, FaultsNameTheirLine) {
  struct Case {
    std::string text;
    std::string error;
  };
  const std::string frame0 = "0 frame 0.25\n";
  const Case cases[] = {
      {"", "recording: the file is empty (a recording starts with \"trevalon recording 1\")"},
      {"0.5 down 1 1\n",
       "recording line 1: not a recording made by `trevalon --record` (it starts with \"trevalon recording "
       "1\")"},
      {"trevalon recording 2\n",
       "recording line 1: 'trevalon recording 2' is a format this build does not read (it reads \"trevalon "
       "recording 1\")"},
      {"trevalon recording 1\nseed 1\nnow 2026-03-04T05:06:07 0\ncolour red\nstart\n",
       "recording line 4: unknown header line 'colour'"},
      {"trevalon recording 1\nseed x\n", "recording line 2: 'seed' takes one whole number"},
      {"trevalon recording 1\nnow 2026-02-30T05:06:07 0\n",
       "recording line 2: 'now' takes YYYY-MM-DDTHH:MM:SS and the zone's offset from UTC in seconds"},
      {"trevalon recording 1\nsave coins 3\n", "recording line 2: expected a key in double quotes"},
      {"trevalon recording 1\nsave \"coins\" 3.5\n",
       "recording line 2: the value is neither a text in double quotes nor a 32-bit whole number"},
      {"trevalon recording 1\nseed 1\nstart\n", "recording line 3: the header has no 'now' line"},
      {kHeader + frame0 + "0.6 down 1 1\n",
       "recording line 10: time 0.6 is not the start of its frame (0.25)"},
      {kHeader + frame0 + "0.25 frame 0.25\n0.25 move 1 1\n",
       "recording line 11: time 0.25 is not the start of its frame (0.5)"},
      {kHeader + "0 down 1 1\n0 up\n", "recording line 10: the finger changes twice in one frame"},
      {kHeader + "0 key k down\n0 key k up\n", "recording line 10: key 'k' changes twice in one frame"},
      {kHeader + "0 up\n", "recording line 9: the pointer is not down"},
      {kHeader + "0 click StartButton\n",
       "recording line 9: a recording holds what the finger and the keys did, not clicks or typing by name"},
      {kHeader + "0 frame 0.5s\n",
       "recording line 9: frame length '0.5s' is not a number of seconds from 0 to 1/3"},
      {kHeader + "0 frame 2\n",
       "recording line 9: frame length '2' is not a number of seconds from 0 to 1/3"},
      {kHeader + "0 typed 12\n", "recording line 9: 'typed' needs the text in double quotes"},
      {kHeader + "0 advert skip\n", "recording line 9: advert choice 'skip' is neither watch nor close"},
      {kHeader + "0 quit now\n", "recording line 9: 'quit' takes nothing after it"},
      {kHeader + "zero frame 0.1\n", "recording line 9: expected a time in seconds, got 'zero'"},
  };
  // Whole messages are compared, so rewording one in the parser means changing it here too.
  for (const Case& c : cases) EXPECT_EQ(parseRecording(c.text).error, c.error) << c.text;
}

TEST(Recording, TheSimRefusesAFaultyRecordingAndWhatTheRecordingFixes) {
  testing::ScratchFolder scratch;
  const auto recording = scratch / "session.rec";
  const auto trace = scratch / "trace.jsonl";
  { std::ofstream(recording) << kHeader << "0 frame 0.03\n0.03 down 1 1\n0.03 down 2 2\n0.03 frame 0.03\n"; }
  { std::ofstream(trace) << "kept\n"; }
  auto refused = testing::runTrevalon(
      "sim --replay '" + recording.string() + "' --trace '" + trace.string() + "'", scratch);
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err, "trevalon: recording line 11: the pointer is already down\n");
  // The old content survives only if the recording is checked before the trace is opened for
  // writing.
  EXPECT_EQ(testing::readFile(trace), "kept\n");  // nothing ran

  // Each of these would change how the session starts or who plays it, so each is refused on its
  // own beside --replay.
  for (const char* option :
       {"--seed 3", "--level 1", "--scene HomeScene", "--set ads.choice=watch", "--bot"}) {
    auto given = testing::runTrevalon("sim --replay '" + recording.string() + "' " + option, scratch);
    EXPECT_EQ(given.status, 2) << option;
    EXPECT_NE(given.err.find("--replay plays the session from the start it recorded"), std::string::npos)
        << given.err;
  }
  { std::ofstream(recording) << kHeader << "0 frame 0.03\n"; }
  // The recording is valid by now, so the refusal comes from the two paths being equal.
  auto same = testing::runTrevalon(
      "sim --replay '" + recording.string() + "' --trace '" + recording.string() + "'", scratch);
  EXPECT_EQ(same.status, 2);
  EXPECT_NE(same.err.find("--replay and --trace name the same file"), std::string::npos) << same.err;

  // The window checks its recording before it opens: what a replay could not repeat, and its files.
  auto http = testing::runTrevalon(
      "--record '" + (scratch / "w.rec").string() + "' --set record.url=http://127.0.0.1:9/r", scratch);
  EXPECT_EQ(http.status, 2);
  EXPECT_NE(http.err.find("--record: the remote record over HTTP (record.url)"), std::string::npos)
      << http.err;
  auto shared = testing::runTrevalon(
      "--record '" + (scratch / "w.rec").string() + "' --trace '" + (scratch / "w.rec").string() + "'",
      scratch);
  EXPECT_EQ(shared.status, 2);
  EXPECT_EQ(shared.err,
            "trevalon: --record and --trace name the same file \"" + (scratch / "w.rec").string() + "\"\n");
  // Neither refused run may leave a recording behind, so both checks have to come before the file
  // is created.
  EXPECT_FALSE(std::filesystem::exists(scratch / "w.rec"));
}

}  // namespace
}  // namespace trevalon
