#pragma once
// The screen (UI) pass: every enabled canvas on an active object, bottom canvas first, and in each
// its tree in hierarchy order (parents before children, children by index), each object's visible
// widgets in component order. Appended to the frame's list after the world; it changes nothing.

#include "engine/DrawList.h"

namespace trevalon {

class Engine;

void buildScreenDrawList(const Engine& engine, DrawList& list);

}  // namespace trevalon
