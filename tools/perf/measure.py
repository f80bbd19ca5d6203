#!/usr/bin/env python3
"""Measures what the game costs in a real window: time to the first frame shown, peak memory,
and processor time per thread, each the median of several runs after a warm-up run.

Runs the game in a 1280x720 window on a private virtual X display (Xvfb) with software GL,
so the figures are repeatable on any machine and comparable between commits:

    tools/perf/measure.py                       # Title, Map, Level1 and the bare window, 5 runs each
    tools/perf/measure.py --scenes Level1 --runs 5 --seconds 10
    tools/perf/measure.py --cold                # every run with an empty picture cache

Each run starts the game with --stats, samples its threads' processor time from /proc between
--settle and --seconds after start (so loading does not count), then asks it to quit (SIGTERM,
which the game treats as closing the window) and reads the figures it prints.
"""
import argparse
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CLK_TCK = os.sysconf("SC_CLK_TCK")
# The row of a bare SDL2 window that only clears and presents (tools/perf/floor.cpp): what the
# window system and the GL driver cost whatever runs in the window.
FLOOR = "floor"


def thread_times(pid):
    """{thread name: processor seconds} of every thread of pid (names made unique)."""
    out = {}
    try:
        tids = os.listdir(f"/proc/{pid}/task")
    except FileNotFoundError:
        return out
    for tid in tids:
        try:
            with open(f"/proc/{pid}/task/{tid}/stat") as f:
                stat = f.read()
        except (FileNotFoundError, ProcessLookupError):
            continue
        name = stat[stat.index("(") + 1:stat.rindex(")")]
        fields = stat[stat.rindex(")") + 2:].split()
        seconds = (int(fields[11]) + int(fields[12])) / CLK_TCK
        key = "main" if tid == str(pid) else name
        out[tid] = (key, seconds)
    return out


def peak_memory_mib(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1]) / 1024
    except FileNotFoundError:
        pass
    return float("nan")


def one_run(game, scene, seconds, settle, env, data_dir):
    if scene == FLOOR:
        command = [os.path.join(os.path.dirname(game), "perf_floor"), "--size", "1280x720"]
    else:
        command = [game, "--scene", scene, "--stats", "--size", "1280x720", "--data-dir", data_dir]
    proc = subprocess.Popen(command,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env, text=True, cwd=ROOT)
    start = time.monotonic()
    time.sleep(settle)
    t0, before = time.monotonic(), thread_times(proc.pid)
    time.sleep(max(0.0, seconds - settle))
    t1, after = time.monotonic(), thread_times(proc.pid)
    memory = peak_memory_mib(proc.pid)
    proc.send_signal(signal.SIGTERM)
    try:
        out, err = proc.communicate(timeout=20)
    except subprocess.TimeoutExpired:
        proc.kill()
        out, err = proc.communicate()
    # Threads of one pool (the GL driver's workers, say) are summed under one name.
    cores = {}
    for tid, (name, sec) in after.items():
        prev = before.get(tid, (name, 0.0))[1]
        group = re.sub(r"[-_:]?\d+$", "", name) or name
        cores[group] = cores.get(group, 0.0) + (sec - prev) / (t1 - t0)
    first = re.search(r"first frame shown ([0-9.]+) s", out)
    cpu = re.search(r"mean ([0-9.]+) ms, p99 ([0-9.]+) ms", out)
    over = re.search(r"budget (\d+)", out)
    frames = re.search(r"frames (\d+), pictures drawn (\d+)", out)
    if not first and scene != FLOOR:
        sys.stderr.write(f"{scene}: the game printed no first frame (exit {proc.returncode})\n{out}{err}\n")
    return {
        "first": float(first.group(1)) if first else float("nan"),
        "memory": memory,
        "cores": cores,
        "mean": float(cpu.group(1)) if cpu else float("nan"),
        "p99": float(cpu.group(2)) if cpu else float("nan"),
        "over": int(over.group(1)) if over else -1,
        "fps": int(frames.group(2)) / (time.monotonic() - start) if frames else float("nan"),
    }


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--game", default=os.path.join(ROOT, "build", "leafrunner"))
    ap.add_argument("--scenes", default="Title,Map,Level1,floor",
                    help="scenes of the game to start in, and 'floor' for the bare window")
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--seconds", type=float, default=10.0, help="how long each run lasts")
    ap.add_argument("--settle", type=float, default=3.0, help="processor time counts from this second on")
    ap.add_argument("--cold", action="store_true", help="an empty picture cache for every run")
    args = ap.parse_args()
    if not os.access(args.game, os.X_OK):
        sys.exit(f"no game at {args.game}: build it first")
    if FLOOR in args.scenes.split(",") and not os.access(os.path.join(os.path.dirname(args.game), "perf_floor"), os.X_OK):
        sys.exit(f"no perf_floor beside {args.game}: build it first")
    if not shutil.which("Xvfb"):
        sys.exit("Xvfb is missing (tools/bootstrap.sh installs it)")

    work = tempfile.mkdtemp(prefix="leafrunner-measure-")
    display = f":{100 + os.getpid() % 800}"
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1.0)
    env = dict(os.environ, DISPLAY=display, LIBGL_ALWAYS_SOFTWARE="1", SDL_AUDIODRIVER="dummy",
               XDG_CACHE_HOME=os.path.join(work, "cache"))
    env.pop("SDL_VIDEODRIVER", None)
    rows = []
    try:
        for scene in args.scenes.split(","):
            results = []
            for i in range(args.runs + 1):  # the first run warms the disk and the picture cache
                if args.cold:
                    shutil.rmtree(env["XDG_CACHE_HOME"], ignore_errors=True)
                data = tempfile.mkdtemp(dir=work)
                r = one_run(args.game, scene, args.seconds, args.settle, env, data)
                if i > 0:
                    results.append(r)
            med = lambda key: statistics.median(r[key] for r in results)
            names = sorted({n for r in results for n in r["cores"]}, key=lambda n: (n != "main", n))
            cores = {n: statistics.median(r["cores"].get(n, 0.0) for r in results) for n in names}
            rows.append((scene, med("first"), med("memory"), med("mean"), med("p99"), med("over"), med("fps"), cores))
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)

    print(f"median of {args.runs} runs after a warm-up, 1280x720 window, Xvfb, software GL"
          f"{', cold picture cache' if args.cold else ''}; CPU from {args.settle:g} s to {args.seconds:g} s")
    print("| scene | first frame | peak memory | main CPU | CPU/frame mean | p99 | over budget | pictures/s | other threads (cores) |")
    print("|---|---|---|---|---|---|---|---|---|")
    for scene, first, memory, mean, p99, over, fps, cores in rows:
        others = ", ".join(f"{n} {c:.3f}" for n, c in cores.items() if n != "main" and c >= 0.0005) or "-"
        print(f"| {scene} | {first:.3f} s | {memory:.0f} MiB | {cores.get('main', 0):.3f} cores | {mean:.2f} ms | "
              f"{p99:.2f} ms | {over:g} | {fps:.0f} | {others} |")


if __name__ == "__main__":
    main()
