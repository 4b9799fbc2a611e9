/*
 * Writes one CSV row a frame from time stamps; frameBegins and both audio marks must come before
 * frameEnds, which reads them all.
 */
#include "app/FrameTimesFile.h"

#include <fmt/format.h>

#include "engine/Engine.h"

namespace trevalon {

namespace {

double microseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

}  // namespace

bool FrameTimesFile::open(const std::filesystem::path& file, std::string* error) {
  out_.open(file, std::ios::trunc);
  if (!out_) {
    if (error) *error = fmt::format("cannot write \"{}\"", file.string());
    return false;
  }
  // These columns must keep the order in which frameEnds writes its values, or figures land under
  // the wrong step.
  out_ << "frame,u,scene,wall_us";
  for (const char* step : kFrameStepNames) out_ << ',' << step << "_us";
  out_ << ",audio_us\n";
  return static_cast<bool>(out_);
}

void FrameTimesFile::frameEnds(const Engine& engine) {
  // Read before any formatting, so building this row does not count in its own frame's wall time.
  const auto end = std::chrono::steady_clock::now();
  const SceneDefinition* scene = engine.activeScene();
  std::string line =
      fmt::format("{},{:.6f},{},{:.1f}", engine.clock().frameCount, engine.clock().unscaledTime,
                  scene ? scene->name : "", microseconds(end - begin_));
  for (double seconds : engine.stepTimes().seconds) line += fmt::format(",{:.1f}", seconds * 1e6);
  line += fmt::format(",{:.1f}\n", microseconds(audioEnd_ - audioBegin_));
  out_ << line;
}

}  // namespace trevalon
