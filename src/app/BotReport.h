#pragma once
// The autoplay player's report: level by level, what a `trevalon sim --bot` run did, read off the
// run's trace events as they are emitted, so that the numbers are the trace's own:
//
//   tries          scene loads of the level ("scene" with its build index)
//   deaths         the hero's deaths in it ("sound" named "playerdead")
//   time to win    unscaled seconds spent in the level's scenes, over all tries, until its victory
//                  panel first showed ("active" VictoryPanel true); none while it is not won
//   coins banked   what "HomeScore" grew by while the level's scene was up (its collect buttons)
//   upgrades       upgrades bought at home for it: a press of an upgrade button that lowered
//                  "HomeScore" in the same frame, counted for the level "gamelevel" stood at
//
// and a campaign total. It prints as a table and writes as JSON (`--report FILE.json`).

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace trevalon {

struct LevelFigures {
  int tries = 0;
  int deaths = 0;
  std::optional<double> secondsToWin;
  long long coinsBanked = 0;
  int upgradesBought = 0;
};

class BotReport {
 public:
  // What the save held when the run began: the trace only shows values as they are written.
  BotReport(long long homeScore, int gamelevel) : homeScore_(homeScore), gamelevel_(gamelevel) {}

  void observe(const nlohmann::ordered_json& event);
  // The run ends at this unscaled time: a try still under way ends with it.
  void finish(double unscaledTime);

  const std::map<int, LevelFigures>& levels() const { return levels_; }
  LevelFigures total() const;
  std::string table() const;
  // {"levels": [{"level", "tries", "deaths", "secondsToWin" (null when not won), "coinsBanked",
  //  "upgradesBought"}…], "total": {the same without "level"; secondsToWin sums the won levels}}
  nlohmann::ordered_json json() const;

 private:
  void leaveLevel(double unscaledTime);

  std::map<int, LevelFigures> levels_;
  std::map<int, double> secondsIn_;  // unscaled seconds spent in each level's scenes so far
  int playing_ = 0;                  // the level whose scene is up; 0 elsewhere
  double tryBegan_ = 0;
  long long homeScore_;
  int gamelevel_;
  long long upgradePressFrame_ = -1;  // the frame an upgrade button was pressed in
};

}  // namespace trevalon
