#pragma once
// A pickup worth `_quantity`; every flying coin carries one. Picking up happens through the coin fly
// effect, so its contacts do nothing.

#include "engine/Component.h"

namespace trevalon {

class CollectableItem : public Component {
 public:
  int _quantity = 1;
};

}  // namespace trevalon
