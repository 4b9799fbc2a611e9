#pragma once
// The desktop's advertising service: no network and no real adverts, but the same rhythm as one.
// A request is answered after `ads.loadDelay` seconds, filled with chance `ads.fillRate` (drawn from
// the run's seed, so runs repeat); a shown advert covers the screen for `ads.length` seconds with a
// countdown and a close button, and the viewer (`ads.choice`) watches it to the end, which pays a
// rewarded video, or closes it early, which pays nothing.
//
// All state changes happen on the frame loop, when a notice is drained. In the sim the answers are
// timed on the frame clock, so an advert's seconds pass with simulated frames; in the window a
// request waits on a real worker thread. Either way the answer goes through the notice queue.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/services/AdvertService.h"
#include "engine/services/NoticeQueue.h"
#include "platform/services/BackgroundWorker.h"

namespace trevalon {

// Who watches the adverts: `watch` to the end, `close` early, or `ask` the player (window only).
enum class AdvertViewer : uint8_t { Watch, Close, Ask };
enum class AdvertLoading : uint8_t { FrameClock, WorkerThread };
// When a watched rewarded video reports its reward: before its close (the usual order), after it
// (as some networks do), or twice before it (a network that repeats itself).
enum class RewardNotice : uint8_t { BeforeClose, AfterClose, Twice };

struct SimulatedAdvertConfig {
  double loadDelay = 1;   // seconds from a request to its answer
  double fillRate = 1;    // chance, 0-1, that a request is filled
  double length = 5;      // seconds an advert runs when watched
  double closeAfter = 1;  // the closing viewer closes this long after the advert opened
  AdvertViewer viewer = AdvertViewer::Watch;
  double rewardAmount = 10;  // what a rewarded video reports it paid
  std::string rewardType = "energy";
  // What each rewarded unit offers the player, as its advert says it: by the placement whose
  // setting names the unit.
  std::map<std::string, std::string> offers;
  RewardNotice rewardNotice = RewardNotice::BeforeClose;
  bool showFails = false;  // a shown advert fails to play: it leaves the screen with a failure notice

  // From the ads.* settings. Where no player can answer (the sim), the asking viewer watches.
  static SimulatedAdvertConfig fromSettings(const Settings& settings, bool interactive);
};

// The advert on the screen, for the window to draw over the game.
struct AdvertScreen {
  bool showing = false;
  AdvertKind kind = AdvertKind::Interstitial;
  std::string unit;
  double secondsLeft = 0;       // of the countdown; it stands still while the viewer is asked
  double length = 0;            // seconds the advert runs once watched
  bool awaitingChoice = false;  // the asked player has clicked neither Watch nor Close
  std::string offer;            // what watching pays, for a rewarded unit the settings place
};

struct AdvertSlot;
class SimulatedRewardedVideo;

class SimulatedAdvertService final : public AdvertService,
                                     public std::enable_shared_from_this<SimulatedAdvertService> {
 public:
  static std::shared_ptr<SimulatedAdvertService> create(Engine& engine, std::shared_ptr<NoticeQueue> notices,
                                                        SimulatedAdvertConfig config, uint64_t seed,
                                                        AdvertLoading loading);
  ~SimulatedAdvertService() override;
  SimulatedAdvertService(const SimulatedAdvertService&) = delete;
  SimulatedAdvertService& operator=(const SimulatedAdvertService&) = delete;

  void initialize(std::string_view appId) override;
  std::shared_ptr<Interstitial> createInterstitial(std::string_view unit) override;
  RewardedVideo& rewardedVideo() override;

  AdvertScreen screen() const;
  // The player's clicks on the advert: Watch starts an asked countdown; Close ends the advert now,
  // unpaid.
  void viewerWatches();
  void viewerCloses();

  const SimulatedAdvertConfig& config() const { return config_; }

 private:
  friend class SimulatedInterstitial;
  friend class SimulatedRewardedVideo;

  struct Showing {
    bool active = false;
    uint64_t id = 0;  // bumps with every show: a late end of an earlier one is dropped
    AdvertKind kind = AdvertKind::Interstitial;
    std::string unit;
    std::weak_ptr<AdvertSlot> slot;  // the game may drop the advert object while it is on screen
    double endsAt = 0;
    bool awaitingChoice = false;
  };

  SimulatedAdvertService(Engine& engine, std::shared_ptr<NoticeQueue> notices, SimulatedAdvertConfig config,
                         uint64_t seed, AdvertLoading loading);
  void load(const std::shared_ptr<AdvertSlot>& slot);
  bool show(const std::shared_ptr<AdvertSlot>& slot);
  void answerLoad(const std::shared_ptr<AdvertSlot>& slot, uint64_t request, const std::string& error);
  void endAt(double unscaledTime, bool paid);
  void end(uint64_t showingId, bool paid);
  void failShowing(uint64_t showingId);
  void trace(std::string_view what, AdvertKind kind, const std::string& unit,
             nlohmann::ordered_json extra = nlohmann::ordered_json::object());

  Engine& engine_;
  std::shared_ptr<NoticeQueue> notices_;
  SimulatedAdvertConfig config_;
  AdvertLoading loading_;
  Random random_;
  std::shared_ptr<SimulatedRewardedVideo> rewarded_;
  Showing showing_;
  BackgroundWorker worker_;  // last: stopped first, while everything its jobs reach still exists
};

}  // namespace trevalon
