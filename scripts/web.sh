#!/usr/bin/env bash
# The web player: `bash scripts/web.sh` builds it into build/web/site (plain files any static
# web server can host); `bash scripts/web.sh serve [PORT]` serves that folder on 127.0.0.1.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
export WEB_DIR=$root/build/web JOBS=${JOBS:-4}

packages=(emscripten binaryen node-acorn nodejs chromium fonttools python3 dpkg-dev ninja-build
  cmake pkg-config autoconf automake libtool gperf gettext autopoint libthai-data python3-websocket debian-archive-keyring)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "The web build needs these Debian packages: ${missing[*]} (run as root to install)." >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get -o DPkg::Lock::Timeout=600 update -qq
  apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
fi
# Emscripten's optimizer finds Debian's acorn there. Configure checks run test programs under
# node, whose fetch() this emscripten's loader mistakes for a browser's.
export NODE_PATH=/usr/share/nodejs NODE_OPTIONS=--no-experimental-fetch

host=$WEB_DIR/host
wasm=$WEB_DIR/wasm
site=$WEB_DIR/site
sysroot=$WEB_DIR/sysroot

# The desktop build beside it makes the content (pictures, sounds, scenes, levels, bundles)
# and runs the table compiler for the web build.
build_host() {
  cmake -S . -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPICPUZZLE_TESTS=OFF \
    -DPICPUZZLE_BENCH=OFF >/dev/null
  cmake --build "$host" -j"$JOBS" --target picpuzzle tablegen breakdump
}

# Optimised for size: every byte of the program is downloaded before the menu shows.
build_wasm() {
  EM_PKG_CONFIG_PATH=$sysroot/lib/pkgconfig \
    CXXFLAGS="-isystem $sysroot/include" CFLAGS="-isystem $sysroot/include" \
    emcmake cmake -S . -B "$wasm" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DPICPUZZLE_HOST_TOOLS="$host/bin" -DCMAKE_PREFIX_PATH="$sysroot" \
    -DCMAKE_FIND_ROOT_PATH="$sysroot" -DOPENSSL_ROOT_DIR="$sysroot" -DOPENSSL_USE_STATIC_LIBS=ON \
    -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node >/dev/null
  cmake --build "$wasm" -j"$JOBS" --target picpuzzle breakdump
}

# The page, the program, the first screen's package and the bundles, as plain files; each
# compressible one has a .gz beside it for servers that send those.
assemble_site() {
  local resources=$host/assets/resources stage=$WEB_DIR/stage
  rm -rf "$site" "$stage"
  mkdir -p "$site/streaming" "$stage/fontconfig"
  cp src/app/web/index.html src/app/web/page.js "$wasm/bin/picpuzzle.js" "$wasm/bin/picpuzzle.wasm" \
    "$site/"
  cp -r "$host/assets/streaming/AssetBundles" "$site/streaming/"
  # Fonts cut down to the characters of the game's texts.
  python3 scripts/web-fonts.py "$stage/fonts" assets/language.tsv "$resources" src
  cp src/app/web/fonts/fonts.conf "$stage/fontconfig/"
  mkdir -p "$stage/libthai"
  cp /usr/share/libthai/thbrk.tri "$stage/libthai/"
  # The first screen's package: the fonts and the store but for the folders the first screen
  # never shows (the category mode's pictures, the effects heard in play), which come in a
  # later package the page fetches once the game runs.
  local later_folders=("找分类" "测试版音乐") later=() folder
  cp -r "$resources" "$stage/resources"
  for folder in "${later_folders[@]}"; do
    [ -d "$stage/resources/$folder" ] || { echo "web.sh: no folder $folder in the store" >&2; exit 1; }
    mv "$stage/resources/$folder" "$stage/later-$folder"
    later+=("$stage/later-$folder@/assets/resources/$folder")
  done
  (cd "$WEB_DIR" && python3 /usr/share/emscripten/tools/file_packager.py "$site/content.data" \
    --preload "$stage/resources@/assets/resources" "$stage/fonts@/fonts" \
    "$stage/fontconfig@/fontconfig" "$stage/libthai@/libthai" --js-output="$site/content.js" \
    --no-node >/dev/null &&
    python3 /usr/share/emscripten/tools/file_packager.py "$site/later.data" --preload "${later[@]}" \
      --js-output="$site/later.js" --no-node >/dev/null)
  # The web test's baseline: a plain SDL page that draws one frame.
  mkdir -p "$site/baseline"
  emcc -O2 bench/web/sdl_one_frame.c -isystem "$sysroot/include/SDL2" -L"$sysroot/lib" -lSDL2 \
    -sENVIRONMENT=web -o "$site/baseline/sdl_one_frame.js"
  cp bench/web/index.html "$site/baseline/"
  find "$site" -type f \( -name '*.html' -o -name '*.js' -o -name '*.wasm' -o -name '*.data' \
    -o -path '*/AssetBundles/*' \) -print0 | xargs -0 gzip -9 -k -f
}

# Serves the site on 127.0.0.1, sending a file's .gz to browsers that take gzip.
serve() {
  [ -f "$site/index.html" ] || { echo "web.sh: nothing built yet: run bash scripts/web.sh" >&2; exit 1; }
  exec python3 scripts/web-serve.py "$site" "${1:-8028}"
}

case ${1:-build} in
  build)
    bash scripts/web-libs.sh
    build_host
    build_wasm
    assemble_site
    echo "The web player is in ${site#"$root"/}; serve it with: bash scripts/web.sh serve"
    ;;
  libs) bash scripts/web-libs.sh ;;
  serve) serve "${2:-}" ;;
  *) echo "usage: web.sh [build|serve [PORT]|libs]" >&2; exit 2 ;;
esac
