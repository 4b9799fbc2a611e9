#pragma once
// The level strip inside a level: the numbers of the levels around the one being played, written
// once when the panel starts.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/Text.h"

namespace trevalon {

class LevelUp : public Component {
 public:
  Handle<GameObject> levelLayout;  // the strip: child 2 of this object
  Handle<GameObject> previousLevel1, previousLevel2, currentLevel, nextLevel1, nextLevel2, nextLevel3;
  Handle<ui::Text> currentLevelText, previousLevelText1, previousLevelText2, nextLevelText1, nextLevelText2,
      nextLevelText3;
  int curlevel = 0;  // the level after the one shown as current

  void start() override;
};

}  // namespace trevalon
