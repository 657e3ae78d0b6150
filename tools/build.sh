#!/usr/bin/env bash
# Installs the Debian packages the build needs (when missing) and builds both host releases
# (JOBS=N compiles N files at once; default: one per core).
set -euo pipefail
cd "$(dirname "$0")/.."
packages="cmake g++ make pkg-config clang-format googletest libgtest-dev libgmock-dev libbenchmark-dev
          nlohmann-json3-dev libpugixml-dev libzip-dev libmuparser-dev python3 clang libclang-rt-dev
          libcurl4-openssl-dev python3-openpyxl"
missing=$(for p in $packages; do dpkg -s "$p" >/dev/null 2>&1 || echo "$p"; done)
if [ -n "$missing" ]; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $missing
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"${JOBS:-$(nproc)}"
