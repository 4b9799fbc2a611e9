#pragma once
// The home manager: the home screen's controller, and the carrier of the values a level takes over
// from the home screen that started it (the level number and the enemy totals).
//
// A level scene has no home manager of its own. It reaches the one of the last home scene through
// `instance`, which owns it: once the home scene is gone its plain values stay readable and writable,
// while its handles to home-scene objects test absent.
//
// Its member functions are split by concern: HomeUIManager.cpp (start-up, the frame, the level strip,
// settings, sounds, the level start), HomeUIManagerRoster.cpp (unlocks and upgrades),
// HomeUIManagerOfflineMeter.cpp (the offline coin meter), HomeUIManagerUpdateCheck.cpp (the remote
// version record, rate-us and links).

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/services/Listeners.h"
#include "engine/services/RemoteRecord.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "home/AdvertPlacements.h"
#include "home/VersionNumber.h"

namespace trevalon {

struct Hero;
class energyManageer;

class HomeUIManager : public Component, public AdvertPlacements {
 public:
  // The home manager of the current or the last home scene.
  static std::shared_ptr<HomeUIManager> instance;

  void awake() override;
  void start() override;
  void update() override;
  void onApplicationPause(bool paused) override;
  void onApplicationQuit() override;
  void onDestroy() override;

  // --- carried into a level -----------------------------------------------------------------
  int level = 0;                           // the level the start button started; 0 until then
  int totalEnemy = 0;                      // counted down as a level creates its enemies
  int numOfPlayerFollowEnemy = 0;          // counted down by the spawner of hero-chasing enemies
  int numOFRandomMoveEnemy = 0;            // counted down by the random-mover spawner
  int UpgradeTextOuterKnifesOfPlayer = 0;  // outer-knife upgrade price of the hero on the roster page
  int UpgradeTextOfPlayer = 0;             // attack upgrade price; the home screen's own
  int inum = 0;                            // the last number read by reverseFormatNumber

  // --- roster: set when an unlock pop-up is shown, read and cleared by the carousel ------------
  bool flameUnlock = false;
  bool marinerUnlock = false;
  bool electrodeUnlock = false;
  bool icerUnlock = false;

  // --- home-scene objects the scene gives (absent in a level) ---------------------------------
  Handle<GameObject> mainBackgroundpanel;  // present only while the home scene is up
  Handle<ui::Text> HomeCoinText;
  Handle<ui::Text> AddEnergyText;
  Handle<GameObject> playerSelectionpanel;         // the roster
  Handle<GameObject> LevelLayoutPanel;             // the level strip: five slots
  Handle<GameObject> UpgradeAnimObject;            // shown while an upgrade can be bought
  Handle<GameObject> ProgressBarBackgroundButton;  // the offline coin meter
  Handle<GameObject> newHeroUnlockPanel;
  Handle<GameObject> comingSoonAnim;
  Handle<GameObject> playAgainPanel;
  Handle<GameObject> SoundManagerObj;  // carries the home sound source
  Handle<GameObject> Android_SettingButton;
  Handle<GameObject> ios_SettingButton;
  Handle<GameObject> appUpdatepanel;
  Handle<ui::Image> LoadingBar;  // the meter's two fill images
  Handle<ui::Image> mask;
  Handle<ui::InputField> levelText;  // test loader
  Handle<ui::Text> slidingTextOnPlayer;
  Handle<ui::Text> slidingTextOnOuterKnifes;

  // The panels the advert placements also act on (the settings, reward and warning panels, the top
  // bar, the loading panel and the notices) are declared with the placements.

  // --- taken at start (by child index) ---------------------------------------------------------
  Handle<GameObject> currentLevel, previousLevel1, previousLevel2, nextLevel1, nextLevel2;
  Handle<ui::Text> currentLevelText, previousLevelText1, previousLevelText2, nextLevelText1, nextLevelText2;
  Handle<ui::Text> soundeffectsText, musicText, vibrateText;
  Handle<ui::Image> soundeffectsSwitch, musicSwitch, vibrateSwitch;
  Handle<AudioSource> homeAudio;
  Handle<AudioSource> mainbackgroundMusic;
  Handle<AudioSource> coinAudio;
  Handle<ui::Text> coinAmtText;  // the meter's amount
  Handle<ui::Text> loadlevel;    // the test loader's typed text
  std::shared_ptr<const AudioClip> StartBtnclip, mainMenuBtnClip, popUpWindowClip, collectCoinClip,
      UpgradeClkClip;

  // Roster panel parts.
  Handle<ui::Button> UpgradeButtonPlayer;
  Handle<ui::Text> UpgradeTextPlayer;
  Handle<ui::Image> UpgardeCoinImagePlayer;
  Handle<ui::Text> PlayerAttackCountText;
  Handle<ui::Button> UpgradeButtonOuterKnifes;
  Handle<ui::Text> UpgradeTextOuterKnifes;
  Handle<ui::Image> UpgardeCoinImageOuterKnifes;
  Handle<ui::Text> OuterKnifesAttackCountText;

  // --- offline coin meter ----------------------------------------------------------------------
  float timer = 0;          // seconds on the meter
  int coinLimit = 100;      // the meter's cap, by level
  float maxTime = 5;        // one bar cycle, seconds
  bool playedOnce = false;  // the full-meter sound was played
  int incrementCoin = 0;    // the balance computed when collecting

  // --- upgrade price steps ---------------------------------------------------------------------
  int valueToIncrementOnUpgradeNinja = 70;
  int valueToIncrementOnUpgradeFlame = 180;
  int valueToIncrementOnUpgradeMariner = 300;
  int valueToIncrementOnUpgradeElectrode = 400;
  int valueToIncrementOnUpgradeIcer = 430;
  int valueToIncrementOnUpgradeNinjaOuterKnifes = 130;
  int valueToIncrementOnUpgradeFlameOuterKnifes = 230;
  int valueToIncrementOnUpgradeMarinerOuterKnifes = 370;
  int valueToIncrementOnUpgradeElectrodeOuterKnifes = 450;
  int valueToIncrementOnUpgradeIcerOuterKnifes = 520;

