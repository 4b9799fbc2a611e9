#include "engine/Trace.h"

#include <cmath>

namespace trevalon {

double Trace::roundTime(double seconds) {
  return std::round(seconds * 1e6) / 1e6;
}

void Trace::emit(std::string_view ev, nlohmann::ordered_json fields) {
  if (!enabled()) return;
  nlohmann::ordered_json line = nlohmann::ordered_json::object();
  line["f"] = clock_.frameCount;
  line["t"] = roundTime(clock_.time);
  line["u"] = roundTime(clock_.unscaledTime);
  line["ev"] = ev;
  if (fields.is_object()) {
    for (auto& [key, value] : fields.items()) line[key] = std::move(value);
  }
  if (out_) *out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  if (observer_) observer_(line);
}

}  // namespace trevalon
