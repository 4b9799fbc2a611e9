#pragma once
// The input script's events that act on widgets by name: `click NAME` presses and releases the finger
// on the button's centre through the normal input path; `type NAME TEXT` focuses the input field and
// types TEXT into it, as the window's keyboard would. Each is traced; while an advert covers the
// screen the finger and the keys are the viewer's, and neither reaches the game. `pause` and `resume`
// are the window losing and regaining its focus: the pause notice, traced as `pause` / `resume`.

#include <functional>

namespace trevalon {

class Engine;
class HeadlessHost;
class ScriptedInput;

// Hands the script's game events due by the engine's unscaled time to the game; called between frames.
void deliverGameEvents(Engine& engine, HeadlessHost& host, ScriptedInput& script,
                       const std::function<bool()>& advertOnScreen);

}  // namespace trevalon
