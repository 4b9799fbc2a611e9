#pragma once
// The event trace: one JSON object a line for every observable event, each stamped with the frame
// number "f", game time "t" and unscaled time "u". The format is documented in docs/trace.md.

#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string_view>

#include "engine/Clock.h"

namespace trevalon {

class Trace {
 public:
  explicit Trace(const Clock& clock) : clock_(clock) {}

  // Where the lines go; nullptr switches the trace off.
  void setOutput(std::ostream* out) { out_ = out; }
  bool enabled() const { return out_ != nullptr || observer_ != nullptr; }

  // Writes {"f":…,"t":…,"u":…,"ev":ev, …fields}. Fields keep the order they were given in.
  void emit(std::string_view ev, nlohmann::ordered_json fields = nlohmann::ordered_json::object());

  // Puts what was written so far where it goes (the file, standard output).
  void flush() {
    if (out_) out_->flush();
  }

  // Also hands every event to this function (--until, tests).
  void setObserver(std::function<void(const nlohmann::ordered_json&)> observer) {
    observer_ = std::move(observer);
  }

  // Times are written rounded to microseconds so that a run's trace is byte-identical on repeat.
  static double roundTime(double seconds);

 private:
  const Clock& clock_;
  std::ostream* out_ = nullptr;
  std::function<void(const nlohmann::ordered_json&)> observer_;
};

}  // namespace trevalon
