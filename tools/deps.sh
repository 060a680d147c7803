#!/usr/bin/env bash
# Installs the Debian packages a build needs. Sourced by ./test and ./play.
# As root, missing packages are installed with apt-get; as anyone else the exact
# command is printed and the script stops, because nothing should be installed by hand
# behind the scripts' back.
shindo7_ensure_packages() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "shindo7 needs these Debian packages. Install them with:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq || { echo "apt-get update failed" >&2; exit 1; }
  apt-get install -y -qq --no-install-recommends "${missing[@]}" || { echo "apt-get install failed" >&2; exit 1; }
}

# Like shindo7_ensure_packages, but for what a build can do without: false (with nothing
# installed) when a package is missing and cannot be installed, instead of stopping.
shindo7_try_packages() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  [ "$(id -u)" -eq 0 ] || return 1
  echo "Installing: ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq && apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# Packages for building and testing the game itself.
SHINDO7_BUILD_PACKAGES=(cmake ninja-build g++ pkg-config nlohmann-json3-dev libgtest-dev libgmock-dev
  libbenchmark-dev libstb-dev libglfw3-dev libgles-dev libegl-dev libopenal-dev libcurl4-openssl-dev)
# The game's font is committed (assets/fonts); fonts-ipaexfont-gothic and fonttools are needed
# only to make it again with tools/fonts/make_font_subset.py.
# Only for the desktop smoke test: a virtual display and Mesa's software renderer.
SHINDO7_TEST_PACKAGES=(xvfb xauth libgl1-mesa-dri clang-format)
# Only for bench/run: the story-game engine whose start to its first line the first frames are
# compared with (the bench says so and skips those figures when it cannot be installed).
SHINDO7_BENCH_PACKAGES=(onscripter)
# Only for the browser build and its end-to-end test: the compiler, a browser and node's npm.
SHINDO7_WEB_PACKAGES=(emscripten nodejs)
SHINDO7_WEB_TEST_PACKAGES=(chromium)
# Only for tools/balance, which plots the autoplay player's survival by day.
SHINDO7_BALANCE_PACKAGES=(python3-matplotlib)
