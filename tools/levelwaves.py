#!/usr/bin/env python3
"""Writes the enemy waves of the levels without a boss fight into content/levels.json.

Only the "waves" column of those rows and the table's named "paths" are rewritten; every other column
(walks, camera, bar, rings) and the boss-fight rows stay as they are. Run from anywhere:

    python3 tools/levelwaves.py

docs/balance.md explains the numbers: the health curve follows the knife power of a player who spends
the level's coins on upgrades, while levels 1-17 stay within reach of a new Ninja (4 per hit).
"""
import json
import os

TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "levels.json")

BOSS_FIGHTS = {18, 24, 30, 36, 42, 48}

PATHS = {
    # Random movers' waypoints, drawn in random order.
    "WanderSmall": [[-2.0, 2.5], [2.0, 2.0], [-1.5, -0.5], [1.8, -1.2], [0.0, 1.0]],
    "WanderWide": [[-2.2, 3.0], [2.2, 2.6], [-2.0, 0.4], [2.1, -0.2], [-1.6, -2.2], [1.6, -2.6], [0.0, 1.2]],
    "WanderLow": [[-2.2, 1.5], [2.2, 1.0], [-2.0, -1.5], [2.0, -2.0], [0.0, -3.0], [0.0, 0.0], [-1.0, 2.8]],
    # Speedo loops, walked in order and round again.
    "LoopOval": [[0.0, 3.2], [1.8, 2.2], [2.2, 0.0], [1.6, -2.2], [0.0, -3.0], [-1.6, -2.2], [-2.2, 0.0], [-1.8, 2.2]],
    "LoopOvalBack": [[0.0, 3.2], [-1.8, 2.2], [-2.2, 0.0], [-1.6, -2.2], [0.0, -3.0], [1.6, -2.2], [2.2, 0.0], [1.8, 2.2]],
    "ZigZag": [[-2.2, 3.0], [2.2, 1.8], [-2.2, 0.6], [2.2, -0.6], [-2.2, -1.8], [2.2, -3.0]],
    "ZigZagBack": [[2.2, 3.0], [-2.2, 1.8], [2.2, 0.6], [-2.2, -0.6], [2.2, -1.8], [-2.2, -3.0]],
    "Figure8": [[0.0, 0.0], [1.8, 1.8], [0.0, 3.0], [-1.8, 1.8], [0.0, 0.0], [1.8, -1.8], [0.0, -3.0], [-1.8, -1.8]],
    "Square": [[-2.0, 2.6], [2.0, 2.6], [2.0, -2.6], [-2.0, -2.6]],
}

# The mix of each level: F follow wave (chasers and random movers), S1/S2 Speedo runners on one or two
# paths (with random movers), B bonus patterns, K knife enemies, P the power enemy; Sand and Sooter
# bring in the boss of their wave spawner.
MIX = {
    1: "F", 2: "F", 3: "S1", 4: "F K", 5: "F P", 6: "Sand", 7: "S2 P", 8: "B", 9: "F K", 10: "S2",
    11: "F K P", 12: "Sooter", 13: "S2 P", 14: "B", 15: "F K P", 16: "S2 P", 17: "F K P",
    19: "S2 P", 20: "F K", 21: "B", 22: "F K P", 23: "S2 P", 25: "F K P", 26: "S2", 27: "B", 28: "F K P",
    29: "S2 P", 31: "F K", 32: "S2 P", 33: "B", 34: "F K P", 35: "S2 P", 37: "F K P", 38: "S2 P", 39: "B",
    40: "F K P", 41: "S2 P", 43: "F K P", 44: "S2 P", 45: "B", 46: "F K P", 47: "S2 P",
}

SPEEDO_PATHS = [("LoopOval", "LoopOvalBack"), ("ZigZag", "ZigZagBack"), ("Figure8", "Square")]
BONUS_PATTERNS = ["BonusSingle", "BonusRow", "BonusColumn", "BonusVee", "BonusDiamond"]


def ninja_health(level):
    """Mean chaser health of levels 1-17, kept within reach of 4 damage a hit."""
    return 5 + 0.9 * (level - 1)


