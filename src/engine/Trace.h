#pragma once
// The event trace: one JSON object a line for every observable event, each stamped with the frame
// number "f", game time "t" and unscaled time "u". The format is documented in docs/trace.md.

#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Clock.h"

namespace trevalon {

class Trace {
 public:
  explicit Trace(const Clock& clock) : clock_(clock) {}

  using Observer = std::function<void(const nlohmann::ordered_json&)>;

  // Where the lines go; nullptr switches the trace off.
  void setOutput(std::ostream* out) { out_ = out; }

  // Whether an event of kind ev would be written or observed. Emitters whose fields cost something to
  // build ask first; emit() itself drops what nobody wants.
  bool wants(std::string_view ev) const { return out_ != nullptr || observes(ev); }

  // Writes {"f":…,"t":…,"u":…,"ev":ev, …fields}. Fields keep the order they were given in.
  void emit(std::string_view ev, nlohmann::ordered_json fields = nlohmann::ordered_json::object());

  // The same for fields written out at the call, emit(ev, {{"name", …}, {"tag", …}}): they go
  // straight into the line, without a fields object built first.
  struct Field {
    std::string_view name;
    mutable nlohmann::ordered_json value;  // moved into the line, out of the const list
  };
  void emit(std::string_view ev, std::initializer_list<Field> fields);

  // Puts what was written so far where it goes (the file, standard output).
  void flush() {
    if (out_) out_->flush();
  }

  // Also hands every event to this function (tests), or only the events of the given kinds (--until,
  // the autoplay player's report): a run without a trace file then builds no event nobody reads.
  void setObserver(Observer observer) {
    observer_ = std::move(observer);
    observedAll_ = true;
    observed_.clear();
  }
  void setObserver(Observer observer, std::vector<std::string> kinds) {
    observer_ = std::move(observer);
    observedAll_ = false;
    observed_ = std::move(kinds);
  }

  // Times are written rounded to microseconds so that a run's trace is byte-identical on repeat.
  static double roundTime(double seconds);

 private:
  bool observes(std::string_view ev) const;
  // The line's stamps, with room for `fields` more.
  nlohmann::ordered_json startLine(std::string_view ev, size_t fields) const;
  void deliver(const nlohmann::ordered_json& line, bool observed);

  const Clock& clock_;
  std::ostream* out_ = nullptr;
  Observer observer_;
  bool observedAll_ = true;
  std::vector<std::string> observed_;  // the kinds observer_ is given, unless observedAll_
};

}  // namespace trevalon