  // --- sliding attack numbers ------------------------------------------------------------------
  float currentTextOfPlayer = 0, initialTextOfPlayer = 0, desiredTextOfPlayer = 0;
  float currentTextOfOuterKnifes = 0, initialTextOfOuterKnifes = 0, desiredTextOfOuterKnifes = 0;
  float numberAnimationTimeOfPlayer = 0.7f;  // fractions of the distance per second
  float numberAnimationTimeOfOuterKnifes = 1;

  // --- update check, rating and links ----------------------------------------------------------
  // The application's version, compared as dotted numbers; nothing when its text cannot be read.
  std::optional<VersionNumber> deviceVersion;
  VersionNumber androidMinVersion, iOSMinVersion, androidCurrentVersion, iOSCurrentVersion;
  std::string androidHardUpdateMsg, androidSoftUpdateMsg, iOSHardUpdateMsg, iOSSoftUpdateMsg;
  std::string android_rate_URL, iOS_rate_URL, privacy_URL;

  // --- carried values and number format ------------------------------------------------------
  // Sets the three totals for a level and answers `totalEnemy`.
  int getTotalEnemyInLevel(int level);
  // The same totals for the stored next level ("gamelevel"), as the home screen's start applies them.
  void computeTotalsFromStoredLevel();
  static std::string FormatNumber(int n);
  // Reads a formatted number, keeps it in `inum` and answers it; 0 for a text that is not one.
  int reverseFormatNumber(std::string_view text);

  // --- home screen controls --------------------------------------------------------------------
  void tapToStartGame();
  void loadHeroPanel();
  void OnBackButtonClick();
  void OnSettingBtnClicked();
  void OnCloseBtnClicked();
  void OnMusicBtnClicked(ui::Image* pressed);
  void OnSEBtnClicked(ui::Image* pressed);
  void OnVibrateBtnClicked(ui::Image* pressed);
  void onClkOfPlayAgainYes();
  void collectCoinOnLevel();
  void OnBtnClickLoadLevel();
  void HandleValueChanged() {}

  // --- home sounds -----------------------------------------------------------------------------
  void clickSound() override;
  void popUpSound() override;
  void upgradeSound();
  void startSound();
  void coinSound() override;

  // --- energy, coins and the meter, for the advert rewards -------------------------------------
  Component& advertOwner() override { return *this; }
  int currentEnergy() override;
  void addEnergy(int amount) override;
  // Ten coins fly from a canvas point to the coin text; the text shows the new balance 2 s later.
  void coinFlyEffect(Vec2 from) override;
  void resetOfflineClock() override { ResetClock(); }
  int offlineCoinLimit() override { return coinLimit; }
  void setOfflineMeterText(const std::string& text) override;

  // --- roster ----------------------------------------------------------------------------------
  void AddToSlidingTextOfPlayer();
  void AddToSlidingTextOfOuterKnifes();
  void onClkOfCheckBtn();
  void onClkOfLaterBtn();
  Routine UnlockFlame();
  Routine UnlockMariner();
  Routine UnlockElectrode();
  Routine UnlockIcer();
  void SetSlidingTextToPlayer();
  void SetSlidingTextToOuterKnifes();

  // --- offline coin meter ----------------------------------------------------------------------
  void ResetClock();
  void SetText();
  void ProgressingBar();
  void collectCoinOnProgressButton();
  Routine delayTimerCoinCollecting();

  // --- update check, rating and links ----------------------------------------------------------
  void onClickLaterButtonn();
  void onClkOfRateUsLinkBtn();
  void onClkOfRateUsOnSettingButton();
  void onClkOfprivacyPolicyLinkBtn();
  void OnTokenReceived(const std::string& token);
  void OnMessageReceived(const std::string& sender, const std::string& message);

  // "gamelevel" as the home screen uses it: a stored value outside 1-49 cannot come from play.
  int storedLevel() const;

 private:
  // Start, in the order of its steps.
  void takeReferences();
  void showStoredBalancesAndSwitches();
  void showFirstStartValues();
  void fillLevelStrip(int gamelevel);
  void setCoinLimits(int gamelevel);
  void openRateUsStage(int gamelevel);
  void offerPlayAgain();
  void startOfflineMeter();
  void subscribePushMessages();

  // The frame, in the order of its steps.
  void hideLoadingPanelSoon();
  void requestVersionRecord();
  void handleBackKey();
  void applySoundSwitches();
  void checkHeroUnlock();
  void showUnlockedHeroPages();
  void advanceOfflineMeter();
  void updateRosterTexts();
  void showHeroIdleEffect();

  void toggleSwitch(std::string_view key, Handle<ui::Text>& text, ui::Image* pressed);
  void playHomeClip(const std::shared_ptr<const AudioClip>& clip, bool muteMusic);
  energyManageer* energy() const;
  const Hero* selectedHero() const;
  bool rosterShown() const;
  void buyUpgrade(bool outerKnifes);
  void handleVersionRecord(const RecordAnswer& answer);

  void flyCoins(Vec2 canvasPoint);

  ListenerId tokenListener_ = 0, messageListener_ = 0;
  std::optional<nlohmann::json> versionRecordRead_;  // the record the versions and messages were read from
};

// Colours of a settings switch by its stored text: only "ON" counts as on.
struct SwitchColors {
  Color image;
  Color text;
};
SwitchColors switchColors(std::string_view stored);

}  // namespace trevalon
