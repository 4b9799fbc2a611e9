#pragma once
// The hero roster's carousel: five hero pages in a scroll view that only shows its middle, a row of
// page icons, the stage where the chosen hero's preview stands with its spinning knife ring, and the
// paging buttons. The preview templates ("NinjaUI" … "IcerUI", each with its outer-knife ring as
// child 0) live here too.

#include "engine/Engine.h"
#include "engine/Resources.h"

namespace trevalon {

// The five hero previews at their resource paths, and the roster's own pictures.
void registerRosterContent(Resources& resources);

// Builds the carousel as the next child of `parent` and answers it: a scroll view whose content
// (child 0) holds the five hero pages by index (each page's child 2 its lock icon), the page icons
// "Ninja" … "Icer", the objects tagged "PlayerBackground" and "OuterKnifesBackground", the
// "RosterNextButton" / "RosterPreviousButton" and the carousel component acting on `rosterPanel`.
GameObject* buildRosterCarousel(Engine& e, GameObject* parent, GameObject* rosterPanel);

}  // namespace trevalon
