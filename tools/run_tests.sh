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

# ctest runs every test in a process of its own; a test executable must also pass as one
# process, in any order. Each runs once with a fresh shuffle (the seed is in its output).
echo "== tests as one shuffled process per executable"
shuffle_failed=0
for exe in build/bin/*_test build/bin/*_tests; do
  [ -x "$exe" ] || continue
  log=$(mktemp)
  if ! "$exe" --gtest_shuffle >"$log" 2>&1; then
    grep -m1 'Randomizing tests' "$log" || true
    tail -n 40 "$log"
    echo "FAILED as one shuffled process: $exe"
    shuffle_failed=1
  fi
  rm -f "$log"
done
[ "$shuffle_failed" = 0 ]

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
