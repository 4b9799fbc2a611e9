#pragma once
// The health number every enemy, army soldier and boss carries: the text the spawners write and the
// knives' hit resolution lowers. One look for all of them, so that the number the player plays by
// reads the same on every kind: white bold digits with a dark outline, which keeps them legible over
// any sprite, tint and background, standing upright just above the body's top edge, where they cover
// no face however the body turns, and on the foreground layer, over every body and knife.

#include <string_view>

#include "engine/Engine.h"
#include "engine/TextMesh.h"

namespace trevalon::content {

inline constexpr float kHealthNumberSize = 0.3f;      // world units: about 29 pixels high at 540x960
inline constexpr float kHealthNumberOutline = 0.04f;  // world units: about 4 pixels at 540x960

// Adds the health text, an object named "Health", as the next child of `holder` (an enemy's first
// child must be its health: call this before adding other children). `bodyTop` is how far the top of
// the body's picture lies above the holder, in world units at scale 1; the number stands on it. A
// boss may carry a larger number (`size`, world units of the font size).
TextMesh* addHealthNumber(Engine& engine, GameObject* holder, float bodyTop, float size = kHealthNumberSize);

// The top of a sprite's picture above its centre, in world units at scale 1 (0 for an unknown sprite).
float spriteTop(const Engine& engine, std::string_view sprite);

}  // namespace trevalon::content
