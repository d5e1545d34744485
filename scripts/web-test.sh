#!/usr/bin/env bash
# Plays the web player in headless Chromium (scripts/web-test.py): run bash scripts/web.sh
# first. Screenshots and the figures go to build/web/test/.
set -euo pipefail
cd "$(dirname "$0")/.."
site=build/web/site
[ -f "$site/index.html" ] || { echo "web-test: build the web player first: bash scripts/web.sh" >&2; exit 1; }
for p in chromium python3-websocket; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
      --no-install-recommends "$p"
  fi
done
# Debian's python, which has Debian's websocket module.
exec /usr/bin/python3 scripts/web-test.py "$site" build/web/test \
  --desktop build/web/host/bin/picpuzzle --seeds "${WEB_TEST_SEEDS:-1,2,3}" \
  --shots "${WEB_TEST_LANGS:-en,zh,ru,th}" "$@"
