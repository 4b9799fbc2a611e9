#pragma once
// What a dying enemy leaves for the hero: each hero's child knife, which a knife collects into the
// outer ring, and the power ball that speeds both rings up for a while.

namespace trevalon {

class HitEnemy;
class Resources;

// "ChildKnife/Ninja" … "ChildKnife/Icer" and "PowerBall".
void registerKnifePickupTemplates(Resources& resources);

// Gives a knife's hit resolver the five child knives and the power ball.
void giveKnifePickups(HitEnemy& hits, const Resources& resources);

}  // namespace trevalon
