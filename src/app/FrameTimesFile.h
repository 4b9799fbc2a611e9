#pragma once
// `trevalon sim --frame-times FILE.csv`: one line a frame with its wall time and the wall time of each
// step of the frame, so that the worst frames of a run can be found (sort by a column) without a
// debugger. Columns: frame, u (unscaled seconds at the frame's end), scene, wall_us, one `<step>_us`
// a step of the engine's frame (FrameSteps.h), then audio_us (the sim's mixing after the frame).

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace trevalon {

class Engine;

class FrameTimesFile {
 public:
  // Creates the file with its header line; the reason in `error` when it cannot be written.
  bool open(const std::filesystem::path& file, std::string* error);
  bool isOpen() const { return out_.is_open(); }

  // Marks the start of a frame; the engine must be measuring its steps.
  void frameBegins() { begin_ = std::chrono::steady_clock::now(); }
  // Marks the start of the sim's mixing of the frame's audio, and its end.
  void audioBegins() { audioBegin_ = std::chrono::steady_clock::now(); }
  void audioEnds() { audioEnd_ = std::chrono::steady_clock::now(); }
  // The frame is over: writes its line.
  void frameEnds(const Engine& engine);
  // False once a line could not be written.
  bool good() const { return static_cast<bool>(out_); }
  void close() { out_.close(); }

 private:
  std::ofstream out_;
  std::chrono::steady_clock::time_point begin_, audioBegin_, audioEnd_;
};

}  // namespace trevalon
