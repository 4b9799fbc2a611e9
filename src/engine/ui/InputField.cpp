/*
 * Holds a field's text, mirrors it into its Text components and routes typed characters to the
 * focused field. Appending and erasing both go through setText, which refreshes what is shown only
 * when the text changes. The keyboard path finds the focused field first and then applies the
 * typed run to it piece by piece.
 */
#include "engine/ui/InputField.h"

#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UITree.h"

namespace trevalon::ui {

void InputField::setText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  show();
}

void InputField::appendText(std::string_view typed) {
  if (!typed.empty()) setText(text_ + std::string(typed));
}

void InputField::backspace() {
  if (text_.empty()) return;
  // For "aé", bytes 61 C3 A9, the cut moves from A9 back to C3 and leaves "a".
  size_t cut = text_.size() - 1;
  // Back over UTF-8 continuation bytes (10xxxxxx) to the start of the last character.
  while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) --cut;
  setText(text_.substr(0, cut));
}

void InputField::onPointerUp(const PointerEvent& event) {
  if (event.inside) setFocused(true);
}

void InputField::show() {
  // Either Text may be absent; the field still keeps its text.
  if (Text* shown = textComponent.get()) shown->setText(text_);
  if (Text* hint = placeholder.get()) hint->setEnabled(text_.empty());
}

void typeIntoFocusedField(const Engine& engine, std::string_view typed) {
  InputField* field = focusedInputField(engine);
  if (!field) return;
  // Takes text up to each backspace, then erases: "ab\bc" appends "ab", removes "b", appends "c"
  // and leaves "ac".
  while (!typed.empty()) {
    const size_t erase = typed.find('\b');
    field->appendText(typed.substr(0, erase));
    if (erase == std::string_view::npos) break;
    field->backspace();
    typed.remove_prefix(erase + 1);
  }
}

InputField* focusedInputField(const Engine& engine) {
  InputField* found = nullptr;
  for (const Canvas* canvas : canvasesInOrder(engine)) {
    forEachInTree(*canvas->gameObject(), [&](const GameObject& object, const CanvasRect&) {
      // The first match in canvas order is kept, and a focused field that no longer takes the
      // pointer is passed over.
      for (InputField* field : object.getComponents<InputField>())
        if (!found && field->focused() && field->takesPointer()) found = field;
    });
  }
  return found;
}

InputField* inputFieldNamed(const Engine& engine, std::string_view name) {
  for (const GameObject* object : engine.findAllNamed(name)) {
    for (InputField* field : object->getComponents<InputField>())
      if (field->takesPointer()) return field;
  }
  return nullptr;
}

}  // namespace trevalon::ui
