#!/usr/bin/env bash
# Sets up, builds and runs every test: the plain build, the sanitizer build (AddressSanitizer and
# UndefinedBehaviorSanitizer) and the smoke run of the programs in real windows under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
jobs=$(nproc)
export SDL_AUDIODRIVER=dummy

echo "== build"
cmake -S . -B build >/dev/null
cmake --build build -j"$jobs"
echo "== tests"
ctest --test-dir build --output-on-failure -j"$jobs"

echo "== sanitizer build"
cmake -S . -B build-sanitize -DSUITE_SANITIZE=ON -DSUITE_MAKE_DATA=OFF -DSUITE_BENCHMARKS=OFF \
  -DSUITE_DATA_DIR="$PWD/build/bin/" >/dev/null
cmake --build build-sanitize -j"$jobs"
echo "== sanitizer tests"
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build-sanitize --output-on-failure -j"$jobs"

echo "== smoke run"
bash tests/smoke.sh build/bin build/smoke
