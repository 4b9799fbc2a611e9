#pragma once
// The offline-time keeper: the moment the offline coin meter was last emptied ("lastSavedDate1", in
// the stored binary date-time form) and the seconds since then; plus the meter's rules that depend
// only on numbers, for the home manager that runs the meter.

#include <string>

#include "core/LocalDateTime.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace trevalon {

class TimeMaster : public Component {
 public:
  static Handle<TimeMaster> instance;  // taken whenever one is created

  std::string savelocation;   // "lastSavedDate1", set when created
  LocalDateTime currentDate;  // the last time read

  void awake() override;

  // Stores the current local date-time as the meter's start.
  void SaveDate();
  // Seconds since the stored moment; a missing or unreadable entry reads as year 1 (a very large
  // number), a moment ahead of now (the clock was turned back) as 0.
  float CheckDate();
};

// The meter's cap and the coin advert's reward, by the stored next level ("gamelevel").
struct OfflineCoinLimits {
  int coinLimit;
  int rewardeCoinLimit;
};
OfflineCoinLimits offlineCoinLimits(int gamelevel);

// The meter's amount when the home screen opens: the whole seconds of `timer`, rounded down to a
// multiple of 5.
int offlineCoinsAtStart(float timer);

}  // namespace trevalon
