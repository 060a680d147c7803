#!/usr/bin/env bash
# Builds the save loader's libFuzzer target with clang and runs it over the real save files
# (default 60 s). `./test fuzz [SECONDS]` runs it.
#   tests/fuzz/fuzz.sh [SECONDS]
# Needs clang with libFuzzer (Debian: clang-14 libclang-rt-14-dev). Findings land in build/fuzz-save.
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/deps.sh
shindo7_ensure_packages clang-14 libclang-rt-14-dev nlohmann-json3-dev
out=build/fuzz-save
mkdir -p "$out/obj" "$out/corpus"
cp tests/fixtures/saves/good/*.es3 "$out/corpus/"
for f in tests/fixtures/saves/damaged/*.txt; do cp "$f" "$out/corpus/$(basename "$f")"; done
flags=(-std=c++20 -O1 -g -fsanitize=fuzzer-no-link,address,undefined -DSHINDO7_FUZZING
       "-DSHINDO7_DEFAULT_ASSETS_DIR=\"$PWD/assets\"" "-DSHINDO7_TEST_FIXTURES=\"$PWD/tests/fixtures\"" -Isrc)
# The whole game library, as the test build has it: everything under src/ but the entry points and
# the backends (window, GL, sound devices, browser).
sources=$(find src -name '*.cpp' -not -path 'src/main/*' -not -path 'src/platform/backends/*' | sort)
rm -f "$out"/obj/*.o
printf '%s\n' $sources | xargs -P "$(nproc)" -I{} sh -c \
  'out=$1; src=$2; shift 2; clang++-14 "$@" -c "$src" -o "$out/obj/$(echo "$src" | tr / _).o"' sh "$out" {} "${flags[@]}"
clang++-14 "${flags[@]}" -fsanitize=fuzzer tests/fuzz/SaveLoaderFuzz.cpp "$out"/obj/*.o -o "$out/save_fuzz"
cd "$out"
./save_fuzz -max_total_time="${1:-60}" -max_len=65536 corpus
