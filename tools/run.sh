#!/usr/bin/env bash
# Sets up, builds and runs one program on the default data set:  bash tools/run.sh pairs
set -euo pipefail
name=${1:?usage: tools/run.sh PROGRAM [ARGS...]}
shift
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build -DSUITE_BENCHMARKS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target "$name" data
exec build/bin/"$name" "$@"
