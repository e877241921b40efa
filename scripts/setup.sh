#!/usr/bin/env bash
# Installs what the build and the tests need on a Debian 12 machine.
# Idempotent: when everything is there it prints nothing and changes nothing.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ make
  libgtest-dev libgmock-dev
  byacc bison
  gnucobol3
  python3 python3-dbfread python3-dbf
  libxbase64-bin libdbd-xbase-perl
  clang libclang-rt-14-dev
  strace
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  echo "setup: installing ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
