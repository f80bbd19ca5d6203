#!/usr/bin/env bash
# Builds the libFuzzer harnesses (clang, in build-fuzz/) and runs each for a bounded time.
#
#   tools/fuzz.sh [SECONDS] [HARNESS...]     default: 25 s each, every harness, one after another
#   LR_FUZZ_PARALLEL=1 tools/fuzz.sh 600     every harness at once (a long run)
#   LR_FUZZ_DIR=DIR                          build and work in DIR instead of build-fuzz/
#
# Harnesses: scene controller language replay preferences tiled. Seeds come fresh from content/ on
# every run; what a harness learns stays in build-fuzz/corpus/<harness>/ for the next run.
# Inputs that crash land in build-fuzz/findings/<harness>/ (emptied at the start of each run);
# replay one with ./build-fuzz/fuzz_<harness> FILE. Exits non-zero when anything was found.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/bootstrap.sh

seconds=${1:-25}
shift || true
harnesses=("$@")
[ ${#harnesses[@]} -eq 0 ] && harnesses=(scene controller language replay preferences tiled)

dir=${LR_FUZZ_DIR:-build-fuzz}
CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DLR_FUZZ=ON -DLR_BUILD_TESTS=OFF -DLR_BUILD_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$dir" --target fuzzers

seed() {
  local name=$1 out="$dir/seeds/$1"
  rm -rf "$out" && mkdir -p "$out"
  case $name in
    scene)
      cp content/scenes/*.json "$out/" && rm -f "$out/index.json"
      # Templates too: every resource file that describes objects.
      python3 - "$out" <<'PY'
import json, pathlib, shutil, sys
for p in pathlib.Path("content/resources").rglob("*.json"):
    if p.name.endswith((".sprite.json", ".controller.json", ".clip.json")): continue
    try: j = json.loads(p.read_text())
    except ValueError: continue
    if isinstance(j, dict) and ({"components", "children", "template", "object"} & j.keys()):
        shutil.copy(p, pathlib.Path(sys.argv[1]) / ("template-" + "-".join(p.relative_to("content/resources").parts)))
PY
      ;;
    controller) find content/resources -name '*.controller.json' -exec cp {} "$out/" \; ;;
    language) cp content/languages/*.json "$out/" ;;
    replay) cp content/replays/*.replay "$out/" ;;
    tiled) cp content/levels/*.tmj "$out/" ;;
    preferences)
      python3 - "$out/preferences.db" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE prefs(name TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID")
db.executemany("INSERT INTO prefs VALUES(?, ?)", [("LevelsUnlocked", 2), ("Volume", 0.75), ("Language", "english"),
                                                  ("Stars", 2147483647)])
db.commit()
PY
      ;;
  esac
}

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1 UBSAN_OPTIONS=print_stacktrace=1

run() {
  local name=$1 log="$dir/findings/$1.log"
  mkdir -p "$dir/corpus/$name" "$dir/findings/$name"
  rm -f "$dir/findings/$name"/*
  # Forked jobs keep going past a crash, so that one run counts every kind of failure.
  "./$dir/fuzz_$name" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 -max_total_time="$seconds" \
    -timeout=20 -rss_limit_mb=2048 -max_len=65536 -artifact_prefix="$dir/findings/$name/" \
    "$dir/corpus/$name" "$dir/seeds/$name" >"$log" 2>&1 || true
  local execs found
  execs=$(grep -oE '^#[0-9]+' "$log" | tail -1 | tr -d '#')
  found=$(find "$dir/findings/$name" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
  echo "fuzz: $name: ${execs:-0} executions in ${seconds} s, $found findings"
  [ "$found" -eq 0 ]
}

for h in "${harnesses[@]}"; do seed "$h"; done
status=0
if [ "${LR_FUZZ_PARALLEL:-0}" = "1" ]; then
  pids=()
  for h in "${harnesses[@]}"; do run "$h" & pids+=($!); done
  for p in "${pids[@]}"; do wait "$p" || status=1; done
else
  for h in "${harnesses[@]}"; do run "$h" || status=1; done
fi
[ $status -eq 0 ] || echo "fuzz: findings in $dir/findings/ (replay one: ./$dir/fuzz_NAME FILE)"
exit $status
