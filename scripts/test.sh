#!/usr/bin/env bash
# Builds the plain tree and the sanitizer tree and runs every test in both.
# Any failing test, or any sanitizer finding, fails the run. JOBS=N runs N
# compilers and N tests at once (the machine's processors unless given).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
case "$jobs" in
  ''|*[!0-9]*|0*) echo "$0: JOBS must be a whole number of 1 or more, not '$jobs'" >&2; exit 2 ;;
esac
export JOBS="$jobs"
bash scripts/setup.sh
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
status=0
for kind in plain asan; do
  dir=build; [ "$kind" = asan ] && dir=build-asan
  echo "== $kind tree"
  bash scripts/build.sh "$kind"
  cmake --build "$dir" -j "$jobs"
  # Open to other users whatever the umask: some tests act as another user there.
  rm -rf "$dir/test-tmp" && mkdir -p -m 755 "$dir/test-tmp"
  if ! ctest --test-dir "$dir" -j "$jobs" --output-on-failure; then
    status=1
  fi
done
exit $status
