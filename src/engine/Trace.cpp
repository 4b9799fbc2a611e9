#include "engine/Trace.h"

#include <algorithm>
#include <cmath>

namespace trevalon {

double Trace::roundTime(double seconds) {
  return std::round(seconds * 1e6) / 1e6;
}

bool Trace::observes(std::string_view ev) const {
  if (!observer_) return false;
  return observedAll_ || std::find(observed_.begin(), observed_.end(), ev) != observed_.end();
}

void Trace::emit(std::string_view ev, nlohmann::ordered_json fields) {
  const bool observed = observes(ev);
  if (!out_ && !observed) return;
  nlohmann::ordered_json line = nlohmann::ordered_json::object();
  // The stamps and the fields in one allocation.
  line.get_ref<nlohmann::ordered_json::object_t&>().reserve(4 + (fields.is_object() ? fields.size() : 0));
  line["f"] = clock_.frameCount;
  line["t"] = roundTime(clock_.time);
  line["u"] = roundTime(clock_.unscaledTime);
  line["ev"] = ev;
  if (fields.is_object()) {
    for (auto& [key, value] : fields.items()) line[key] = std::move(value);
  }
  if (out_) *out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  if (observed) observer_(line);
}

}  // namespace trevalon
