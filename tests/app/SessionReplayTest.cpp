// The replay's side of a recording: each frame gets the recorded length and device state, and what
// else the window did in it happens in that frame, while input is sampled.
#include <gtest/gtest.h>

#include "app/RunTrevalon.h"
#include "app/SessionRecorder.h"
#include "app/SessionReplay.h"
#include "engine/Engine.h"
#include "engine/services/NoticeQueue.h"
#include "platform/HeadlessHost.h"
#include "platform/services/SimulatedAdvertService.h"

namespace trevalon {
namespace {

// Plays hand-made frames through SessionReplay on a real engine, and in the other direction
// records a scripted window with SessionRecorder and parses the file it wrote. replay() wires the
// engine, a simulated advert service and a headless host together, then steps frames until the
// replay is finished or a quit is requested. Its result holds the trace lines and frame lengths
// that the tests compare.
RecordedFrame frameOf(float length, std::vector<SessionEvent> events = {}) {
  RecordedFrame f;
  f.duration = length;
  f.input.pointer = {InputState::kCanvasWidth / 2, InputState::kCanvasHeight / 2};
  f.events = std::move(events);
  return f;
}

struct Replayed {
  std::vector<std::string> traced;  // "f ev what"
  bool quit = false;
  std::vector<float> lengths;
};

// Plays `frames` with an asked viewer's advert put on the screen before frame 10.
Replayed replay(std::vector<RecordedFrame> frames) {
  Engine engine;
  Replayed out;
  // A trace line without a "what" still gets the separating space, which is why the tests expect
  // "12 pause " with a blank at the end.
  engine.trace().setObserver([&](const nlohmann::ordered_json& line) {
    out.traced.push_back(std::to_string(line["f"].get<int>()) + " " + line["ev"].get<std::string>() + " " +
                         line.value("what", ""));
  });
  auto notices = std::make_shared<NoticeQueue>(engine.clock());
  engine.services().put<NoticeQueue>(notices);
  SimulatedAdvertConfig config;
  // With frames of 1/35 s the nine frames before the advert is shown last about 0.257 s, well past
  // this delay, so it is loaded in time. A length of 0.2 s is seven such frames.
  config.loadDelay = 0.05;
  config.length = 0.2;
  config.viewer = AdvertViewer::Ask;
  auto adverts = SimulatedAdvertService::create(engine, notices, config, 1, AdvertLoading::FrameClock);
  adverts->rewardedVideo().load("unit");

  auto input = std::make_unique<SessionReplay>(std::move(frames), engine, adverts.get());
  // The host takes ownership of the replay, so this plain pointer is kept for the loop and the
  // frame times. It is valid only while the host lives.
  SessionReplay* recorded = input.get();
  HeadlessHost host(std::move(input));
  host.setFrameTimes([recorded] { return recorded->frameTime(); });
  engine.setHost(&host);
  while (!recorded->finished() && !engine.quitRequested()) {
    // A count of 9 means nine frames are done, so the advert is on the screen when frame 10
    // begins. Shorter replays never reach it.
    if (engine.clock().frameCount == 9) adverts->rewardedVideo().show();
    engine.frame();
    out.lengths.push_back(engine.clock().unscaledDeltaTime);
  }
  out.quit = engine.quitRequested();
  // The engine was declared before the host and outlives it, so its pointer to the host is cleared
  // first.
  engine.setHost(nullptr);
  return out;
}

TEST(SessionReplay, FramesTakeTheirRecordedLengths) {
  std::vector<RecordedFrame> frames;
  for (int i = 0; i < 5; ++i) frames.push_back(frameOf(0.01f + 0.013f * float(i)));
  const Replayed r = replay(frames);
  ASSERT_EQ(r.lengths.size(), 5u);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(r.lengths[i], frames[i].duration);
}

TEST(SessionReplay, TheWindowsEventsHappenInTheirFrames) {
  using Kind = SessionEvent::Kind;
  struct Case {
    const char* name;
    std::vector<SessionEvent> at12;
    std::vector<std::string> expected;  // the advert's ends and the application's notices
  };
  // All events come in frame 12. Watching runs the advert's seven frames and ends it at 12 + 7 =
  // 19, while closing ends it at once and without a reward. Unanswered, the advert just waits
  // through all 30 frames.
  const Case cases[] = {
      {"watched", {{Kind::AdvertWatch, {}}}, {"19 advert reward", "19 advert close"}},
      {"closed", {{Kind::AdvertClose, {}}}, {"12 advert close"}},
      {"asked and not answered", {}, {}},
      {"paused and resumed", {{Kind::Pause, {}}, {Kind::Resume, {}}}, {"12 pause ", "12 resume "}},
      {"quit", {{Kind::Quit, {}}}, {"12 quit "}},
  };
  for (const Case& c : cases) {
    std::vector<RecordedFrame> frames;
    // Counts from 1 to match the frame numbers in the trace.
    for (int f = 1; f <= 30; ++f)
      frames.push_back(frameOf(1.0f / 35, f == 12 ? c.at12 : std::vector<SessionEvent>{}));
    const Replayed r = replay(frames);
    std::vector<std::string> ends;
    for (const std::string& line : r.traced)
      if (line.find("reward") != std::string::npos || line.find("close") != std::string::npos ||
          line.find("pause") != std::string::npos || line.find("resume") != std::string::npos ||
          line.find("quit") != std::string::npos)
        ends.push_back(line);
    EXPECT_EQ(ends, c.expected) << c.name;
    EXPECT_EQ(r.quit, c.at12.size() == 1 && c.at12[0].kind == Kind::Quit) << c.name;
    // The frame that asks to quit is still played to its end and counted, hence 12 and not 11.
    EXPECT_EQ(r.lengths.size(), r.quit ? 12u : 30u) << c.name;
  }
}

// A host that answers the states it is given, one a frame, as the window's events would.
class ScriptedWindow : public FrameHost {
 public:
  explicit ScriptedWindow(std::vector<RawInput> states) : states_(std::move(states)) {}
  // Moves on to the next state, so the frame time asked for afterwards already counts this one:
  // 0.021 s for the first frame, 0.022 s for the second.
  RawInput sampleInput(double) override { return states_[next_++]; }
  float unscaledFrameTime() override { return 0.02f + 0.001f * float(next_); }

