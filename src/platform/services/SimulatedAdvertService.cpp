/*
 * Plays adverts by timing alone, with load answers and endings delivered through the notice queue.
 * Each advert object shares an AdvertSlot with the service: load() marks it Loading and queues an
 * answer, answerLoad() settles it as Loaded or Empty, and show() empties it and fills showing_,
 * the single advert on the screen. From there endAt(), a viewer's close or a simulated failure
 * queues the finish, and end() or failShowing() clears showing_ and tells the listeners. Queued
 * notices hold weak pointers, and a request or showing number where they change state, so a late
 * one changes nothing.
 */
#include "platform/services/SimulatedAdvertService.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/services/Device.h"
#include "engine/services/SettingsFile.h"

namespace trevalon {

// One advert object's state, on the frame loop only.
struct AdvertSlot {
  enum class State : uint8_t { Empty, Loading, Loaded };
  AdvertKind kind = AdvertKind::Interstitial;
  std::string unit;
  State state = State::Empty;
  uint64_t request = 0;  // bumps with every load: the answer to a replaced request is dropped
  ListenerList<AdvertNotice> listeners;
};

namespace {

std::string_view kindName(AdvertKind kind) {
  return kind == AdvertKind::Rewarded ? "rewarded" : "interstitial";
}

// The test is written as v >= 0 so that a NaN fails it too and gets the fallback.
double nonNegative(const Settings& settings, std::string_view key, double fallback) {
  const double v = settingNumber(settings, key, fallback);
  if (v >= 0) return v;
  logWarning("setting {}: {} is below 0; using {}", key, v, fallback);
  return fallback;
}

}  // namespace

SimulatedAdvertConfig SimulatedAdvertConfig::fromSettings(const Settings& settings, bool interactive) {
  SimulatedAdvertConfig c;
  // What the game pays for each rewarded placement (docs/adverts.md), in the advert's words.
  constexpr std::pair<const char*, const char*> kOffers[] = {
      {"ads.home.rewarded.coins", "Free coins"},
      {"ads.home.rewarded.power", "Free power"},
      {"ads.home.rewarded.notEnoughPower", "10 power to play on"},
      {"ads.home.rewarded.offline3x", "Triple offline coins"},
      {"ads.home.rewarded.victory3x", "Triple the level's coins"},
      {"ads.home.rewarded.defeat3x", "Triple the level's coins"},
      {"ads.home.rewarded.revive", "A revive where you fell"},
  };
  // The map is keyed by unit: a placement with no unit set is left out, and when two placements
  // name the same unit the later row's words win.
  for (const auto& [key, offer] : kOffers)
    if (const std::string unit = settings.get(key, ""); !unit.empty()) c.offers[unit] = offer;
  c.loadDelay = nonNegative(settings, "ads.loadDelay", c.loadDelay);
  // Unlike the delays, a rate out of range is pulled to the nearer end without a warning: 1.5
  // becomes 1.
  c.fillRate = std::clamp(settingNumber(settings, "ads.fillRate", c.fillRate), 0.0, 1.0);
  c.length = nonNegative(settings, "ads.length", c.length);
  c.closeAfter = nonNegative(settings, "ads.closeAfter", c.closeAfter);
  c.rewardAmount = settingNumber(settings, "ads.rewardAmount", c.rewardAmount);
  c.rewardType = settings.get("ads.rewardType", c.rewardType);
  const std::string notice = settings.get("ads.rewardNotice", "beforeClose");
  if (notice == "afterClose") {
    c.rewardNotice = RewardNotice::AfterClose;
  } else if (notice == "twice") {
    c.rewardNotice = RewardNotice::Twice;
  } else if (notice != "beforeClose") {
    logWarning("setting ads.rewardNotice: \"{}\" is not beforeClose, afterClose or twice; using beforeClose",
               notice);
  }
  c.showFails = settings.get("ads.showFails", "false") == "true";
  // The player decides in the window unless told otherwise; where nobody can answer (the sim),
  // asking means watching.
  const std::string viewer = settings.get("ads.choice", "ask");
  // An unknown word only logs, which leaves the viewer at its default, Watch.
  if (viewer == "close") {
    c.viewer = AdvertViewer::Close;
  } else if (viewer == "ask") {
    c.viewer = interactive ? AdvertViewer::Ask : AdvertViewer::Watch;
  } else if (viewer != "watch") {
    logWarning("setting ads.choice: \"{}\" is not watch, close or ask; adverts are watched", viewer);
  }
  return c;
}

// --- the advert objects the game holds: thin faces over a slot ------------------------------------

class SimulatedInterstitial final : public Interstitial {
 public:
  SimulatedInterstitial(std::weak_ptr<SimulatedAdvertService> service, std::string unit)
      : service_(std::move(service)), slot_(std::make_shared<AdvertSlot>()) {
    slot_->kind = AdvertKind::Interstitial;
    slot_->unit = std::move(unit);
  }
  const std::string& unit() const override { return slot_->unit; }
  void load() override {
    if (auto s = service_.lock()) s->load(slot_);
  }
  bool isLoaded() const override { return slot_->state == AdvertSlot::State::Loaded; }
  bool show() override {
    auto s = service_.lock();
    // False when the service is gone, as well as when it refuses to show the advert.
    return s && s->show(slot_);
  }
  ListenerId subscribe(AdvertListener listener) override { return slot_->listeners.add(std::move(listener)); }
  void unsubscribe(ListenerId id) override { slot_->listeners.remove(id); }

