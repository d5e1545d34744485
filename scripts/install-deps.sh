#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing picpuzzle need.
# Safe to run again: packages already present are left alone.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build pkg-config clang-format
  # the phone build's toolchain (scripts/test.sh --clang) and scripts/tidy.sh
  clang libc++-dev libc++abi-dev libclang-rt-14-dev clang-tidy
  # LLVM's linker, which the test command links with (it is several times faster)
  lld
  # libraries
  nlohmann-json3-dev libfmt-dev libssl-dev libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev libsndfile1-dev libpng-dev libfreetype-dev
  libfontconfig-dev libzip-dev libcli11-dev
  # line breaking: the Unicode rules (libunibreak) and Thai words by dictionary (libthai)
  libunibreak-dev libthai-dev
  # zip and unzip: building and checking the packaged stand-in of a phone build in tests
  zip unzip
  # the manual page written from the player's --help, and the validators of the menu entry
  # and the AppStream metadata the tests run
  help2man desktop-file-utils appstream
  # fonts the game's texts and pictures are drawn with
  fonts-noto-core fonts-noto-cjk fonts-noto-color-emoji
  # a display for screenshots and windowed runs on machines without one
  xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "picpuzzle needs these Debian packages, which are not installed: ${missing[*]}" >&2
  echo "Run this script as root (or: sudo apt-get install ${missing[*]})." >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# Another install (a second build or checkout on this machine) may hold the package lock.
apt-get -o DPkg::Lock::Timeout=600 update -qq
apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
