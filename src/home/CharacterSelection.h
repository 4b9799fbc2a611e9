#pragma once
// The hero list: one child object per hero in index order, of which only the selected hero
// ("IndexOfPlayer") is shown. It serves the hero figure of the home screen and the heroes of a level.

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace trevalon {

class CharacterSelection : public Component {
 public:
  static Handle<CharacterSelection> instance;  // taken when empty or gone
  std::vector<Handle<GameObject>> playerList;  // its children, by hero index

  void start() override;
};

}  // namespace trevalon
