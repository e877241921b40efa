#!/bin/sh
# Usage: convert_customer.sh TABULEX SOURCE_DIR
# Converts examples/CUSTOMER.DAT and compares what dbf_dump lists with the
# values the COBOL program that wrote the file gave its records.
set -eu
tabulex=$1
src=$2
if ! command -v dbf_dump >/dev/null 2>&1; then
  echo "SKIPPED: dbf_dump (libdbd-xbase-perl) is not installed"
  exit 77
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$tabulex" "$src/examples/customer-file.fdd" -out-file="$out/customer.dbf"
dbf_dump "$out/customer.dbf" >"$out/listed.txt"
diff -u "$src/tests/examples/customer.expected" "$out/listed.txt"