# Each hero's first-start attack and outer-knife values and prices, the price steps and the gains of
# one upgrade, and the level from which it plays.
HEROES = {
    "Ninja": dict(attack=1, price=30, outer=3, outerPrice=45, step=70, gain=3, outerStep=130, outerGain=5, unlock=1),
    "Flame": dict(attack=8, price=50, outer=10, outerPrice=85, step=180, gain=5, outerStep=230, outerGain=7, unlock=13),
    "Mariner": dict(attack=15, price=70, outer=18, outerPrice=100, step=300, gain=7, outerStep=370, outerGain=9,
                    unlock=25),
    "Electrode": dict(attack=23, price=110, outer=25, outerPrice=145, step=400, gain=9, outerStep=450, outerGain=11,
                      unlock=31),
    "Icer": dict(attack=35, price=155, outer=38, outerPrice=170, step=430, gain=10, outerStep=520, outerGain=13,
                 unlock=43),
}
BONUS_MEMBERS = {"BonusSingle": 1, "BonusRow": 3, "BonusColumn": 3, "BonusVee": 5, "BonusDiamond": 4}


def coin_value(level):
    """What one coin of an ordinary kill is worth."""
    return 1 if level <= 14 else (2 if level <= 34 else 3)


def level_coins(level, w):
    """The coins of a level whose every enemy is cut down (boss fights count nothing here)."""
    if "SpawnSandArmy" in w:
        return w["SpawnSandArmy"]["numOfenemy"] * 3 * 3 + 10 * 12  # army bursts 3 x 3, the monster 10 x 12
    if "SpawnBossArmy" in w:
        return w["SpawnBossArmy"]["numOfenemy"] * 3 * 3 + 10 * 40  # army 3 x 3, Sooter 10 x 40
    if "BonusEnemy" in w:
        b = w["BonusEnemy"]
        p = b["prefebpattern"]
        return 3 * coin_value(level) * sum(BONUS_MEMBERS[p[i % len(p)]] for i in range(b["numofPattent"]))
    enemies = level + 8  # the random movers
    if "NewEnamy" in w:
        enemies += 2 * level + 7
    if "SpwanSpeedoEnemy" in w:
        enemies += w["SpwanSpeedoEnemy"]["noOfSpeedoEnemy"]
    if "SwapnKnifeEnemy" in w:
        enemies += w["SwapnKnifeEnemy"]["numberOfEnemy"]
    if "SpawnPowerEnemy" in w:
        enemies += 1
    return 3 * coin_value(level) * enemies


class Spender:
    """A player who wins every level, plays the strongest hero unlocked and, after each level, buys the
    upgrade with the most damage per coin while the coins last."""

    def __init__(self):
        self.heroes = {n: dict(h) for n, h in HEROES.items()}
        self.hero = "Ninja"
        self.bank = 0

    def power(self):
        h = self.heroes[self.hero]
        return h["attack"] + h["outer"]

    def play(self, level, coins):
        for name, h in self.heroes.items():
            if h["unlock"] <= level and h["attack"] + h["outer"] > self.power():
                self.hero = name
        self.bank += coins
        h = self.heroes[self.hero]
        while True:
            offers = [(h["gain"] / h["price"], "attack"), (h["outerGain"] / h["outerPrice"], "outer")]
            offers = [o for o in offers if h["price" if o[1] == "attack" else "outerPrice"] <= self.bank]
            if not offers:
                return
            if max(offers)[1] == "attack":
                self.bank -= h["price"]
                h["price"] += h["step"]
                h["attack"] += h["gain"]
            else:
                self.bank -= h["outerPrice"]
                h["outerPrice"] += h["outerStep"]
                h["outer"] += h["outerGain"]


# The knife power of a modest upgrader at the start of each level: three quarters of the spender's.
MODEST_POWER = {}


def mean_health(level):
    if level <= 17:
        return ninja_health(level)
    # From one hit on a modest upgrader's knife at level 18 to three and a half at level 47.
    return MODEST_POWER[level] * (1 + 2.5 * (level - 17) / 30)


def health_range(level, scale=1.0):
    mean = mean_health(level) * scale
    low = max(1, round(mean * 0.45))
    return [low, max(low + 1, round(mean * 1.55))]


def lerp(level, first, last):
    return round(first + (last - first) * (level - 1) / 46, 2)


