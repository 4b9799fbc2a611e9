/*
 * Builds figures for each level from a stream of trace events, with at most one try open at a
 * time. A scene event closes the try under way and opens another if its index is a level; deaths,
 * the first victory and score gains that follow are charged to that level. Outside a level, a
 * falling score is matched with an upgrade button pressed earlier in the same frame.
 */
#include "app/BotReport.h"

#include <fmt/format.h>

#include <string_view>

#include "app/TraceFields.h"
#include "engine/Trace.h"

namespace trevalon {

namespace {

constexpr int kFirstLevel = 1, kLastLevel = 48;

bool isUpgradeButton(std::string_view name) {
  return name == "UpgradeAttackButton" || name == "UpgradeOuterKnifesButton";
}

nlohmann::ordered_json figuresJson(const LevelFigures& f) {
  nlohmann::ordered_json j;
  j["tries"] = f.tries;
  j["deaths"] = f.deaths;
  j["secondsToWin"] = f.secondsToWin ? nlohmann::ordered_json(*f.secondsToWin) : nlohmann::ordered_json();
  j["coinsBanked"] = f.coinsBanked;
  j["upgradesBought"] = f.upgradesBought;
  return j;
}

}  // namespace

void BotReport::observe(const nlohmann::ordered_json& event) {
  // Every frame emits events; most are none of these, so the fields are read only where they count.
  const std::string_view ev = textField(event, "ev");
  if (ev == "scene") {
    const double u = event.value("u", 0.0);
    // The old try has to close before playing_ and tryBegan_ are overwritten. Loading the same
    // level again comes through here too and counts as a new try.
    leaveLevel(u);
    const int index = event.value("index", -1);
    if (index >= kFirstLevel && index <= kLastLevel) {
      playing_ = index;
      tryBegan_ = u;
      ++levels_[index].tries;
    }
  } else if (ev == "sound") {
    if (playing_ && textField(event, "name") == "playerdead") ++levels_[playing_].deaths;
  } else if (ev == "active") {
    if (playing_ && textField(event, "name") == "VictoryPanel" && flagField(event, "active")) {
      LevelFigures& level = levels_[playing_];
      // Only the first victory sets the time. If a try from 10 s to 40 s is lost and the next
      // begins at 40 s, a panel at 65 s gives 30 + 65 - 40 = 55 s.
      if (!level.secondsToWin)
        level.secondsToWin = Trace::roundTime(secondsIn_[playing_] + event.value("u", 0.0) - tryBegan_);
    }
  } else if (ev == "button") {
    if (isUpgradeButton(textField(event, "name"))) upgradePressFrame_ = event.value("f", -1LL);
  } else if (ev == "store") {
    const std::string_view key = textField(event, "key");
    const auto value = event.find("value");
    if (value == event.end() || !value->is_number_integer()) return;
    if (key == "gamelevel") {
      gamelevel_ = value->get<int>();
    } else if (key == "HomeScore") {
      const long long now = value->get<long long>();
      if (playing_ && now > homeScore_) levels_[playing_].coinsBanked += now - homeScore_;
      // The defaults differ, -2 here and -1 for the press, so a store without a frame does not
      // match when no press is pending.
      if (!playing_ && now < homeScore_ && event.value("f", -2LL) == upgradePressFrame_) {
        // This can add a row for a level not yet entered, with 0 tries.
        ++levels_[gamelevel_].upgradesBought;
        upgradePressFrame_ = -1;
      }
      // The baseline moves with every integer write, in a level or not: from 100, writes of 130,
      // 90 and 120 during a level bank 30 + 30 = 60.
      homeScore_ = now;
    }
  }
}

void BotReport::leaveLevel(double unscaledTime) {
  if (!playing_) return;
  if (!levels_[playing_].secondsToWin) secondsIn_[playing_] += unscaledTime - tryBegan_;
  playing_ = 0;
}

void BotReport::finish(double unscaledTime) {
  leaveLevel(unscaledTime);
}

LevelFigures BotReport::total() const {
  LevelFigures sum;
  for (const auto& [level, f] : levels_) {
    sum.tries += f.tries;
    sum.deaths += f.deaths;
    if (f.secondsToWin) sum.secondsToWin = sum.secondsToWin.value_or(0) + *f.secondsToWin;
    sum.coinsBanked += f.coinsBanked;
    sum.upgradesBought += f.upgradesBought;
  }
  // Adding rounded doubles can bring back stray digits, so the sum is rounded again.
  if (sum.secondsToWin) sum.secondsToWin = Trace::roundTime(*sum.secondsToWin);
  return sum;
}

std::string BotReport::table() const {
  auto row = [](const std::string& name, const LevelFigures& f) {
    const std::string win = f.secondsToWin ? fmt::format("{:.1f} s", *f.secondsToWin) : "not won";
    return fmt::format("{:>8} {:>6} {:>7} {:>12} {:>13} {:>9}\n", name, f.tries, f.deaths, win, f.coinsBanked,
                       f.upgradesBought);
  };
  std::string text = fmt::format("{:>8} {:>6} {:>7} {:>12} {:>13} {:>9}\n", "level", "tries", "deaths",
                                 "time to win", "coins banked", "upgrades");
  for (const auto& [level, f] : levels_) text += row(std::to_string(level), f);
  text += row("campaign", total());
  return text;
}

nlohmann::ordered_json BotReport::json() const {
  nlohmann::ordered_json levels = nlohmann::ordered_json::array();
  for (const auto& [level, f] : levels_) {
    nlohmann::ordered_json j;
    j["level"] = level;
    // Held in a variable because items() only refers to its object, and a temporary could be gone
    // before the loop reads it.
    const nlohmann::ordered_json figures = figuresJson(f);
    for (const auto& [key, value] : figures.items()) j[key] = value;
    levels.push_back(std::move(j));
  }
  nlohmann::ordered_json report;
  report["levels"] = std::move(levels);
  report["total"] = figuresJson(total());
  return report;
}

}  // namespace trevalon
