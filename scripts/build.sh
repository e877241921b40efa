#!/usr/bin/env bash
# Configures one tree and builds the two programs, Layscan and Tabulex, and
# nothing of the tests (scripts/test.sh builds those). Usage:
# [JOBS=N] scripts/build.sh [plain|asan]
# JOBS is how many compilers run at once: the machine's processors unless
# given (fewer on a machine that others share).
set -euo pipefail
cd "$(dirname "$0")/.."
kind="${1:-plain}"
jobs="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
case "$jobs" in
  ''|*[!0-9]*|0*) echo "$0: JOBS must be a whole number of 1 or more, not '$jobs'" >&2; exit 2 ;;
esac
case "$kind" in
  # No full debug information and no optimisation in the sanitizer tree:
  # both cost far more compile time than they save in test time.
  plain) dir=build;      flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG") ;;
  asan)  dir=build-asan; flags=(-DCMAKE_BUILD_TYPE=Debug -DORDOMAT_SANITIZE=ON -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g1") ;;
  *) echo "usage: [JOBS=N] $0 [plain|asan]" >&2; exit 2 ;;
esac
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
fi
cmake --build "$dir" -j "$jobs" --target Layscan Tabulex
