#pragma once
// The advertising service: full-screen interstitials, one object per request, and the one shared
// rewarded-video object that every rewarded placement loads and shows. Every notice reaches its
// listeners on the frame loop, in the order the service gave them.

#include <memory>
#include <string>
#include <string_view>

#include "engine/services/Listeners.h"

namespace trevalon {

enum class AdvertKind : uint8_t { Interstitial, Rewarded };

enum class AdvertEvent : uint8_t {
  Loaded,
  FailedToLoad,
  Opened,    // the advert covers the screen
  Started,   // rewarded only: the video began playing
  Rewarded,  // rewarded only: watched far enough to pay; usually before Closed, on some networks after
  Closed,
};

struct AdvertNotice {
  AdvertEvent event = AdvertEvent::Loaded;
  std::string unit;         // the ad unit the advert was loaded for
  std::string error;        // FailedToLoad: why, for the log
  double rewardAmount = 0;  // Rewarded: as the service is configured, not the game's own reward
  std::string rewardType;   // Rewarded
};

using AdvertListener = std::function<void(const AdvertNotice&)>;

class Advert {
 public:
  virtual ~Advert() = default;
  virtual bool isLoaded() const = 0;
  // Puts the loaded advert on the screen and uses it up. False, and nothing happens, when nothing is
  // loaded or another advert is on the screen.
  virtual bool show() = 0;
  virtual ListenerId subscribe(AdvertListener listener) = 0;
  virtual void unsubscribe(ListenerId id) = 0;
};

class Interstitial : public Advert {
 public:
  virtual const std::string& unit() const = 0;
  // Loads an advert for its unit; a new load replaces what it held or was loading.
  virtual void load() = 0;
};

class RewardedVideo : public Advert {
 public:
  // Loads for this unit; a new load replaces what the object held or was loading, whichever
  // placement asked for it.
  virtual void load(std::string_view unit) = 0;
  // The unit of the advert it holds or is loading (empty before the first load).
  virtual const std::string& unit() const = 0;
};

class AdvertService {
 public:
  virtual ~AdvertService() = default;
  virtual void initialize(std::string_view appId) = 0;
  // A fresh interstitial object for this unit, not loaded yet.
  virtual std::shared_ptr<Interstitial> createInterstitial(std::string_view unit) = 0;
  virtual RewardedVideo& rewardedVideo() = 0;
};

}  // namespace trevalon
