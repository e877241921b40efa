#!/usr/bin/env bash
# Configures one tree and builds the two programs, Layscan and Tabulex, and
# nothing of the tests (scripts/test.sh builds those). Usage:
# scripts/build.sh [plain|asan]
set -euo pipefail
cd "$(dirname "$0")/.."
kind="${1:-plain}"
jobs="$(nproc 2>/dev/null || echo 2)"
case "$kind" in
  # No full debug information and no optimisation in the sanitizer tree:
  # both cost far more compile time than they save in test time.
  plain) dir=build;      flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG") ;;
  asan)  dir=build-asan; flags=(-DCMAKE_BUILD_TYPE=Debug -DORDOMAT_SANITIZE=ON -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g1") ;;
  *) echo "usage: $0 [plain|asan]" >&2; exit 2 ;;
esac
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
fi
cmake --build "$dir" -j "$jobs" --target Layscan Tabulex
