#!/usr/bin/env bash
# Builds everything and runs every test. LR_SANITIZE=1 uses an address and
# undefined-behaviour sanitizer build in build-sanitize/.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/bootstrap.sh
dir=build
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${LR_SANITIZE:-0}" = "1" ]; then
  dir=build-sanitize
  flags=(-DCMAKE_BUILD_TYPE=Debug -DLR_SANITIZE=ON -DLR_BUILD_BENCH=OFF)
fi
cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$dir"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
