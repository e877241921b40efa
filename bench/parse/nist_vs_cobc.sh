#!/usr/bin/env bash
# Parse time of the NIST NC programs that GnuCOBOL accepts, side by side with
# `cobc -fsyntax-only` on the same files (one cobc run for them all), in one
# run, in CPU seconds.
#
#   bench/parse/nist_vs_cobc.sh [build folder] [rounds]   (build, 3)
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
rounds=${2:-3}
nist=${ORDOMAT_CORPUS:-$here/../shared/corpus}/nist
list=$here/tests/data/parse/nist_accepted.txt
bench=$build/tests/tools/parsebench
[ -d "$nist" ] || { echo "no NIST corpus at $nist" >&2; exit 1; }
[ -x "$bench" ] || { echo "no parsebench at $bench" >&2; exit 1; }
command -v cobc >/dev/null || { echo "no cobc" >&2; exit 1; }
cd "$nist"
plain=$(awk '$1 ~ /^NC\// && $3 != "osvs" {print $1}' "$list")
osvs=$(awk '$1 ~ /^NC\// && $3 == "osvs" {print $1}' "$list")
opts="-lang=ansi85 -irrev-inline -copylib-dir=copy,copyalt -copylib-sfx="
# CPU time (user + system) of a command, so that a loaded machine does not
# blur the comparison.
cpu() {
  local TIMEFORMAT='%U %S' t
  t=$( { time "$@" >/dev/null 2>&1; } 2>&1 ) || true
  echo "$t" | awk '{print $1 + $2}'
}
ours() {
  # shellcheck disable=SC2086
  "$bench" $opts $plain
  # shellcheck disable=SC2086
  if [ -n "$osvs" ]; then "$bench" $opts -lang2=osvs $osvs; fi
}
best_ours=999999 best_cobc=999999
for r in $(seq "$rounds"); do
  o=$(cpu ours)
  # shellcheck disable=SC2086
  c=$(cpu cobc -fsyntax-only -std=cobol85 -w -I copy $plain $osvs)
  best_ours=$(echo "if ($o < $best_ours) $o else $best_ours" | bc)
  best_cobc=$(echo "if ($c < $best_cobc) $c else $best_cobc" | bc)
  printf 'round %d: parse %.3f s, cobc %.3f s (CPU), ratio %.3f\n' "$r" "$o" "$c" "$(echo "$o / $c" | bc -l)"
done
printf 'best: parse %.3f s, cobc %.3f s (CPU), ratio %.3f (%d files)\n' "$best_ours" "$best_cobc" \
  "$(echo "$best_ours / $best_cobc" | bc -l)" "$(echo $plain $osvs | wc -w)"
