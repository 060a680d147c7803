#!/usr/bin/env bash
# The browser end-to-end test (ctest web.e2e): builds the browser game, serves it on 127.0.0.1
# and drives it with playwright-core in Debian's Chromium (tests/web/e2e.mjs). It is skipped,
# saying why, only when emscripten or Chromium is missing and cannot be installed here.
#   tests/web/run.sh SHINDO7_BINARY
BIN="$1"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$ROOT"
. tools/deps.sh
if ! shindo7_try_packages "${SHINDO7_WEB_PACKAGES[@]}" "${SHINDO7_WEB_TEST_PACKAGES[@]}"; then
  echo "SKIP: the browser test needs the Debian packages ${SHINDO7_WEB_PACKAGES[*]} ${SHINDO7_WEB_TEST_PACKAGES[*]}," \
       "which are missing and cannot be installed here (run ./test as root, or install them)"
  exit 77
fi
start=$(date +%s)
tools/web/build.sh > build/web-build.log 2>&1 || { tail -30 build/web-build.log; echo "FAIL: the browser build failed"; exit 1; }
built=$(date +%s)
echo "browser build: $((built - start)) s"
sed -n '/game.wasm/p;/total/p' build/web-build.log
# playwright-core from the lock file, into tests/web/node_modules.
if [ ! -f tests/web/node_modules/.package-lock.json ] || ! cmp -s tests/web/package-lock.json tests/web/node_modules/.package-lock.json.src; then
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error) || { echo "FAIL: npm ci in tests/web failed"; exit 1; }
  cp tests/web/package-lock.json tests/web/node_modules/.package-lock.json.src
fi
# Screenshots and the server's log stay in the build folder for a look afterwards.
OUT="$ROOT/build/web-e2e"
rm -rf "$OUT"
mkdir -p "$OUT"
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
# Does this build have the scene a player starts in? The runner names the scenes it has.
first=0
if "$BIN" --headless --scene title --frames 0 >/dev/null 2>&1; then first=1; fi
python3 tools/web/serve.py build/web/site 0 > "$OUT/serve.log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; wait $server 2>/dev/null' EXIT
for _ in $(seq 50); do grep -q http "$OUT/serve.log" && break; sleep 0.1; done
url=$(grep -o 'http://[^ ]*' "$OUT/serve.log")
[ -n "$url" ] || { cat "$OUT/serve.log"; echo "FAIL: the server did not start"; exit 1; }
node tests/web/e2e.mjs "$url" "$first" "$OUT" || { echo "FAIL: the browser test failed (screenshots in $OUT)"; exit 1; }
echo "browser test: $(($(date +%s) - built)) s; screenshots in $OUT"
