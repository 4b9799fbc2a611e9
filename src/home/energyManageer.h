#pragma once
// The energy manager: the energy ("power") balance that a level start costs, its regeneration by
// period with real time (the time the game was closed is caught up when the home screen opens), the
// energy and timer texts, and the two stored date-times of the energy clock.

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/WallClock.h"
#include "engine/ui/Text.h"

namespace trevalon {

class energyManageer : public Component {
 public:
  static Handle<energyManageer> instance;  // taken whenever one starts

  static constexpr int kLevelCost = 5;

  // --- scene values -----------------------------------------------------------------------------
  Handle<ui::Text> textEnergy;   // the energy number
  Handle<ui::Text> textTimer;    // time to the next increment
  int maxEnergy = 0;             // increments stop once energy reaches it
  int increaseNumberEnergy = 0;  // energy added per period
  int DurationInMinutes = 10;    // the period, in seconds despite the name

  // --- state --------------------------------------------------------------------------------------
  int totalEnergy = 0;            // the balance; adverts add to it directly (uncapped) and store it
  LocalTicks nextEnergyTime = 0;  // when the next increment falls due
  LocalTicks lastAddedTime = 0;   // when the last increments were added
  bool Restoring = false;         // the restore routine is running

  void start() override;

  // Spends a level start's energy; the start button calls it only with more than 4.
  void UseEnergy();

  void Load();
  void Save();
  // "nextEnergyTime" and "LastAddedTime" in the fixed form.
  void saveDates();
  void UpdateEnergy();
  void UpdateTimer();
  Routine RestoreRoutine();
  static LocalTicks AddDuration(LocalTicks dateTime, int seconds);
  // A stored date-time text; the current time for an empty or unreadable one.
  LocalTicks StringToDate(std::string_view text) const;

  // " MM : SS" to the next increment at `now`; hours are not shown.
  static std::string timerText(LocalTicks next, LocalTicks now);

 private:
  LocalTicks now() const;
  // Stored times ahead of now by more than one period cannot come from this clock (it was turned
  // back, or the text was wrong): waiting for them would freeze the regeneration.
  void keepTimesWithinReach(LocalTicks now);
};

}  // namespace trevalon
