#!/usr/bin/env bash
# Sets up, builds and runs every test: the plain build, the sanitizer build (AddressSanitizer and
# UndefinedBehaviorSanitizer) and the smoke run of the programs in real windows under Xvfb, with
# warnings as errors; it also builds the suite as users and packagers do (a Release build and one
# with Debian's packaging flags), where warnings stay warnings.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
jobs=$(nproc)
export SDL_AUDIODRIVER=dummy

echo "== build"
cmake -S . -B build -DSUITE_WERROR=ON >/dev/null
cmake --build build -j"$jobs"
echo "== tests"
ctest --test-dir build --output-on-failure -j"$jobs"

echo "== sanitizer build"
cmake -S . -B build-sanitize -DSUITE_WERROR=ON -DSUITE_SANITIZE=ON -DSUITE_MAKE_DATA=OFF -DSUITE_BENCHMARKS=OFF \
  -DSUITE_DATA_DIR="$PWD/build/bin/" >/dev/null
cmake --build build-sanitize -j"$jobs"
echo "== sanitizer tests"
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build-sanitize --output-on-failure -j"$jobs"

echo "== release build"
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DSUITE_MAKE_DATA=OFF -DSUITE_BENCHMARKS=OFF >/dev/null
cmake --build build-release -j"$jobs"

echo "== build with Debian's packaging flags"
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  LDFLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  cmake -S . -B build-debian -DCMAKE_BUILD_TYPE=None -DSUITE_MAKE_DATA=OFF -DSUITE_BENCHMARKS=OFF >/dev/null
cmake --build build-debian -j"$jobs"

echo "== smoke run"
bash tests/smoke.sh build/bin build/smoke
