#!/usr/bin/env bash
# Builds the browser game with Debian's emscripten into build/web/site: game.js, game.wasm,
# game.data (the assets), our page, manifest, service worker and icons. Prints the sizes.
#   tools/web/build.sh            optimised for size (-Oz, link-time optimisation)
#   SHINDO7_WEB_DEBUG=1 tools/web/build.sh   unoptimised, quicker to link
#   SHINDO7_WEB_BUILD_DIR=DIR                 build somewhere else than build/web
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/deps.sh
shindo7_ensure_packages "${SHINDO7_WEB_PACKAGES[@]}"
# Debian's packaging of emscripten finds its JavaScript optimiser's modules only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs
# ccache does not know emscripten's compiler driver, but emscripten can put it in front of the
# clang it runs.
unset CMAKE_CXX_COMPILER_LAUNCHER
if command -v ccache >/dev/null; then export EM_COMPILER_WRAPPER=ccache; fi
build="${SHINDO7_WEB_BUILD_DIR:-build/web}"
if [ "${SHINDO7_WEB_DEBUG:-0}" = 1 ]; then
  flags=(-DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1")
else
  flags=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-Oz -flto -DNDEBUG"
         "-DCMAKE_EXE_LINKER_FLAGS_RELEASE=-Oz -flto")
fi
emcmake cmake -S . -B "$build" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target shindo7_web
site="$build/site"
# The service worker's copy is named after the build, so a new build replaces the old copy.
stamp=$(cat "$site"/game.js "$site"/game.wasm "$site"/game.data "$site"/index.html \
  $(find "$site/assets" -type f | sort) | sha256sum | cut -c1-16)
sed "s/@SHINDO7_BUILD@/$stamp/" web/sw.js > "$site/sw.js"
python3 tools/web/sizes.py "$site"
