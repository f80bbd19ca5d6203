#!/usr/bin/env bash
# Builds the game and starts it. Any arguments go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")"
bash tools/bootstrap.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target leafrunner
exec ./build/leafrunner "$@"