 private:
  std::weak_ptr<SimulatedAdvertService> service_;  // an object kept past the service does nothing
  std::shared_ptr<AdvertSlot> slot_;
};

class SimulatedRewardedVideo final : public RewardedVideo {
 public:
  explicit SimulatedRewardedVideo(std::weak_ptr<SimulatedAdvertService> service)
      : service_(std::move(service)), slot_(std::make_shared<AdvertSlot>()) {
    slot_->kind = AdvertKind::Rewarded;
  }
  void load(std::string_view unit) override {
    auto s = service_.lock();
    if (!s) return;
    // One slot serves all rewarded units, so loading another unit replaces whatever was loaded or
    // pending before. An advert already on the screen is not renamed, since showing_ keeps its own
    // copy of the unit.
    slot_->unit = unit;
    s->load(slot_);
  }
  const std::string& unit() const override { return slot_->unit; }
  bool isLoaded() const override { return slot_->state == AdvertSlot::State::Loaded; }
  bool show() override {
    auto s = service_.lock();
    return s && s->show(slot_);
  }
  ListenerId subscribe(AdvertListener listener) override { return slot_->listeners.add(std::move(listener)); }
  void unsubscribe(ListenerId id) override { slot_->listeners.remove(id); }

 private:
  std::weak_ptr<SimulatedAdvertService> service_;
  std::shared_ptr<AdvertSlot> slot_;
};

// --- the service ----------------------------------------------------------------------------------

std::shared_ptr<SimulatedAdvertService> SimulatedAdvertService::create(Engine& engine,
                                                                       std::shared_ptr<NoticeQueue> notices,
                                                                       SimulatedAdvertConfig config,
                                                                       uint64_t seed, AdvertLoading loading) {
  // The constructor is private, so make_shared cannot reach it. The rewarded video is added
  // afterwards because it needs a weak pointer to a service that is already owned; being weak,
  // that pointer makes no ownership cycle.
  std::shared_ptr<SimulatedAdvertService> service(
      new SimulatedAdvertService(engine, std::move(notices), std::move(config), seed, loading));
  service->rewarded_ = std::make_shared<SimulatedRewardedVideo>(service);
  return service;
}

// The game's generator keeps its own sequence: fill draws are taken from a second one.
SimulatedAdvertService::SimulatedAdvertService(Engine& engine, std::shared_ptr<NoticeQueue> notices,
                                               SimulatedAdvertConfig config, uint64_t seed,
                                               AdvertLoading loading)
    : engine_(engine),
      notices_(std::move(notices)),
      config_(std::move(config)),
      loading_(loading),
      random_(seed ^ 0xad5eedull) {}

SimulatedAdvertService::~SimulatedAdvertService() = default;

void SimulatedAdvertService::initialize(std::string_view appId) {
  if (engine_.trace().wants("advert")) engine_.trace().emit("advert", {{"what", "init"}, {"app", appId}});
}

// The service keeps no reference to the object it returns. Once the caller drops it the slot
// expires, and a pending load answer is discarded.
std::shared_ptr<Interstitial> SimulatedAdvertService::createInterstitial(std::string_view unit) {
  return std::make_shared<SimulatedInterstitial>(weak_from_this(), std::string(unit));
}

RewardedVideo& SimulatedAdvertService::rewardedVideo() {
  return *rewarded_;
}

void SimulatedAdvertService::trace(std::string_view what, AdvertKind kind, const std::string& unit,
                                   nlohmann::ordered_json extra) {
  // Checked before the JSON is built, so an unwanted trace costs little.
  if (!engine_.trace().wants("advert")) return;
  nlohmann::ordered_json fields = {{"what", what}, {"kind", kindName(kind)}, {"unit", unit}};
  for (auto& [key, value] : extra.items()) fields[key] = std::move(value);
  engine_.trace().emit("advert", std::move(fields));
}

void SimulatedAdvertService::load(const std::shared_ptr<AdvertSlot>& slot) {
  const uint64_t request = ++slot->request;
  // Reloading an advert that was already loaded makes it unshowable until the new answer arrives.
  slot->state = AdvertSlot::State::Loading;
  trace("request", slot->kind, slot->unit);

  // Decided now, on the frame loop, so that the draws come in the same order in every run.
  std::string error;
  // Without a Device service the network counts as present.
  const Device* device = engine_.services().get<Device>();
  if (device && !device->hasNetwork()) {
    // A rate of 1 fills and a rate of 0 refuses without taking a draw, so only rates in between
    // advance random_. At 0.25 a draw of 0.1 is filled and a draw of 0.6 is not. A request refused
    // for lack of network takes no draw either.
    error = "no network";
  } else if (config_.fillRate < 1 && !(config_.fillRate > 0 && random_.value() < config_.fillRate)) {
    error = "no fill";
  }

  auto answer = [service = weak_from_this(), slot = std::weak_ptr<AdvertSlot>(slot), request, error] {
    auto s = service.lock();
    auto target = slot.lock();
    if (s && target) s->answerLoad(target, request, error);
  };
  if (loading_ == AdvertLoading::FrameClock) {
    notices_->pushAt(notices_->now() + config_.loadDelay, std::move(answer));
  } else {
    // The worker's job touches only the queue. The answer itself, which changes the slot and calls
    // listeners, runs when the queue is drained.
    worker_.after(config_.loadDelay, [notices = notices_, answer = std::move(answer)]() mutable {
      notices->push(std::move(answer));
    });
  }
}

void SimulatedAdvertService::answerLoad(const std::shared_ptr<AdvertSlot>& slot, uint64_t request,
                                        const std::string& error) {
  if (request != slot->request) return;  // a later load replaced this one
  AdvertNotice notice;
  notice.unit = slot->unit;
  if (error.empty()) {
    slot->state = AdvertSlot::State::Loaded;
    trace("loaded", slot->kind, slot->unit);
    notice.event = AdvertEvent::Loaded;
  } else {
    slot->state = AdvertSlot::State::Empty;
    trace("failed", slot->kind, slot->unit, {{"error", error}});
    notice.event = AdvertEvent::FailedToLoad;
    notice.error = error;
  }
  // Listeners are told after the state is set, so one that calls show() from its Loaded notice
  // finds the advert ready.
  slot->listeners.notify(notice);
}

bool SimulatedAdvertService::show(const std::shared_ptr<AdvertSlot>& slot) {
  // A refused show changes nothing: the slot stays loaded while another advert is on the screen.
  if (slot->state != AdvertSlot::State::Loaded || showing_.active) return false;
  slot->state = AdvertSlot::State::Empty;  // an advert is shown once
  showing_.active = true;
  // Every queued finish carries this number. If advert 1 is closed early and advert 2 opens, the
  // timed end still queued for 1 no longer matches and is ignored.
  ++showing_.id;
  showing_.kind = slot->kind;
  showing_.unit = slot->unit;
  showing_.slot = slot;
  showing_.awaitingChoice = config_.viewer == AdvertViewer::Ask;
  // For an asked viewer this is provisional: viewerWatches() sets it again when the countdown
  // really starts.
  showing_.endsAt = notices_->now() + config_.length;
  trace("show", slot->kind, slot->unit);

  // show() still returns true here. The failure follows as a notice, with no Opened or Started
  // before it and no timed end queued.
  if (config_.showFails) {
    notices_->push([service = weak_from_this(), id = showing_.id] {
      if (auto s = service.lock()) s->failShowing(id);
    });
    return true;
  }
  // Queued rather than sent now, so show() returns to its caller before any listener hears of the
  // opening. The unit and kind are copied because the slot may be reloaded with another unit by
  // then.
  notices_->push([slot = std::weak_ptr<AdvertSlot>(slot), unit = slot->unit, kind = slot->kind] {
    auto target = slot.lock();
    if (!target) return;
    target->listeners.notify(AdvertNotice{AdvertEvent::Opened, unit, {}, 0, {}});
    if (kind == AdvertKind::Rewarded)
      target->listeners.notify(AdvertNotice{AdvertEvent::Started, unit, {}, 0, {}});
  });
  switch (config_.viewer) {
    case AdvertViewer::Watch:
      endAt(showing_.endsAt, true);
      break;
    case AdvertViewer::Close:
      // The earlier of the two times wins: with a length of 5 and closeAfter of 1 it closes after
      // 1 second, with a length of 0.5 after 0.5. Either way it is unpaid.
      endAt(notices_->now() + std::min(config_.closeAfter, config_.length), false);
      break;
    case AdvertViewer::Ask:
      break;  // the player's click decides
  }
  return true;
}

// Takes the showing number now, so it must be called after showing_ has been filled for the advert
// it is to end.
void SimulatedAdvertService::endAt(double unscaledTime, bool paid) {
  notices_->pushAt(unscaledTime, [service = weak_from_this(), id = showing_.id, paid] {
    if (auto s = service.lock()) s->end(id, paid);
  });
}

void SimulatedAdvertService::end(uint64_t showingId, bool paid) {
  // An advert can have several ends queued, such as its countdown and a click on Close. The first
  // to drain wins and the others stop here.
  if (!showing_.active || showing_.id != showingId) return;
  // A copy: a listener may put the next advert on the screen.
  const Showing ended = showing_;
  // Cleared before any listener runs, since show() refuses while an advert is active.
  showing_.active = false;
  // Locked once for the whole ending, so the slot outlives a listener that drops the advert
  // object. If it is already gone the traces are still written, but nobody is notified.
  auto slot = ended.slot.lock();
  const auto reward = [&] {
    trace("reward", ended.kind, ended.unit, {{"amount", config_.rewardAmount}, {"type", config_.rewardType}});
    if (slot) {
      slot->listeners.notify(
          AdvertNotice{AdvertEvent::Rewarded, ended.unit, {}, config_.rewardAmount, config_.rewardType});
    }
  };
  // An interstitial never pays, even when watched to its end.
  const bool pays = paid && ended.kind == AdvertKind::Rewarded;
  if (pays && config_.rewardNotice != RewardNotice::AfterClose) reward();
  // With Twice the listeners get Rewarded, Rewarded, Closed; with AfterClose they get Closed, then
  // Rewarded.
  if (pays && config_.rewardNotice == RewardNotice::Twice) reward();
  trace("close", ended.kind, ended.unit);
  if (slot) slot->listeners.notify(AdvertNotice{AdvertEvent::Closed, ended.unit, {}, 0, {}});
  if (pays && config_.rewardNotice == RewardNotice::AfterClose) reward();
}

void SimulatedAdvertService::failShowing(uint64_t showingId) {
  if (!showing_.active || showing_.id != showingId) return;
  const Showing failed = showing_;
  showing_.active = false;
  trace("failed", failed.kind, failed.unit, {{"error", "failed to show"}});
  // A failure to show is reported as the same event as a failed load; only the error text tells
  // them apart.
  if (auto slot = failed.slot.lock())
    slot->listeners.notify(AdvertNotice{AdvertEvent::FailedToLoad, failed.unit, "failed to show", 0, {}});
}

AdvertScreen SimulatedAdvertService::screen() const {
  AdvertScreen s;
  if (!showing_.active) return s;
  s.showing = true;
  s.kind = showing_.kind;
  s.unit = showing_.unit;
  s.awaitingChoice = showing_.awaitingChoice;
  s.length = config_.length;
  // With a length of 5 shown at time 10, endsAt is 15: at 12 there are 3 seconds left. The floor
  // at 0 covers a frame where the time has passed but the end has not drained yet.
  s.secondsLeft = showing_.awaitingChoice ? config_.length : std::max(0.0, showing_.endsAt - notices_->now());
  if (showing_.kind == AdvertKind::Rewarded) {
    if (auto it = config_.offers.find(showing_.unit); it != config_.offers.end()) s.offer = it->second;
  }
  return s;
}

void SimulatedAdvertService::viewerWatches() {
  // Ignored once the choice is made, so a second click cannot restart the countdown.
  if (!showing_.active || !showing_.awaitingChoice) return;
  showing_.awaitingChoice = false;
  showing_.endsAt = notices_->now() + config_.length;
  endAt(showing_.endsAt, true);
}

void SimulatedAdvertService::viewerCloses() {
  if (!showing_.active) return;
  // Queued, so the advert stays active until the next drain and its listeners are not called from
  // inside the click. This also works during a countdown, whose own end is then dropped.
  notices_->push([service = weak_from_this(), id = showing_.id] {
    if (auto s = service.lock()) s->end(id, false);
  });
}

}  // namespace trevalon
