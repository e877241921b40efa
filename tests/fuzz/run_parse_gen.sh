#!/bin/sh
# Runs the parser's generator fuzz target for a few seconds, from seed 1 or
# ORDOMAT_FUZZ_SEED (the suite sees the same programs at every run; a
# longer run by hand goes further), then the programs of the seeds listed
# in parse_gen_seeds.txt, which found faults before. A finding fails the
# run; its program is kept in <fuzz build folder>/findings/.
# Usage: run_parse_gen.sh <parse_gen program> <fuzz build folder>
set -eu
prog="$1"; bin="$2"
seconds="${ORDOMAT_FUZZ_SECONDS:-4}"
seed="${ORDOMAT_FUZZ_SEED:-1}"
seeds="$(dirname "$0")/parse_gen_seeds.txt"
work="$bin/run/parse_gen"
rm -rf "$work"
mkdir -p "$work" "$bin/findings"
run() {
  "$prog" -seconds="$seconds" -seed="$seed" -work="$work" || return 1
  grep -v '^#' "$seeds" | while read -r s errors; do
    [ -n "$s" ] || continue
    "$prog" -count=1 -seed="$s" -errors="$errors" -work="$work" || exit 1
  done
}
if run; then
  exit 0
fi
s=$(cat "$work/current.seed" 2>/dev/null || echo unknown)
cp "$work"/current.cbl "$bin/findings/parse_gen-$s.cbl" 2>/dev/null || true
cp "$work"/leak-*.cbl "$work"/hang-*.cbl "$bin/findings/" 2>/dev/null || true
echo "parse_gen: finding at seed $s, program kept in $bin/findings/parse_gen-$s.cbl"
exit 1
