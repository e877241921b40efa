#!/bin/sh
# Runs one fuzz target for a few seconds on a fresh copy of its seeds.
# Usage: run_fuzz.sh <fuzz build folder> <target name> <tests/data folder>
# A crash, a leak, a hang or a sanitizer finding fails the run; the input
# that caused it is kept in <fuzz build folder>/findings/.
set -eu
bin="$(cd "$1" && pwd)"; name="$2"; data="$3"
seconds="${ORDOMAT_FUZZ_SECONDS:-4}"
work="$bin/run/$name"
rm -rf "$work"
mkdir -p "$work/corpus" "$bin/findings"
"$bin/fuzz_seeds" "$work/seeds" "$data"
case "$name" in
  descriptor) cp "$work/seeds/descriptor/"* "$work/corpus/" ;;
  print|parse) cp "$work/seeds/cobol/"* "$work/corpus/" ;;
  *) cp "$work/seeds/reader/"* "$work/corpus/" ;;
esac
cd "$work"
# The targets' scratch files go below the run's folder (they remove them at
# exit; a crashed run leaves them where the next run clears them).
export TMPDIR="$work"
exec "$bin/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
  -print_final_stats=1 -artifact_prefix="$bin/findings/$name-" "$work/corpus"
