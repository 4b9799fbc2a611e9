#pragma once
// A trigger that removes the bonus enemies reaching it.

#include "engine/Component.h"

namespace trevalon {

class DestroyBonusEnemy : public Component {
 public:
  void onTriggerEnter2D(Collider2D& other) override;
};

}  // namespace trevalon
