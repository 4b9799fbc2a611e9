#pragma once
// `trevalon --record FILE`: sits between the engine and the window and writes down, as the game runs,
// what each frame sampled (the finger, the keys), what else the window did in it (pause, resume, quit,
// typing, the player's advert choices) and how long it lasted. Each frame's lines are flushed when the
// frame ends, so a window that is killed leaves a recording of every frame it finished.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/Recording.h"
#include "engine/Engine.h"

namespace trevalon {

class SessionRecorder : public FrameHost {
 public:
  // Writes the header at once; nullptr and one line saying why when the file cannot be written.
  static std::unique_ptr<SessionRecorder> open(const std::filesystem::path& file, FrameHost& window,
                                               const RecordingStart& start, std::string* error);

  RawInput sampleInput(double unscaledTime) override;
  float unscaledFrameTime() override { return window_.unscaledFrameTime(); }
  void draw(Engine& engine) override { window_.draw(engine); }
  void waitForNextFrame(int targetFrameRate) override { window_.waitForNextFrame(targetFrameRate); }

  // What the window did while the frame sampled its input.
  void note(const SessionEvent& event);
  // The frame is over: its length as the engine's clock took it. False once a write has failed.
  bool endFrame(float duration);

 private:
  SessionRecorder(FrameHost& window, std::ofstream out);
  void line(const std::string& words);

  FrameHost& window_;
  std::ofstream out_;
  RawInput last_;
  double frameStart_ = 0;
};

}  // namespace trevalon
