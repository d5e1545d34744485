#!/usr/bin/env bash
# Plays the web player in headless Chromium (scripts/web-test.py): run bash scripts/web.sh
# first. Screenshots and the figures go to build/web/test/.
set -euo pipefail
cd "$(dirname "$0")/.."
site=build/web/site
[ -f "$site/index.html" ] || { echo "web-test: build the web player first: bash scripts/web.sh" >&2; exit 1; }
for p in chromium python3-websocket nodejs libthai-data; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
      --no-install-recommends "$p"
  fi
done
# The browser's build of the text layout wraps every text of the language sheet where the
# desktop's does, though it links newer line-breaking libraries.
mkdir -p build/web/test
build/web/host/bin/breakdump assets/language.tsv >build/web/test/breaks-desktop.txt
NODE_OPTIONS=--no-experimental-fetch node build/web/wasm/bin/breakdump.js assets/language.tsv \
  /usr/share/libthai >build/web/test/breaks-web.txt
if ! diff build/web/test/breaks-desktop.txt build/web/test/breaks-web.txt; then
  echo "web-test: FAILED: the web build wraps texts elsewhere than the desktop (lines above)" >&2
  exit 1
fi
echo "web-test: line breaks of $(wc -l <build/web/test/breaks-web.txt) texts equal on both builds"
# Debian's python, which has Debian's websocket module.
exec /usr/bin/python3 scripts/web-test.py "$site" build/web/test \
  --desktop build/web/host/bin/picpuzzle --seeds "${WEB_TEST_SEEDS:-1,2,3}" \
  --shots "${WEB_TEST_LANGS:-en,zh,ru,th}" "$@"
