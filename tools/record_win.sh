#!/usr/bin/env bash
# Records a winning input script for a level from the autoplay player: the save it plays from is a new
# one whose Ninja has the attack and outer-knife values given (0 0: a new Ninja), as the tests
# prepare it (`upgradedSave` in tests/app/LevelTrace.h), and the script ends when the victory panel shows.
#
#   tools/record_win.sh LEVEL ATTACK OUTER [SEED]      (default seed 7)
#
# Writes tests/levels/levelLEVEL-win.input and prints how the run ended. Run from the worktree, after a
# build (build/test/trevalon).
set -euo pipefail
level=$1 attack=$2 outer=$3 seed=${4:-7}
root=$(git rev-parse --show-toplevel)
game="$root/build/test/trevalon"
save=$(mktemp -d)
trap 'rm -rf "$save"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
if [ "$attack" != 0 ] || [ "$outer" != 0 ]; then
  "$game" sim --level 1 --seconds 0.1 --save "$save" >/dev/null
  "$game" prefs --save "$save" set NinjaAttackText "$attack"
  "$game" prefs --save "$save" set NinjaOuterKnifesAttackText "$outer"
fi
"$game" sim --bot --level "$level" --seed "$seed" --save "$save" --until active=VictoryPanel --seconds 300 \
  --write-input "$root/tests/levels/level$level-win.input" --trace "$save/trace.jsonl"
grep -c '"playerdead"' "$save/trace.jsonl" | sed 's/^/deaths: /' || true
tail -1 "$save/trace.jsonl"
