#pragma once
// How the Goled fight looks and moves: the stone boss, its fists, its small stone soldiers, the
// warning markers, the slam targets, the cracks in the ground and the entry pit, and the motions
// its animators play (the slam, the entry, the camera's shake). The fight's code only switches them.

#include <string_view>

namespace trevalon {

class Resources;

namespace goled {
inline constexpr std::string_view kBossSprite = "GoledBoss";
inline constexpr std::string_view kHandSprite = "GoledHand";
inline constexpr std::string_view kArmySprite = "GoledArmy";
inline constexpr std::string_view kWarningSprite = "GoledWarning";
inline constexpr std::string_view kSlamTargetSprite = "GoledSlamTarget";
inline constexpr std::string_view kCrackSprite = "GoledCrack";
inline constexpr std::string_view kEntrySprite = "GoledEntry";
inline constexpr std::string_view kCoreSprite = "GoledCore";
// The crack a fist leaves in the ground, as the fight loads it.
inline constexpr std::string_view kCrackTemplate = "wallCrack";

// The boss rears up for the slam and shows where its fists will land (its children 3 and 4 hold
// the targets as their first child).
inline constexpr std::string_view kBossSlam = "Animation/GoledSlam";
// The fists (children 0 and 1 of the hands part) rise from the ground and slam back down onto it.
inline constexpr std::string_view kHandsSlam = "Animation/GoledHandsSlam";
// The ground opens where the boss climbs out.
inline constexpr std::string_view kEntry = "Animation/GoledEntry";
// The camera shakes for as long as its animator is on.
inline constexpr std::string_view kCameraShake = "Animation/GoledCameraShake";

// Where a fist rests on the ground, in the hands part's own space: on the crack anchors.
inline constexpr float kFistX = 1.45f;
inline constexpr float kFistY = -1.35f;
}  // namespace goled

void registerGoledLooks(Resources& resources);

}  // namespace trevalon
