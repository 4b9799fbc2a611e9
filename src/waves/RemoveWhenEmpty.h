#pragma once
// On the parent object of a group of enemies: once the last of its enemies is gone the group object
// goes too, so that a fight which drops group after group does not fill up with empty parents.

#include "engine/Component.h"

namespace trevalon {

class RemoveWhenEmpty : public Component {
 public:
  void update() override;
};

}  // namespace trevalon
