/*
 * Runs the home screen on top of the saved preferences. start() looks up the scene's controls,
 * then fills them from the stored values, or writes first-start values when there are none;
 * update() brings panels, mute states and texts in line again every frame; the button handlers
 * change the preferences and the panels. Starting a level checks and spends energy, then leaves a
 * delayed named call to load the scene. The manager also carries the chosen level and the enemy
 * totals, which other code reads through `instance`.
 */
#include "home/HomeUIManager.h"
#include "home/HomeUIManagerLookups.h"

#include <algorithm>
#include <charconv>

#include "core/Balance.h"
#include "core/NumberFormat.h"
#include "core/SavedProgress.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Store.h"
#include "engine/TrailRenderer.h"
#include "engine/services/Device.h"
#include "engine/services/PushMessages.h"
#include "home/CharacterSelection.h"
#include "home/TimeMaster.h"
#include "home/energyManageer.h"

namespace trevalon {

// A shared owner rather than a Handle, so the carried values stay readable after the home scene's
// object is gone, until the next manager takes over in awake().
std::shared_ptr<HomeUIManager> HomeUIManager::instance;

namespace {

using namespace home_lookups;

constexpr int kFrameRate = 35;
constexpr int kLastLevel = 48;
// A stored "gamelevel" of 49 means that all 48 levels are won; it has no level of its own to
// start.
constexpr int kEveryLevelWon = kLastLevel + 1;
constexpr float kQuietMusic = 0.3f;
// Must stay longer than the 0.5 s and 0.05 s delays in tapToStartGame, or the scene would change
// before the hero's start effects have run.
constexpr float kLevelLoadDelay = 0.87f;

// A missing slot gives null, which leaves the matching text handle empty instead of stopping the
// lookup.
ui::Text* textAmongChildren(GameObject* slot) {
  return slot ? slot->getComponentInChildren<ui::Text>(true) : nullptr;
}

// Image and text are coloured independently, so a switch that lacks one of them still gets the
// other right.
void colourSwitch(ui::Image* image, ui::Text* text, std::string_view value) {
  const SwitchColors colors = switchColors(value);
  if (image) image->color = colors.image;
  if (text) text->color = colors.text;
}

}  // namespace

// Any text that switchIsOn does not accept, a damaged one included, gets the orange "off" pair;
// "on" is green.
SwitchColors switchColors(std::string_view stored) {
  if (switchIsOn(stored)) return {{70, 255, 0, 255}, {0, 98, 3, 255}};
  return {{255, 112, 18, 255}, {115, 46, 0, 255}};
}

// --- creation -------------------------------------------------------------------------------------

void HomeUIManager::awake() {
  // A manager whose object was removed has lost its scene; the new home scene takes over from it.
  if (!instance || instance->gameObject() == nullptr) instance = retainAs<HomeUIManager>();
  const Device* device = engine().services().get<Device>();
  // Without a Device service the version comes from the settings, so deviceVersion is filled
  // either way.
  const std::string version = device ? device->versionText() : engine().settings().get("app.version");
  deviceVersion = VersionNumber::parse(version);
}

// --- start ----------------------------------------------------------------------------------------

void HomeUIManager::start() {
  engine().setTargetFrameRate(kFrameRate);  // 1
  // A level left in slow motion (its finger lifted, a boss card up) must not slow the home screen:
  // the start button's wait and every delayed call here run on the scaled clock.
  engine().setTimeScale(1);
  // The call reads `level` when it fires, not here, so tapToStartGame has to set `level` before
  // invoking it. Registering it by name is what lets isInvoking() find a load that is still
  // pending.
  registerCall("loadStartedLevel", [this] { engine().loadScene(level); });
  takeAdvertUnits(engine().settings());  // 2
  // Has to run before any value is shown: the texts and switches below are written through the
  // handles it fills.
  takeReferences();
  if (prefs().getInt("isgameloadedfirst") != 0) {
    showStoredBalancesAndSwitches();  // 3
    fillLevelStrip(storedLevel());
  } else {
    timer = 0;  // 4
    ResetClock();
    showFirstStartValues();
  }
  startAdvertPlacements();  // 5
  subscribePushMessages();
  startOfflineMeter();                                                          // 6
  // With every flag at 1, coinsInBurst finds none at 0, so a burst's size then depends on the
  // carried level and the quantity alone.
  for (const KillKindFlag& flag : kKillKindFlags) prefs().setInt(flag.key, 1);  // 7
  // Read after the branch above, since a first start has just rewritten the preferences.
  const int gamelevel = storedLevel();
  getTotalEnemyInLevel(gamelevel);  // 8
  setCoinLimits(gamelevel);         // 9
  showRewardeCoinLimit();
  openRateUsStage(gamelevel);                         // 10
  if (gamelevel == kEveryLevelWon) offerPlayAgain();  // 11
}

// The clamp keeps a missing or damaged value usable: 0 becomes 1 and 60 becomes 49. Callers can
// count on 1 to 49, but 49 still has to be handled as "nothing left to play".
int HomeUIManager::storedLevel() const {
  return std::clamp(prefs().getInt("gamelevel"), 1, kEveryLevelWon);
}

void HomeUIManager::takeReferences() {
  const Resources& resources = engine().resources();
  StartBtnclip = resources.find<AudioClip>("Audio/SFX/StartButton");
  mainMenuBtnClip = resources.find<AudioClip>("Audio/SFX/MainMenuButton");
  popUpWindowClip = resources.find<AudioClip>("Audio/SFX/Popupwindow");
  collectCoinClip = resources.find<AudioClip>("Audio/SFX/BonusCoins");
  UpgradeClkClip = resources.find<AudioClip>("Audio/SFX/UpgradeClick");

  // The strip's children are taken by position: current, two previous, two next. Reordering them
  // in the scene would put numbers in the wrong slots.
  GameObject* strip = LevelLayoutPanel.get();
  Handle<GameObject>* slots[] = {&currentLevel, &previousLevel1, &previousLevel2, &nextLevel1, &nextLevel2};
  Handle<ui::Text>* slotTexts[] = {&currentLevelText, &previousLevelText1, &previousLevelText2,
                                   &nextLevelText1, &nextLevelText2};
  for (int i = 0; i < 5; ++i) {
    GameObject* slot = strip ? strip->child(i) : nullptr;
    *slots[i] = slot;
    *slotTexts[i] = textAmongChildren(slot);
  }

  GameObject* settings = settingPanel.get();
  // Each switch is found by child position: its image is the first child of the given row, and its
  // text the first child of that image. A missing step leaves the handles empty.
  const struct {
    int row;
    Handle<ui::Image>* image;
    Handle<ui::Text>* text;
  } rows[] = {{2, &soundeffectsSwitch, &soundeffectsText},
              {3, &musicSwitch, &musicText},
              {4, &vibrateSwitch, &vibrateText}};
  for (const auto& r : rows) {
    GameObject* image = childAt(settings, {0, r.row, 0});
    GameObject* text = childAt(image, {0});
    *r.image = image ? image->getComponent<ui::Image>() : nullptr;
    *r.text = text ? text->getComponent<ui::Text>() : nullptr;
  }

  if (GameObject* o = SoundManagerObj.get()) homeAudio = o->getComponent<AudioSource>();
  if (GameObject* camera = engine().findWithTag("MainCamera"))
    mainbackgroundMusic = camera->getComponent<AudioSource>();
  // The coin meter carries its own audio source, separate from homeAudio, and shows its amount in
  // its second child.
  if (GameObject* meter = ProgressBarBackgroundButton.get()) {
    coinAudio = meter->getComponent<AudioSource>();
    GameObject* amount = meter->child(1);
    coinAmtText = amount ? amount->getComponent<ui::Text>() : nullptr;
  }
  if (ui::InputField* field = levelText.get())
    loadlevel = field->gameObject()->getComponentInChildren<ui::Text>(true);

  GameObject* roster = playerSelectionpanel.get();
  // Row 0 of the roster is the hero and row 1 the outer knives. In both rows child 1 is the attack
  // value and child 2 the button, whose own children are the price and then the coin image.
  const struct {
    int row;
    Handle<ui::Button>* button;
    Handle<ui::Text>* price;
    Handle<ui::Image>* coin;
    Handle<ui::Text>* value;
  } upgrades[] = {
      {0, &UpgradeButtonPlayer, &UpgradeTextPlayer, &UpgardeCoinImagePlayer, &PlayerAttackCountText},
      {1, &UpgradeButtonOuterKnifes, &UpgradeTextOuterKnifes, &UpgardeCoinImageOuterKnifes,
       &OuterKnifesAttackCountText}};
  for (const auto& u : upgrades) {
    GameObject* button = childAt(roster, {0, u.row, 2});
    GameObject* value = childAt(roster, {0, u.row, 1});
    GameObject* price = childAt(button, {0});
    GameObject* coin = childAt(button, {1});
    *u.button = button ? button->getComponent<ui::Button>() : nullptr;
    *u.price = price ? price->getComponent<ui::Text>() : nullptr;
    *u.coin = coin ? coin->getComponent<ui::Image>() : nullptr;
    *u.value = value ? value->getComponent<ui::Text>() : nullptr;
  }

  android_rate_URL = engine().settings().get("links.androidRate");
  iOS_rate_URL = engine().settings().get("links.iosRate");
  privacy_URL = engine().settings().get("links.privacy");
}

void HomeUIManager::showStoredBalancesAndSwitches() {
  // Play never takes the balance below 0 (purchases are offered only when the coins suffice): a
  // negative one comes from a damaged save.
  if (prefs().getInt("HomeScore") < 0) prefs().setInt("HomeScore", 0);
  setText(HomeCoinText, FormatNumber(prefs().getInt("HomeScore")));
  setText(AddEnergyText, FormatNumber(prefs().getInt("PlayerEnergy")));
  // Each switch text is read once and used for both label and colour, so the two cannot disagree.
  const std::string music = prefs().getString("Music");
  const std::string vibrate = prefs().getString("Vibrate");
  const std::string effects = prefs().getString("SoundEffects");
  setText(musicText, music);
  setText(vibrateText, vibrate);
  setText(soundeffectsText, effects);
  colourSwitch(musicSwitch.get(), musicText.get(), music);
  colourSwitch(vibrateSwitch.get(), vibrateText.get(), vibrate);
  colourSwitch(soundeffectsSwitch.get(), soundeffectsText.get(), effects);
}

// Stores the starting values together with the present local time, encoded as text. The 100 coins
// and 50 energy are written out here, not read back, so they must agree with what
// writeFirstStartValues stores. The previous slots are hidden because a new game starts at level
// 1.
void HomeUIManager::showFirstStartValues() {
  const WallClock& clock = engine().wallClock();
  writeFirstStartValues(
      prefs(), std::to_string(encodeLocalDateTime(fromTicks(clock.now()), clock.utcOffsetSeconds())));
  setText(HomeCoinText, FormatNumber(100));
  setShown(previousLevel1, false);
  setShown(previousLevel2, false);
  setText(AddEnergyText, FormatNumber(50));
  setText(musicText, prefs().getString("Music"));
  setText(vibrateText, prefs().getString("Vibrate"));
  setText(soundeffectsText, prefs().getString("SoundEffects"));
}

// Hides the slots that would show a level below 1. Level 1 shows no previous slot, level 2 only
// the nearer one with "1", and level 5 shows 3 and 4 before it and 6 and 7 after it.
void HomeUIManager::fillLevelStrip(int gamelevel) {
  if (gamelevel == 1) {
    setShown(previousLevel2, false);
    setShown(previousLevel1, false);
  } else if (gamelevel == 2) {
    setShown(previousLevel2, false);
    setText(previousLevelText1, std::to_string(gamelevel - 1));
  } else {
    setShown(previousLevel2, true);
    setText(previousLevelText2, std::to_string(gamelevel - 2));
    setText(previousLevelText1, std::to_string(gamelevel - 1));
  }
  setText(currentLevelText, std::to_string(gamelevel));
  // The next slots count on from what the current slot shows.
  const int current = currentLevelText ? reverseFormatNumber(currentLevelText.get()->text()) : gamelevel;
  setText(nextLevelText1, std::to_string(current + 1));
  setText(nextLevelText2, std::to_string(current + 2));
}

void HomeUIManager::subscribePushMessages() {
  auto* push = engine().services().get<PushMessages>();
  if (!push) return;
  // The listeners hold a Handle instead of `this`: a message that arrives after the manager is
  // gone finds it empty and is dropped.
  Handle<HomeUIManager> self = this;
  tokenListener_ = push->subscribeToken([self](const std::string& token) {
    if (HomeUIManager* home = self.get()) home->OnTokenReceived(token);
  });
  messageListener_ = push->subscribeMessages([self](const PushMessage& message) {
    if (HomeUIManager* home = self.get()) home->OnMessageReceived(message.from, message.text);
  });
}

// An id of 0 means not subscribed. Clearing both ids makes a repeated call do nothing.
void HomeUIManager::onDestroy() {
  if (auto* push = engine().services().get<PushMessages>()) {
    if (tokenListener_) push->unsubscribe(tokenListener_);
    if (messageListener_) push->unsubscribe(messageListener_);
  }
  tokenListener_ = messageListener_ = 0;
}

void HomeUIManager::offerPlayAgain() {
  // The start controls are the fourth child of the main panel. They stay hidden until
  // onClkOfPlayAgainYes shows them again, so no start can be tapped while the offer is pending.
  if (GameObject* startControls = childAt(mainBackgroundpanel.get(), {3})) startControls->setActive(false);
  setShown(comingSoonAnim, true);
  runAfter(3.3f, [this] {
    setShown(comingSoonAnim, false);
    setShown(playAgainPanel, true);
  });
}

// --- every frame ----------------------------------------------------------------------------------

void HomeUIManager::update() {
  hideLoadingPanelSoon();                 // 1
  setShown(Android_SettingButton, true);  // 2
  setShown(ios_SettingButton, false);
  requestVersionRecord();                                           // 3
  handleBackKey();                                                  // 4
  applySoundSwitches();                                             // 5
  // Repeated each frame while the roster is open, so the meter stays hidden even if another step
  // shows it; OnBackButtonClick brings it back.
  if (rosterShown()) setShown(ProgressBarBackgroundButton, false);  // 6
  checkHeroUnlock();                                                // 7
  showUnlockedHeroPages();
  advanceOfflineMeter();                                        // 8
  updatePowerRewardPanel();                                     // 9
  updateRosterTexts();                                          // 10
  // The button follows the displayed text, not a number: it is disabled only when the text is
  // exactly "0", and stays enabled when there is no amount text.
  if (GameObject* meter = ProgressBarBackgroundButton.get()) {  // 11
    if (auto* button = meter->getComponent<ui::Button>())
      button->interactable = !coinAmtText || coinAmtText.get()->text() != "0";
  }
  showHeroIdleEffect();  // 12
  requestShownOffers();
}

void HomeUIManager::hideLoadingPanelSoon() {
  if (!shown(adsLoadingPanel)) return;
  runAfter(1, [this] { setShown(adsLoadingPanel, false); });
}

bool HomeUIManager::rosterShown() const {
  return shown(playerSelectionpanel);
}

// With a panel open, back reloads the home scene, which closes the panel by rebuilding the screen
// from the preferences; with none of these open it asks to quit.
void HomeUIManager::handleBackKey() {
  if (!engine().input().keyDown(Key::Escape)) return;
  const bool panelOpen = rosterShown() || shown(offlineRewardPanel) || shown(settingPanel) ||
                         shown(getMoreRewardCoinsPanel) || shown(getMoreRewardPowerPanel) ||
                         shown(newHeroUnlockPanel);
  if (panelOpen)
    engine().loadScene("HomeScene");
  else
    engine().requestQuit();
}

// Reads the preferences every frame, so a changed switch takes effect on the next frame whoever
// changed it. Effects switched off both mute and disable the home source.
void HomeUIManager::applySoundSwitches() {
  if (AudioSource* music = mainbackgroundMusic.get()) music->setMute(switchIsOff(prefs().getString("Music")));
  if (AudioSource* audio = homeAudio.get()) {
    const bool off = switchIsOff(prefs().getString("SoundEffects"));
    audio->setMute(off);
    audio->setEnabled(!off);
  }
}

void HomeUIManager::showHeroIdleEffect() {
  const CharacterSelection* heroes = CharacterSelection::instance.get();
  const int index = prefs().getInt("IndexOfPlayer");
  GameObject* hero = nullptr;
  // Unlike CharacterSelection::start, a bad index does not fall back to hero 0 here; it leaves no
  // hero, and so no effect to change.
  if (heroes && index >= 0 && index < static_cast<int>(heroes->playerList.size()))
    hero = heroes->playerList[static_cast<size_t>(index)].get();
  const bool panelOpen = rosterShown() || shown(settingPanel) || shown(powerWarningPanel) ||
                         shown(offlineRewardPanel) || shown(newHeroUnlockPanel) ||
                         shown(getMoreRewardCoinsPanel) || shown(getMoreRewardPowerPanel) ||
                         shown(playAgainPanel);
  GameObject* figure = childAt(hero, {0});
  GameObject* effect = childAt(hero, {1});
  if (!panelOpen) {
    // The check on the figure matters after a start tap: tapToStartGame hides figure and effect
    // after 0.5 s, and without it the effect would come back on the next frame while the level is
    // still waiting to load.
    if (figure && figure->activeSelf() && effect) effect->setActive(true);
    return;
  }
  // Behind an open panel only these two heroes have their effect hidden; for the others it is left
  // as it was.
  const std::string name = prefs().getString("SelectedPlayerName");
  if ((name == "Flame" || name == "Electrode") && effect) effect->setActive(false);
}

// --- controls -------------------------------------------------------------------------------------

energyManageer* HomeUIManager::energy() const {
  GameObject* own = gameObject();
  return own ? own->getComponent<energyManageer>() : nullptr;
}

// The energy component's live total wins over the stored one, which is used only when the
// component is missing.
int HomeUIManager::currentEnergy() {
  const energyManageer* manager = energy();
  return manager ? manager->totalEnergy : prefs().getInt("PlayerEnergy");
}

// Component, preference and label are written together. If the component's total were left out,
// currentEnergy() would go on returning the old amount and the next addition would start from it.
void HomeUIManager::addEnergy(int amount) {
  const int total = addToBalance(currentEnergy(), amount);
  if (energyManageer* manager = energy()) manager->totalEnergy = total;
  prefs().setInt("PlayerEnergy", total);
  setText(AddEnergyText, FormatNumber(total));
}

void HomeUIManager::tapToStartGame() {
  startSound();
  // A second tap during the start animation would spend again for the same level.
  if (isInvoking("loadStartedLevel")) return;
  energyManageer* manager = energy();
  // A start needs at least 5 energy: 5 goes on, 4 opens the warning. A missing energy component is
  // treated as too little.
  if (!manager || manager->totalEnergy <= 4) {
    popUpSound();
    setShown(powerWarningPanel, true);
    return;
  }
  const int next = storedLevel();
  // Every level won: there is no level to load, and the energy would be spent for nothing.
  if (!engine().scenes().find(next)) {
    logWarning("level {} has no scene; nothing was started", next);
    return;
  }
  // Spent only after all the refusals above, so a tap that starts nothing costs nothing.
  manager->UseEnergy();
  level = next;
  if (GameObject* panel = mainBackgroundpanel.get()) {
    if (auto* animator = panel->getComponent<Animator>()) animator->setEnabled(true);
  }
  setShown(topLayoutpanel, false);
  setShown(ProgressBarBackgroundButton, false);
  // Kept as a handle because the hero may be gone by the time the delayed calls run.
  Handle<GameObject> hero = engine().findWithTag("Player");
  runAfter(0.5f, [hero] {
    if (GameObject* h = hero.get()) {
      if (GameObject* c = h->child(0)) c->setActive(false);
      if (GameObject* c = h->child(1)) c->setActive(false);
    }
  });
  // Written second but due first: the trail starts at 0.05 s, the figure disappears at 0.5 s and
  // the level loads at 0.87 s.
  runAfter(0.05f, [hero] {
    if (GameObject* h = hero.get())
      if (auto* trail = h->getComponent<TrailRenderer>()) trail->setEnabled(true);
  });
  invoke("loadStartedLevel", kLevelLoadDelay);
}

void HomeUIManager::loadHeroPanel() {
  popUpSound();
  setShown(playerSelectionpanel, true);
}

// Closes the roster in place, where handleBackKey would reload the scene; with the roster closed
// it asks to quit.
void HomeUIManager::OnBackButtonClick() {
  if (!rosterShown()) {
    engine().requestQuit();
    return;
  }
  setShown(playerSelectionpanel, false);
  setShown(ios_SettingButton, false);
  setShown(Android_SettingButton, true);
  // The meter was hidden while the roster covered it.
  setShown(ProgressBarBackgroundButton, true);
}

void HomeUIManager::OnSettingBtnClicked() {
  popUpSound();
  setShown(settingPanel, true);
}

void HomeUIManager::OnCloseBtnClicked() {
  clickSound();
  setShown(offlineRewardPanel, false);
  setShown(playAgainPanel, false);
}

// Shared by the three switches; `key` picks the preference and any immediate effect. Music is
// muted or unmuted at once and turning vibration on gives one buzz, while the sound-effects switch
// is applied by the next update().
void HomeUIManager::toggleSwitch(std::string_view key, Handle<ui::Text>& text, ui::Image* pressed) {
  // Runs before the new value is stored, so it follows the old setting: turning sound effects on
  // makes no click.
  clickSound();
  // Anything not on turns to on, so a damaged value is repaired by one press.
  const std::string value(switchIsOn(prefs().getString(key)) ? kSwitchOff : kSwitchOn);
  if (key == "Music") {
    if (AudioSource* music = mainbackgroundMusic.get()) music->setMute(value == kSwitchOff);
  } else if (key == "Vibrate" && value == kSwitchOn) {
    if (Device* device = engine().services().get<Device>()) device->vibrate();
  }
  prefs().setString(key, value);
  setText(text, prefs().getString(key));
  colourSwitch(pressed, text.get(), value);
}

void HomeUIManager::OnMusicBtnClicked(ui::Image* pressed) {
  toggleSwitch("Music", musicText, pressed);
}
void HomeUIManager::OnSEBtnClicked(ui::Image* pressed) {
  toggleSwitch("SoundEffects", soundeffectsText, pressed);
}
void HomeUIManager::OnVibrateBtnClicked(ui::Image* pressed) {
  toggleSwitch("Vibrate", vibrateText, pressed);
}

void HomeUIManager::onClkOfPlayAgainYes() {
  clickSound();
  setShown(playAgainPanel, false);
  if (GameObject* startControls = childAt(mainBackgroundpanel.get(), {3})) startControls->setActive(true);
  // Starts the game over: with this at 0, the reloaded home scene takes the first-start branch of
  // start() and writes the starting values again.
  prefs().setInt("isgameloadedfirst", 0);
  engine().loadScene("HomeScene");
}

void HomeUIManager::collectCoinOnLevel() {
  engine().loadScene("HomeScene");
}

void HomeUIManager::OnBtnClickLoadLevel() {
  const std::string typed = loadlevel ? loadlevel.get()->text() : std::string();
  int n = 0;
  // The whole text has to be a number that fits an int: an empty text, "12a" and " 12" are all
  // refused, as from_chars skips no spaces.
  const auto [end, error] = std::from_chars(typed.data(), typed.data() + typed.size(), n);
  if (error != std::errc() || end != typed.data() + typed.size()) return;  // not a number: nothing
  // Levels only: 0 would load the splash, and a number past the last level has no scene (and
  // overflows the enemy totals).
  if (n < 1 || n > kLastLevel) return;
  engine().loadScene(n);
  getTotalEnemyInLevel(n);
}

void HomeUIManager::onApplicationPause(bool paused) {
  // Acts on the return from a pause, not on going into one.
  if (!paused) prefs().setInt("ShowAppUpdate", 0);
}
void HomeUIManager::onApplicationQuit() {
  prefs().setInt("ShowAppUpdate", 0);
}

// --- sounds ---------------------------------------------------------------------------------------

void HomeUIManager::playHomeClip(const std::shared_ptr<const AudioClip>& clip, bool muteMusic) {
  if (AudioSource* music = mainbackgroundMusic.get()) {
    if (muteMusic)
      music->setMute(true);
    else
      music->setVolume(kQuietMusic);
  }
  AudioSource* audio = homeAudio.get();
  if (!audio) return;
  audio->stop();
  audio->setClip(clip);
  if (switchIsOn(prefs().getString("SoundEffects"))) audio->play();
}

void HomeUIManager::clickSound() {
  playHomeClip(mainMenuBtnClip, false);
}
void HomeUIManager::popUpSound() {
  playHomeClip(popUpWindowClip, false);
}
void HomeUIManager::upgradeSound() {
  playHomeClip(UpgradeClkClip, false);
}
void HomeUIManager::startSound() {
  playHomeClip(StartBtnclip, true);
}

// Plays on the meter's own source, so the home source is stopped first to keep the two from
// overlapping. The coins are cut after 1 s however long the clip is; the handle covers a source
// that is gone by then.
void HomeUIManager::coinSound() {
  if (AudioSource* music = mainbackgroundMusic.get()) music->setVolume(kQuietMusic);
  if (AudioSource* audio = homeAudio.get()) audio->stop();
  if (!switchIsOn(prefs().getString("SoundEffects"))) return;
  if (AudioSource* coins = coinAudio.get()) {
    coins->play();
    Handle<AudioSource> source = coins;
    runAfter(1, [source] {
      if (AudioSource* s = source.get()) s->stop();
    });
  }
}

// --- carried values and number format ------------------------------------------------------------

int HomeUIManager::getTotalEnemyInLevel(int level) {
  numOfPlayerFollowEnemy = level * 2 + 7;
  totalEnemy = level * 3 + 15;
  numOFRandomMoveEnemy = level + 8;
  return totalEnemy;
}

void HomeUIManager::computeTotalsFromStoredLevel() {
  getTotalEnemyInLevel(prefs().getInt("gamelevel"));
}

std::string HomeUIManager::FormatNumber(int n) {
  return formatNumber(n);
}

int HomeUIManager::reverseFormatNumber(std::string_view text) {
  // The namespace is needed: unqualified, the name would find this member and call itself without
  // end. `inum` keeps the last number read.
  inum = trevalon::reverseFormatNumber(text);
  return inum;
}

}  // namespace trevalon
