/*
 * Builds each event as a JSON object and hands it to the output stream, the observer or both. The
 * two emit forms follow the same path: drop an unwanted event, stamp a start line, move the fields
 * in behind the stamps, then deliver.
 */
#include "engine/Trace.h"

#include <algorithm>
#include <cmath>

namespace trevalon {

double Trace::roundTime(double seconds) {
  // For example, 0.01666666 becomes 16666.66 microseconds, rounds to 16667 and is returned as
  // 0.016667.
  return std::round(seconds * 1e6) / 1e6;
}

bool Trace::observes(std::string_view ev) const {
  if (!observer_) return false;
  return observedAll_ || std::find(observed_.begin(), observed_.end(), ev) != observed_.end();
}

nlohmann::ordered_json Trace::startLine(std::string_view ev, size_t fields) const {
  nlohmann::ordered_json line = nlohmann::ordered_json::object();
  line.get_ref<nlohmann::ordered_json::object_t&>().reserve(4 + fields);  // one allocation for all
  line["f"] = clock_.frameCount;
  line["t"] = roundTime(clock_.time);
  line["u"] = roundTime(clock_.unscaledTime);
  line["ev"] = ev;
  return line;
}

void Trace::deliver(const nlohmann::ordered_json& line, bool observed) {
  // Indent -1 keeps the object on one line, and the replace handler substitutes invalid UTF-8
  // where the default would throw.
  if (out_) *out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  if (observed) observer_(line);
}

void Trace::emit(std::string_view ev, nlohmann::ordered_json fields) {
  const bool observed = observes(ev);
  if (!out_ && !observed) return;
  nlohmann::ordered_json line = startLine(ev, fields.is_object() ? fields.size() : 0);
  if (fields.is_object()) {
    for (auto& [key, value] : fields.items()) line[key] = std::move(value);
  }
  deliver(line, observed);
}

void Trace::emit(std::string_view ev, std::initializer_list<Field> fields) {
  const bool observed = observes(ev);
  if (!out_ && !observed) return;
  nlohmann::ordered_json line = startLine(ev, fields.size());
  for (const Field& field : fields) line[field.name] = std::move(field.value);
  deliver(line, observed);
}

}  // namespace trevalon
