#!/usr/bin/env bash
# Builds the game's Debian package from this checkout (Release, no sanitizers, no tests) in
# build/package and checks it: the files it installs, lintian (no error), the menu entry
# (desktop-file-validate) and the AppStream metadata (appstreamcli validate), with nothing to
# report.
#   --install-check   then installs the package on this machine (apt-get install ./...deb),
#                     starts `picpuzzle` from the menu entry's command line under Xvfb with a
#                     home of its own and keeps what the window shows
#                     (build/package/main-menu.png), removes the package (apt-get remove) and
#                     checks that none of its files is left while the player's data folder in
#                     that home stays. Needs root.
# JOBS=N builds N at a time (default: every processor).
set -euo pipefail
cd "$(dirname "$0")/.."

install_check=0
case "${1:-}" in
  "") ;;
  --install-check) install_check=1 ;;
  *)
    echo "usage: scripts/package.sh [--install-check]" >&2
    exit 2
    ;;
esac

bash scripts/install-deps.sh
# The package checkers, beyond what building needs.
tools=(dpkg-dev file lintian desktop-file-utils appstream)
missing=()
for p in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "scripts/package.sh needs: ${missing[*]} (sudo apt-get install ${missing[*]})" >&2
    exit 1
  fi
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
    --no-install-recommends "${missing[@]}"
fi

build=build/package
jobs=${JOBS:-$(nproc)}
# Debian's hardening flags, as a Debian build of the package would have them; the programs
# go to /usr/games, where Debian keeps games.
flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPICPUZZLE_SANITIZE=OFF \
  -DPICPUZZLE_TESTS=OFF -DPICPUZZLE_BENCH=OFF -DPICPUZZLE_FUZZ=OFF -DPICPUZZLE_TSAN=OFF \
  -DCMAKE_C_FLAGS="$(flags CPPFLAGS) $(flags CFLAGS)" \
  -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" \
  -DCMAKE_INSTALL_BINDIR=games
cmake --build "$build" -j "$jobs"
rm -f "$build"/picpuzzle_*.deb
(cd "$build" && cpack -G DEB)
deb=$(ls "$build"/picpuzzle_*.deb)
echo "== $deb"
dpkg-deb --info "$deb"
dpkg-deb --contents "$deb"

echo "== lintian"
lintian --fail-on error --display-info "$deb"

echo "== desktop-file-validate, appstreamcli validate"
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb --extract "$deb" "$unpacked"
desktop-file-validate "$unpacked"/usr/share/applications/picpuzzle.desktop
appstreamcli validate --no-net --pedantic "$unpacked"/usr/share/metainfo/*.metainfo.xml

[ "$install_check" = 1 ] || exit 0

echo "== apt-get install $deb"
if [ "$(id -u)" -ne 0 ]; then
  echo "--install-check installs the package: run it as root" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get -o DPkg::Lock::Timeout=600 install -y -qq "./$deb"
files=$(mktemp)
dpkg-query -L picpuzzle >"$files"

# The menu's command line, run as a player would, with a home of its own.
home=$(mktemp -d)
command=$(sed -n 's/^Exec=//p' /usr/share/applications/picpuzzle.desktop)
shot="$PWD/$build/main-menu.png"
rm -f "$shot"
# A player's session has /usr/games on its PATH; root's shell does not.
(cd "$home" && PATH="$PATH:/usr/games" HOME="$home" XDG_DATA_HOME='' xvfb-run -a -s "-screen 0 1280x1024x24" \
  $command --frames 120 --screenshot "$shot")
[ -s "$shot" ] || { echo "the installed game showed no window" >&2; exit 1; }
[ -d "$home/.local/share/picpuzzle" ] || { echo "the game kept no data folder" >&2; exit 1; }
echo "the installed game's window: $shot"

echo "== apt-get remove picpuzzle"
apt-get -o DPkg::Lock::Timeout=600 remove -y -qq picpuzzle
left=0
while read -r path; do
  # Folders shared with other packages (/usr/share/icons/...) stay; the package's own go.
  if [ -e "$path" ] && ! [ -d "$path" ]; then
    echo "left behind: $path" >&2
    left=1
  fi
done <"$files"
for folder in /usr/share/picpuzzle /usr/share/doc/picpuzzle; do
  [ -e "$folder" ] && { echo "left behind: $folder" >&2; left=1; }
done
[ -d "$home/.local/share/picpuzzle" ] || { echo "the player's data folder went too" >&2; exit 1; }
rm -rf "$files" "$home"
[ "$left" = 0 ] || exit 1
echo "removed: no file of the package is left; the player's data folder in the home stayed"
