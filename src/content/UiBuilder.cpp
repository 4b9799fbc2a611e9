/*
 * Creates screen objects in layers: makeRect makes an object with its rectangle, makePanel and
 * makeText add a widget to one, and makeButton puts a Button and a label on a panel. The canvas is
 * made apart, as a root without a parent. The text and button builders return the widget itself,
 * so callers can go on setting its fields.
 */
#include "content/UiBuilder.h"

namespace trevalon::content {

using namespace trevalon::ui;

GameObject* makeCanvas(Engine& engine, std::string name, int sortOrder) {
  GameObject* root = engine.createObject(std::move(name));
  root->addComponent<UIRect>(Vec2{}, Vec2{InputState::kCanvasWidth, InputState::kCanvasHeight});
  root->addComponent<Canvas>()->sortOrder = sortOrder;
  return root;
}

GameObject* makeRect(Engine& engine, GameObject* parent, std::string name, Vec2 position, Vec2 size) {
  GameObject* o = engine.createObject(std::move(name), parent);
  o->addComponent<UIRect>(position, size);
  return o;
}

GameObject* makePanel(Engine& engine, GameObject* parent, std::string name, Vec2 position, Vec2 size,
                      Color color, float cornerRadius) {
  GameObject* o = makeRect(engine, parent, std::move(name), position, size);
  o->addComponent<Panel>(color, cornerRadius);
  return o;
}

Text* makeText(Engine& engine, GameObject* parent, std::string name, Vec2 position, Vec2 size,
               std::string text, float fontSize, Color color, bool bold) {
  GameObject* o = makeRect(engine, parent, std::move(name), position, size);
  auto* t = o->addComponent<Text>(std::move(text));
  t->fontSize = fontSize;
  t->color = color;
  t->bold = bold;
  return t;
}

Button* makeButton(Engine& engine, GameObject* parent, std::string name, Vec2 position, Vec2 size,
                   std::string label, Color color) {
  // The name is copied here, not moved, because the label's name is built from it below. Sizes
  // follow the height: a button 140 tall gets corners of 42 and text of 58.8.
  GameObject* o = makePanel(engine, parent, name, position, size, color, size.y * 0.3f);
  auto* button = o->addComponent<Button>();
  makeText(engine, o, name + "Label", {}, size, std::move(label), size.y * 0.42f, {255, 255, 255, 255}, true);
  return button;
}

}  // namespace trevalon::content
