#pragma once
// The world pass: every enabled renderer on an active object, seen through the main camera, sorted
// by sorting layer, then order in layer, then creation, appended to a frame's draw list. The pass
// only reads the scene: renderers keep their state up to date in their own handlers.

#include <functional>
#include <string_view>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/DrawList.h"

namespace trevalon {

class Engine;

// Named sorting layers; a lower layer is drawn first.
namespace SortingLayer {
constexpr int kBackground = -1;
constexpr int kDefault = 0;
constexpr int kForeground = 1;
constexpr int kEffects = 2;
}  // namespace SortingLayer

// "Background", "Default", "Foreground", "Effects"; any other name is the default layer.
int sortingLayerId(std::string_view name);

// Base of the components the world pass draws.
class WorldRenderer : public Component {
 public:
  int sortingLayer = SortingLayer::kDefault;
  int sortingOrder = 0;  // order in layer: higher is drawn over lower
  void setSortingLayer(std::string_view name) { sortingLayer = sortingLayerId(name); }

  // Appends this renderer's commands for the current frame; never changes anything.
  virtual void appendCommands(const WorldView& view, DrawList& list) const = 0;
};

// Appends the world as the main camera sees it and takes the canvas colour from that camera. With no
// camera the world shows nothing.
void buildWorldDrawList(const Engine& engine, DrawList& list);

// The screen (UI) pass, drawn over the world.
using ScreenPass = std::function<void(const Engine&, DrawList&)>;

// A whole frame: the world, then the screen pass if there is one.
DrawList buildFrameDrawList(const Engine& engine, const ScreenPass& screenPass = {});

}  // namespace trevalon
