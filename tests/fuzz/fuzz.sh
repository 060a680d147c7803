#!/usr/bin/env bash
# Builds the libFuzzer targets over the game library with clang and runs each for a while (default
# 60 s): the save loader over the real save files, and the layouts, the master tables, the
# runner's scripts, the review-address check and the scenario checker (tests/fuzz/ParserFuzz.cpp)
# over the real layouts, tables, scripts, addresses and scenario sheets. `./test fuzz [SECONDS]` runs them.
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
targets=(layout tables script review checker)
for i in "${!targets[@]}"; do
  clang++-14 "${flags[@]}" -fsanitize=fuzzer -DSHINDO7_FUZZ_TARGET=$((i + 1)) tests/fuzz/ParserFuzz.cpp "$out"/obj/*.o \
    -o "$out/${targets[$i]}_fuzz"
  mkdir -p "$out/corpus-${targets[$i]}"
done
cp assets/prefab/*.json assets/prefab/*/*.json assets/scenes/*.json "$out/corpus-layout/" 2>/dev/null || true
cp assets/data/*.json "$out/corpus-tables/"
cp tests/fixtures/elevator/*.txt "$out/corpus-script/"
printf 'https://%s/store/apps/details?id=x\n' store.shindo7.example > "$out/corpus-review/seed"
find assets/scenario -name '*.txt' | head -n 40 | while read -r f; do cp "$f" "$out/corpus-checker/$(echo "$f" | tr / _)"; done
cd "$out"
./save_fuzz -max_total_time="${1:-60}" -max_len=65536 corpus
./layout_fuzz -max_total_time="${1:-60}" -max_len=65536 -timeout=20 corpus-layout
./tables_fuzz -max_total_time="${1:-60}" -max_len=65536 corpus-tables
./script_fuzz -max_total_time="${1:-60}" -max_len=4096 -timeout=20 corpus-script
./review_fuzz -max_total_time="${1:-60}" -max_len=512 corpus-review
./checker_fuzz -max_total_time="${1:-60}" -max_len=16384 corpus-checker
