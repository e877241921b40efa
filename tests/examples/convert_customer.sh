#!/bin/sh
# Usage: convert_customer.sh LAYSCAN TABULEX SOURCE_DIR
# Runs the README's road: Layscan describes examples/CUSTOMER.cbl, Tabulex
# converts examples/CUSTOMER.DAT through that descriptor, and what dbf_dump
# lists is compared with the values the COBOL program that wrote the file
# gave its records; then the same from a copybook of the record.
set -eu
layscan=$1
tabulex=$2
src=$3
if ! command -v dbf_dump >/dev/null 2>&1; then
  echo "SKIPPED: dbf_dump (libdbd-xbase-perl) is not installed"
  exit 77
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cp "$src/examples/CUSTOMER.DAT" "$out/"
"$layscan" -no-pp -out-file="$out/customer" "$src/examples/CUSTOMER.cbl"
"$tabulex" "$out/customer.fdd" -out-file="$out/customer.dbf"
dbf_dump "$out/customer.dbf" >"$out/listed.txt"
diff -u "$src/tests/examples/customer.expected" "$out/listed.txt"
# The same file described from a copybook of its record gives the same table.
"$layscan" -organization=seq -data-file-name=CUSTOMER.DAT -out-file="$out/custrec" "$src/examples/CUSTREC.cpy"
"$tabulex" "$out/custrec.fdd"
dbf_dump "$out/custrec.dbf" >"$out/listed-cpy.txt"
diff -u "$src/tests/examples/customer.expected" "$out/listed-cpy.txt"
