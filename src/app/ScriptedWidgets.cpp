/*
 * Takes the script events that have come due and acts on widgets by name: a click becomes a tap on
 * the button's centre, and typed text goes to the field. Each click or typing is traced with
 * whether it reached its widget, and one that finds none does nothing more.
 */
#include "app/ScriptedWidgets.h"

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "platform/HeadlessHost.h"
#include "platform/InputScript.h"

namespace trevalon {

void deliverGameEvents(Engine& engine, HeadlessHost& host, ScriptedInput& script,
                       const std::function<bool()>& advertOnScreen) {
  for (const ScriptEvent& event : script.takeGameEvents(engine.clock().unscaledTime)) {
    // The screen lost and got back, as the window's focus: an advert on it changes nothing.
    if (event.kind == ScriptEventKind::Pause || event.kind == ScriptEventKind::Resume) {
      engine.notifyPause(event.kind == ScriptEventKind::Pause);
      continue;
    }
    const bool click = event.kind == ScriptEventKind::Click;
    const char* reached = click ? "button" : "field";
    nlohmann::ordered_json fields = {{"name", event.button}};
    if (!click) fields["text"] = event.text;
    // An empty function counts as no advert. It is asked again for each event, as an earlier one
    // may have changed the screen.
    if (advertOnScreen && advertOnScreen()) {
      fields[reached] = false;
      fields["covered"] = true;
      engine.trace().emit(click ? "click" : "type", std::move(fields));
      continue;
    }
    if (click) {
      const std::optional<Vec2> centre = buttonCentre(engine, event.button);
      fields[reached] = centre.has_value();
      // The fields are moved away here, so `reached` has to be set before.
      engine.trace().emit("click", std::move(fields));
      if (centre) host.tapAt(*centre);
      continue;
    }
    ui::InputField* field = ui::inputFieldNamed(engine, event.button);
    fields[reached] = field != nullptr;
    engine.trace().emit("type", std::move(fields));
    if (field) {
      field->setFocused(true);
      field->appendText(event.text);
    }
  }
}

}  // namespace trevalon
