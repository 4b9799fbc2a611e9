#!/usr/bin/env bash
# The look-and-feel screenshots of docs/screenshots/*-before.png and *-after.png, made with a build's
# `trevalon sim --screenshot`: health numbers in levels 1 and 7 (with the level strip), the rate-us
# box, the roster, the tutorial, the revive ring, the revive advert and the settings.
# Usage: tools/look-screenshots.sh TREVALON OUT-FOLDER SUFFIX   (e.g. build/test/trevalon docs/screenshots after)
set -euo pipefail
bin=$1 out=$2 suffix=$3
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
shot() {  # shot NAME SECONDS sim-args...
  local name=$1 at=$2
  shift 2
  "$bin" sim "$@" --screenshot "$at=$out/$name-$suffix.png" >/dev/null
}
printf '0.5 down 540 1500\n1.0 move 540 1300\n' >"$work/drag.input"
printf '1.0 click HeroesButton\n' >"$work/roster.input"
printf '1.0 click SettingButton\n' >"$work/settings.input"
printf '0.5 down 540 1500\n11.6 up\n12.0 click ReviveButton\n' >"$work/revive.input"

shot health-level1 8 --level 1 --input "$work/drag.input" --seconds 9
shot health-level7 12 --level 7 --input "$work/drag.input" --seconds 13
shot roster 2.5 --scene HomeScene --input "$work/roster.input" --seconds 3
shot settings 2.5 --scene HomeScene --input "$work/settings.input" --seconds 3
# The rate-us box comes up on a save two levels in.
"$bin" prefs --save "$work/save" set isgameloadedfirst 1 >/dev/null
"$bin" prefs --save "$work/save" set gamelevel 2 >/dev/null
shot rate-us 2 --scene HomeScene --save "$work/save" --seconds 3
shot tutorial 10 --seconds 11
# Level 15, seed 7: the hero falls about 11 s in; the countdown runs out, or the revive is watched.
shot revive-ring 13.6 --level 15 --seed 7 --input "$root/tests/loop/level15-revive-declined.input" --seconds 14
shot advert-revive 14 --level 15 --seed 7 --input "$work/revive.input" --seconds 15
