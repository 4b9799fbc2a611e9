// The sim's input script: any text is a script or a fault naming its line, and a script that was
// accepted replays without a fault of its own.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/InputScript.h"

using namespace trevalon;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  InputScriptResult parsed = parseInputScript(text);
  if (parsed.error) {
    if (!parsed.script.events.empty() || parsed.error->describe().empty()) std::abort();
    return 0;
  }
  double last = 0;
  for (const ScriptEvent& e : parsed.script.events) {
    if (e.time < last) std::abort();  // times never go backwards
    last = e.time;
  }
  // Replays it frame by frame past its last event, as the sim samples it.
  ScriptedInput input(std::move(parsed.script));
  constexpr double kFrame = 1.0 / 35;
  const int frames = static_cast<int>(std::min(last, 60.0) / kFrame) + 3;
  for (int f = 0; f < frames; ++f) {
    const RawInput state = input.sample(f * kFrame);
    if (!(state.pointer.x >= 0 && state.pointer.x <= InputState::kCanvasWidth && state.pointer.y >= 0 &&
          state.pointer.y <= InputState::kCanvasHeight))
      std::abort();
    input.takeGameEvents(f * kFrame);
  }
  return 0;
}
