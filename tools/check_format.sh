#!/usr/bin/env bash
# Fails when a C++ file of src/, tests/ or bench/ differs from what clang-format makes of it
# with the repository's .clang-format; names each file and line.
#   tools/check_format.sh        check
#   tools/check_format.sh fix    format them in place
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -d '' files < <(find src tests bench \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)
if [ "${1:-}" = fix ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
clang-format --dry-run -Werror "${files[@]}"
