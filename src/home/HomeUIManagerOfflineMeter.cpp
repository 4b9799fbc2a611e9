// The home manager's offline coin meter: it fills at one coin a second of real time, also while the
// game is closed (measured from "lastSavedDate1" through TimeMaster), up to a cap by level, and is
// emptied into the coin balance by its button.

#include <algorithm>
#include <cmath>

#include "core/Balance.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Store.h"
#include "home/CoinFlyEffect.h"
#include "home/HomeUIManager.h"
#include "home/HomeUIManagerLookups.h"
#include "home/TimeMaster.h"

namespace trevalon {

namespace {

using namespace home_lookups;

constexpr int kCoinsFlown = 10;
constexpr float kCoinTextDelay = 2;

// The whole seconds of a meter time, within what an int holds (a meter counted from year 1).
int wholeSeconds(float seconds) {
  // The clamp runs in double before the cast because converting a float beyond int's range is
  // undefined. Negative times become 0, and the upper bound stays below int's maximum of
  // 2,147,483,647.
  return static_cast<int>(std::floor(std::clamp<double>(seconds, 0, 2'000'000'000.0)));
}

}  // namespace

void HomeUIManager::startOfflineMeter() {
  if (TimeMaster* clock = TimeMaster::instance.get()) timer += clock->CheckDate();
  const int amount = offlineCoinsAtStart(timer);
  prefs().setInt("coinAmtText", amount);
  setText(coinAmtText, FormatNumber(prefs().getInt("coinAmtText")));
}

void HomeUIManager::setCoinLimits(int gamelevel) {
  const OfflineCoinLimits limits = offlineCoinLimits(gamelevel);
  coinLimit = limits.coinLimit;
  rewardeCoinLimit = limits.rewardeCoinLimit;
}

void HomeUIManager::setOfflineMeterText(const std::string& text) {
  setText(coinAmtText, text);
}

void HomeUIManager::ResetClock() {
  TimeMaster* clock = TimeMaster::instance.get();
  // Save before measuring, so that CheckDate counts from the new date and not from the period just
  // paid out.
  if (clock) clock->SaveDate();
  timer = 0;
  if (clock) timer = static_cast<float>(wholeSeconds(clock->CheckDate()));
}

void HomeUIManager::advanceOfflineMeter() {
  timer += deltaTime();
  if (timer <= static_cast<float>(coinLimit)) {
    SetText();
    ProgressingBar();
    return;
  }
  // The timer keeps growing past the cap, but the amount to collect is pinned to coinLimit.
  prefs().setInt("currentProgressAmt", coinLimit);
  setText(coinAmtText, FormatNumber(coinLimit));
  // Nothing is recorded before this return, so the sound and the reward panel simply wait until
  // the covering panel closes.
  if (shown(playerSelectionpanel) || shown(settingPanel) || shown(powerWarningPanel)) return;
  if (!playedOnce) {
    popUpSound();
    playedOnce = true;
  }
  GameObject* panel = offlineRewardPanel.get();
  if (!panel) return;
  panel->setActive(true);
  GameObject* box = panel->child(0);
  GameObject* row = box ? box->child(1) : nullptr;
  GameObject* amount = row ? row->child(0) : nullptr;
  auto* text = amount ? amount->getComponent<ui::Text>() : nullptr;
  if (text && coinAmtText) text->setText(coinAmtText.get()->text());
}

void HomeUIManager::SetText() {
  const int seconds = wholeSeconds(timer);
  // The amount moves in steps of five: at 7.4 s, 7 % 5 is 2, so the text and the collectable
  // amount stay as they were.
  if (seconds % 5 != 0) return;
  prefs().setInt("currentProgressAmt", seconds);
  setText(coinAmtText, FormatNumber(seconds));
}

void HomeUIManager::ProgressingBar() {
  const float a = std::fmod(timer, maxTime);
  if (a <= 0) return;
  // At 12 s with a 5 s cycle, a is 2, and a 0.02 s frame gives (2 - 0.02) / 5 = 0.396. Just after
  // a wrap a can be smaller than the frame time, hence the floor at 0.
  const float fill = std::max(0.0f, (a - deltaTime()) / maxTime);
  if (ui::Image* bar = LoadingBar.get()) bar->fillAmount = fill;
  if (ui::Image* m = mask.get()) m->fillAmount = fill;
}

void HomeUIManager::collectCoinOnProgressButton() {
  if (GameObject* panel = offlineRewardPanel.get(); panel && panel->activeSelf()) panel->setActive(false);
  ResetClock();
  // ResetClock clears the timer but leaves currentProgressAmt alone, so the payout can still be
  // read here.
  incrementCoin = addToBalance(prefs().getInt("HomeScore"), prefs().getInt("currentProgressAmt"));
  coinSound();
  if (GameObject* meter = ProgressBarBackgroundButton.get()) flyCoins(ui::canvasRectOf(*meter).center);
  prefs().setInt("HomeScore", incrementCoin);
  setText(coinAmtText, FormatNumber(0));
  startRoutine(delayTimerCoinCollecting());
}

Routine HomeUIManager::delayTimerCoinCollecting() {
  co_await WaitForSeconds{kCoinTextDelay};
  // The balance is read after the wait, so a purchase made while the coins fly is included.
  setText(HomeCoinText, FormatNumber(prefs().getInt("HomeScore")));
}

// Credits nothing itself: the caller must store the new HomeScore before the delayed text reads
// it.
void HomeUIManager::coinFlyEffect(Vec2 from) {
  coinSound();
  flyCoins(from);
  startRoutine(delayTimerCoinCollecting());
}

void HomeUIManager::flyCoins(Vec2 canvasPoint) {
  CoinFlyEffect* effect = CoinFlyEffect::instance.get();
  const Camera* camera = Camera::main(engine());
  if (!effect || !camera) return;
  const WorldView view = camera->view();
  // Canvas y grows downwards and world y upwards, hence the minus. At 100 pixels per unit, a point
  // 50 below the canvas centre lands 0.5 units below the view centre.
  const Vec3 world{view.center.x + (canvasPoint.x - InputState::kCanvasWidth / 2) / view.pixelsPerUnit,
                   view.center.y - (canvasPoint.y - InputState::kCanvasHeight / 2) / view.pixelsPerUnit, 0};
  effect->CollectItemAtPosition(kCoinsFlown, world);
}

}  // namespace trevalon
