#!/usr/bin/env bash
# Builds the scenario parser's libFuzzer target and runs it for a while (default 60 s).
#   tests/vn/fuzz.sh [SECONDS]
# Needs clang with libFuzzer (Debian: clang-14 libclang-rt-14-dev). Findings land in build/fuzz-vn.
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/deps.sh
shindo7_ensure_packages clang-14 libclang-rt-14-dev
out=build/fuzz-vn
mkdir -p "$out/corpus"
cp tests/fixtures/vn/*.txt assets/scenario/system/*.txt "$out/corpus/"
clang++-14 -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -DSHINDO7_FUZZING \
  -DSHINDO7_DEFAULT_ASSETS_DIR="\"$PWD/assets\"" -Isrc \
  src/platform/vn/*.cpp src/platform/engine/*.cpp tests/vn/VnParserFuzz.cpp -o "$out/vn_fuzz"
cd "$out"
./vn_fuzz -max_total_time="${1:-60}" -max_len=8192 corpus