def random_wave(level):
    wander = "WanderSmall" if level <= 5 else ("WanderWide" if level <= 17 else ("WanderLow" if level % 2 else "WanderWide"))
    return {"randomHardness": health_range(level, 0.7), "spawnPoint": [[1.8, 3.9]], "wayPoints": wander,
            "speed": lerp(level, 0.8, 1.4)}


def power_enemy(level):
    return {"randomHardness": health_range(level, 3.0), "spawnPoint": [[-1.8, 4.2]],
            "waitTime": round(max(5.0, 9.0 - level * 0.1), 1), "speed": lerp(level, 0.7, 1.1)}


def waves(level):
    kinds = MIX[level].split()
    w = {}
    if "Sand" in kinds:
        w["SpawnSandArmy"] = {"randomHardness": health_range(level, 1.2), "spawnPoint": [[0.0, 4.4]], "numOfenemy": 14,
                              "waittingTime": 3.0, "sciptTimer": 3.0}
        w["SpawnSandMonster"] = {"bossHardness": 120}
        return w
    if "Sooter" in kinds:
        w["SpawnBossArmy"] = {"randomHardness": health_range(level), "spawnPoint": [[0.0, 4.4]], "numOfenemy": 10,
                              "timeCounter": 2.0, "bossHardness": 240, "bossPoint": [[0.0, 4.2]], "bossMoveSpeed": 0.35}
        return w
    if "B" in kinds:
        n = len([l for l in MIX if l <= level and MIX[l] == "B"])  # the how-many-th bonus level
        w["BonusEnemy"] = {"enemyHardness": max(1, round(mean_health(level) * 0.6)), "numofPattent": 8 + 2 * n,
                           "waitingTime": 2, "spawnPoint": [[0.0, 5.6]],
                           "prefebpattern": BONUS_PATTERNS[: min(len(BONUS_PATTERNS), 2 + n)],
                           "fallSpeed": lerp(level, 1.0, 1.8)}
        return w
    if "F" in kinds:
        w["NewEnamy"] = {"timeCounter": 2.0, "randomHardness": health_range(level), "spawnPoint": [[0.0, 3.9]],
                         "moveSpeed": lerp(level, 1.0, 1.6)}
    if kinds[0] in ("S1", "S2"):
        first, second = SPEEDO_PATHS[(level // 3) % len(SPEEDO_PATHS)]
        speedo = {"randomHardness": health_range(level, 0.8), "spawnPoint": [[0.0, 4.6]],
                  "noOfSpeedoEnemy": min(28, 5 + level // 2), "speedoWayPoints": first,
                  "speed": lerp(level, 1.5, 2.5)}
        if kinds[0] == "S2":
            speedo["speedoWayPoints2"] = second
        w["SpwanSpeedoEnemy"] = speedo
    w["CretaeRandomMoveEnemy"] = random_wave(level)
    if "K" in kinds:
        w["SwapnKnifeEnemy"] = {"randomHardness": health_range(level, 1.2), "spawnPoint": [[-1.8, 3.9]],
                                "numberOfEnemy": 2 + level // 4, "timeCounter": 5,
                                "coroutingTime": 4 if level < 20 else (3 if level < 35 else 2),
                                "moveSpeed": lerp(level, 0.9, 1.4)}
    if "P" in kinds:
        w["SpawnPowerEnemy"] = power_enemy(level)
    return w


def main():
    with open(TABLE) as f:
        table = json.load(f)
    table["paths"] = PATHS
    spender = Spender()
    for row in sorted(table["levels"], key=lambda r: r["level"]):
        level = row["level"]
        MODEST_POWER[level] = 0.75 * spender.power()
        if level in BOSS_FIGHTS:
            spender.play(level, 0)
            continue
        for old in ("followWave", "randomWave"):
            row.pop(old, None)
        row["waves"] = waves(level)
        spender.play(level, level_coins(level, row["waves"]))
        print(f"level {level}: {MIX[level]}, power {spender.power()} after, coins {level_coins(level, row['waves'])}")
    rows = ",\n".join("    " + json.dumps(r) for r in table["levels"])
    paths = ",\n".join(f"    {json.dumps(k)}: {json.dumps(v)}" for k, v in PATHS.items())
    with open(TABLE, "w") as f:
        f.write('{\n  "paths": {\n' + paths + '\n  },\n  "levels": [\n' + rows + "\n  ]\n}\n")


if __name__ == "__main__":
    main()