 private:
  std::vector<RawInput> states_;
  size_t next_ = 0;
};

TEST(SessionRecorder, WhatTheWindowSampledReadsBackFrameByFrame) {
  // Each state is built from the one before, so that a frame differs only in what it is meant to
  // test: a press, a drag with a key, a second key, a release at another place, hovering, and a
  // press without a move.
  std::vector<RawInput> states(8);
  for (RawInput& s : states) s.pointer = {InputState::kCanvasWidth / 2, InputState::kCanvasHeight / 2};
  states[1].pointerHeld = true;
  states[1].pointer = {100.5f, 1919.25f};
  states[2] = states[1];
  states[2].pointer = {101.75f, 3.5f};
  states[2].held[size_t(Key::Escape)] = true;
  states[3] = states[2];
  states[3].held[size_t(Key::Left)] = true;
  states[4] = states[3];
  states[4].pointerHeld = false;  // lifted somewhere else
  states[4].pointer = {7, 8};
  states[4].held[size_t(Key::Escape)] = false;
  states[5] = states[4];
  states[5].pointer = {9, 10};  // hovering
  states[6] = states[5];
  states[6].pointerHeld = true;  // pressed where it hovers
  states[7] = states[6];

  testing::ScratchFolder scratch;
  const auto file = scratch / "session.rec";
  ScriptedWindow window(states);
  RecordingStart start;
  start.seed = 5;
  start.save = {{"coins", 3}, {"name", std::string("x")}};
  std::string why;
  auto recorder = SessionRecorder::open(file, window, start, &why);
  ASSERT_TRUE(recorder) << why;
  double time = 0;
  for (size_t i = 0; i < states.size(); ++i) {
    recorder->sampleInput(time);
    // Noted after the sampling and before endFrame, so the text belongs to frame 3. Its quote,
    // space, # and backspace all have to survive the file's quoting.
    if (i == 3) recorder->note({SessionEvent::Kind::Typed, std::string("a\"b #\b")});
    const float length = recorder->unscaledFrameTime();
    // The eighth frame is sampled but never ended, as when a game is killed in the middle of one,
    // so only seven may read back.
    if (i + 1 < states.size()) {  // the last frame is cut off
      ASSERT_TRUE(recorder->endFrame(length));
    }
    time += length;
  }
  // Destroys the recorder before its file is read.
  recorder.reset();

  const RecordingResult read = parseRecording(testing::readFile(file));
  ASSERT_EQ(read.error, "");
  EXPECT_EQ(read.recording.start.seed, 5u);
  EXPECT_EQ(read.recording.start.save.size(), 2u);
  ASSERT_EQ(read.recording.frames.size(), states.size() - 1);
  for (size_t i = 0; i + 1 < states.size(); ++i) {
    const RawInput& got = read.recording.frames[i].input;
    EXPECT_EQ(got.pointerHeld, states[i].pointerHeld) << i;
    // Positions must match while the finger is up too, as in the hovering frame and the one that
    // lifts it elsewhere.
    EXPECT_EQ(got.pointer, states[i].pointer) << i;
    EXPECT_EQ(got.held, states[i].held) << i;
  }
  ASSERT_EQ(read.recording.frames[3].events.size(), 1u);
  EXPECT_EQ(read.recording.frames[3].events[0].text, std::string("a\"b #\b"));
}

}  // namespace
}  // namespace trevalon
