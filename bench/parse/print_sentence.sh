#!/usr/bin/env bash
# PrettyPrint of one long sentence (cobolgen's "sentence" shape: pairs of
# WRITE ... AFTER ADVANCING and EVALUATE) at two sizes, measured with
# callgrind: the instructions of the whole print (printcheck, parse and
# print) and of the print's token check alone, and the ratio of the larger
# size's count to the smaller's. A cost linear in the sentence's length
# gives the ratio of the sizes (2 by default).
#
#   bench/parse/print_sentence.sh [build folder] [pairs] [more pairs]   (build, 1000, 2000)
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
small=${2:-1000}
large=${3:-2000}
gen=$build/bench/cobolgen
print=$build/tests/tools/printcheck
[ -x "$gen" ] || { echo "no cobolgen at $gen" >&2; exit 1; }
[ -x "$print" ] || { echo "no printcheck at $print" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "no valgrind" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The instructions callgrind counts for a print of the program, with the
# given callgrind options.
count() {
  local program=$1
  shift
  valgrind --tool=callgrind --callgrind-out-file="$work/out" "$@" "$print" -no-gen-src "$program" \
    "$work/print.cbl" >/dev/null 2>"$work/log" || { cat "$work/log" >&2; exit 1; }
  awk '/Collected :/ {print $NF}' "$work/log"
}
declare -A whole check
for n in "$small" "$large"; do
  "$gen" sentence "$n" >"$work/s$n.cbl"
  whole[$n]=$(count "$work/s$n.cbl")
  check[$n]=$(count "$work/s$n.cbl" '--toggle-collect=VogCheckPrintTokens*')
  printf '%6d pairs: whole print %14d instructions, token check %14d\n' "$n" "${whole[$n]}" "${check[$n]}"
done
printf 'ratio %d/%d pairs: whole print %.2f, token check %.2f\n' "$large" "$small" \
  "$(echo "${whole[$large]} / ${whole[$small]}" | bc -l)" "$(echo "${check[$large]} / ${check[$small]}" | bc -l)"
