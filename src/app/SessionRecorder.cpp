/*
 * Passes the window's input on to the engine unchanged while writing the differences between
 * frames to a file. Within a frame, sampleInput comes first and sets the time that starts each
 * line, note adds events, and endFrame closes the frame.
 */
#include "app/SessionRecorder.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>

namespace trevalon {

std::unique_ptr<SessionRecorder> SessionRecorder::open(const std::filesystem::path& file, FrameHost& window,
                                                       const RecordingStart& start, std::string* error) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << formatRecordingStart(start);
  // Buffered output can hide a failed write, so it is flushed before the stream is tested.
  out.flush();
  if (!out) {
    if (error) *error = fmt::format("--record: cannot write \"{}\": {}", file.string(), std::strerror(errno));
    return nullptr;
  }
  return std::unique_ptr<SessionRecorder>(new SessionRecorder(window, std::move(out)));
}

SessionRecorder::SessionRecorder(FrameHost& window, std::ofstream out)
    : window_(window), out_(std::move(out)) {
  // Where the replay's finger starts: at rest in the middle, as the window's does.
  last_.pointer = {InputState::kCanvasWidth / 2, InputState::kCanvasHeight / 2};
}

void SessionRecorder::line(const std::string& words) {
  out_ << exactNumber(frameStart_) << ' ' << words << '\n';
}

RawInput SessionRecorder::sampleInput(double unscaledTime) {
  // Set before the window is asked, so that events noted during sampling carry this frame's time.
  frameStart_ = unscaledTime;
  const RawInput raw = window_.sampleInput(unscaledTime);
  // Only the changes: the replay holds every state until a line changes it.
  const bool moved = raw.pointer != last_.pointer;
  // `down` carries its position; `up` does not, so a finger that moved while lifting needs a
  // `move` first.
  if (raw.pointerHeld && !last_.pointerHeld) {
    line("down " + scriptPosition(raw.pointer));
  } else {
    if (moved) line("move " + scriptPosition(raw.pointer));
    if (!raw.pointerHeld && last_.pointerHeld) line("up");
  }
  for (size_t k = 0; k < raw.held.size(); ++k) {
    if (raw.held[k] == last_.held[k]) continue;
    line(fmt::format("key {} {}", keyName(static_cast<Key>(k)), raw.held[k] ? "down" : "up"));
  }
  last_ = raw;
  return raw;
}

void SessionRecorder::note(const SessionEvent& event) {
  line(sessionEventWords(event));
}

bool SessionRecorder::endFrame(float duration) {
  // The float is written as a double: 0.1f becomes 0.10000000149011612, which narrows back to the
  // same float.
  line("frame " + exactNumber(duration));
  out_.flush();
  return static_cast<bool>(out_);
}

}  // namespace trevalon
