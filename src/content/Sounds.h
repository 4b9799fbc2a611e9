#pragma once
// The game's sounds and music, synthesised, registered at the resource paths the scenes load them from
// ("Audio/SFX/…" for effects, "Audio/Music/…" for the two music loops).

#include <string_view>

namespace trevalon {

class Resources;

// Music clips loop; the scenes give them to the music source on the object tagged "MainCamera".
inline constexpr std::string_view kHomeMusicPath = "Audio/Music/Home";
inline constexpr std::string_view kLevelMusicPath = "Audio/Music/Level";
// A short tick for the revive panel's countdown.
inline constexpr std::string_view kReviveTickPath = "Audio/SFX/ReviveTick";

void registerSounds(Resources& resources);

}  // namespace trevalon
