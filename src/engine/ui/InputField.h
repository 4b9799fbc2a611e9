#pragma once
// A one-line text entry: a click focuses it, and while focused the window host feeds it what the
// player types. It shows its text through a Text among its children (where game code reads it too)
// and a placeholder Text that is shown only while the text is empty. A press anywhere else in its
// canvas ends the focus.

#include <string>
#include <string_view>

#include "engine/Handle.h"
#include "engine/TextSource.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/Text.h"

namespace trevalon {
class Engine;
}

namespace trevalon::ui {

class InputField : public PointerTarget, public TextSource {
 public:
  Handle<Text> textComponent;  // shows the text
  Handle<Text> placeholder;    // shown while the text is empty

  const std::string& text() const override { return text_; }
  void setText(std::string text);
  void appendText(std::string_view typed);
  // Removes the last character (a whole UTF-8 sequence).
  void backspace();

  bool focused() const { return focused_; }
  void setFocused(bool focused) { focused_ = focused && takesPointer(); }

  void start() override { show(); }
  void onDisable() override { focused_ = false; }
  void onPointerUp(const PointerEvent& event) override;

 private:
  void show();

  std::string text_;
  bool focused_ = false;
};

// The input field that has the focus in any canvas, for the host to type into; nullptr when none.
InputField* focusedInputField(const Engine& engine);

// The keyboard: `typed` goes to the focused input field, if any; each '\b' in it is a backspace.
void typeIntoFocusedField(const Engine& engine, std::string_view typed);

// The first input field that can take a press on an active object named `name` (a scripted `type`
// goes there); nullptr when there is none.
InputField* inputFieldNamed(const Engine& engine, std::string_view name);

}  // namespace trevalon::ui
