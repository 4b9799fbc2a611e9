#pragma once
// The level's panels: writes the level title, ends the level on the defeat panel when the hero dies
// again after a revive, and handles the victory and defeat panels' buttons (collect the level's
// coins, triple them through a rewarded advert, go back). It also brings the hero back once a revive
// advert has paid and hides the "no advert" notice a moment after it shows.

#include <memory>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/ui/Text.h"

namespace trevalon {

class UIScript : public Component {
 public:
  static Handle<UIScript> instance;  // taken when the component is created, if free

  bool isLevelComplete = false;           // a panel's coins were collected
  int currentGameLevel = 0;               // the level stored when a victory is collected
  Handle<ui::Text> levelText;             // the text on "LevelText"
  Template revivedPlayerEffect;           // "RevivedPlayerEffect", shown round the hero on a revive
  bool alreadyRevivedOnce = false;        // this level's one revive has been granted
  bool isaddcompleted = false;            // a revive advert paid: bring the hero back next frame
  float playerColRadius = 0;              // the hero's collider radius, kept while it revives
  Handle<GameObject> noNetworkObj;        // the notice that there is no network
  Handle<GameObject> adsNotAvailbleText;  // the notice that no advert is available
  bool playSound = true;                  // the defeat sounds may still play

  UIScript();

  void start() override;
  void update() override;

  // --- buttons ------------------------------------------------------------------------------------
  void onLevelComopleteCollectButton();
  void GetRewordAdsOnVictory();
  void onLevelCollectButton();
  void GetRewordAdsOnDefect();
  void onClkOfReviveBtn();
  void OnBackButtonClick();

  // Every kill-kind flag but "isEnemyDead" back to 1: nothing of this level is left to reward.
  void setBossDeadPrefs();
  // "popUpWindow" 0.2 s from now.
  void playPopUpSound();
  // The paid triple-coins advert ends the level: three times the level's coins, the level advanced
  // after a victory or kept after a defeat, and the home scene.
  void payTripleCoins(bool afterVictory);
  Routine revivedPlayer();

 private:
  void finalDefeat();
  void bankLevelCoins();
  void showRateUsInterstitial();
  void showNoNetwork();
};

}  // namespace trevalon
