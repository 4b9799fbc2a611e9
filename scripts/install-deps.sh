#!/usr/bin/env bash
# Installs the Debian 12 packages the game builds and tests with, only those that are missing.
# Usage: scripts/install-deps.sh [--play] [--fuzz]
#   --play  also what the window needs under Xvfb
#   --fuzz  also clang 14 and its runtime libraries, for the fuzz targets (make fuzz; docs/fuzzing.md)
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev fonts-dejavu-core
  libbox2d-dev libsqlite3-dev nlohmann-json3-dev libcli11-dev libfmt-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcurl4-openssl-dev
  xvfb xdotool  # the record-and-replay test plays a real window (docs/input-script.md#the-window-test)
)
for option in "$@"; do
  case "$option" in
    --play) packages+=(xauth) ;;
    # libFuzzer and the sanitizer runtimes are in libclang-rt-14-dev, which clang-14 only recommends.
    --fuzz) packages+=(clang-14 libclang-rt-14-dev) ;;
    *) echo "install-deps: unknown option $option" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
sudo=""
if [[ $(id -u) -ne 0 ]]; then
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
