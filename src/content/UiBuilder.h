#pragma once
// Small builders for screen objects: an object with its rectangle on the 1080x1920 canvas (centre
// relative to the parent's centre, y down) and the widget it carries.

#include <string>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

namespace trevalon::content {

using namespace trevalon::ui;

// A screen-space root covering the whole canvas.
GameObject* makeCanvas(Engine& engine, std::string name, int sortOrder = 0);
GameObject* makeRect(Engine& engine, GameObject* parent, std::string name, Vec2 position, Vec2 size);
GameObject* makePanel(Engine& engine, GameObject* parent, std::string name, Vec2 position, Vec2 size,
                      Color color, float cornerRadius = 0);
Text* makeText(Engine& engine, GameObject* parent, std::string name, Vec2 position, Vec2 size,
               std::string text, float fontSize, Color color = {255, 255, 255, 255}, bool bold = false);
// A rounded button with a label; its object is named `name` (script clicks find it by that name).
Button* makeButton(Engine& engine, GameObject* parent, std::string name, Vec2 position, Vec2 size,
                   std::string label, Color color);

}  // namespace trevalon::content
