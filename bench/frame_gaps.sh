#!/usr/bin/env bash
# The longest pause of the window while 10,000 vouchers load into the vouchers tab (ten pages from
# a slow controller, then the list model's change), beside the longest pause of the same window
# with nothing loading, in the same runs (offscreen, software rendering). Medians of RUNS runs of
# the frame-gap test, which prints both; the pauses count the time the window's thread was held
# (working or blocked), without its waits for a free processor core.
# With BEFORE=<build dir>, the test of an earlier build runs interleaved with this one.
#   ninja -C build test_frame_gaps && bench/frame_gaps.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUORVEL_BUILD_DIR:-$root/build}
export QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software
RUNS=${RUNS:-5} BUILD=$build BEFORE=${BEFORE:-} python3 - <<'PY'
import os, re, statistics, subprocess

def locate(tree):
    for path in (f"{tree}/tests/ui/test_frame_gaps", f"{tree}/tests/test_frame_gaps"):
        if os.path.exists(path):
            return path
    raise SystemExit(f"no test_frame_gaps in {tree}")

pattern = re.compile(r"(\d+) ms between frames, (\d+) ms in the event loop .*with nothing loading: (\d+) ms")
trees = {"this build": locate(os.environ["BUILD"])}
if os.environ["BEFORE"]:
    trees["earlier build"] = locate(os.environ["BEFORE"])
figures = {name: [] for name in trees}
for _ in range(int(os.environ["RUNS"])):
    for name, test in trees.items():
        out = subprocess.run([test, "windowDrawsWhileTenThousandVouchersLoad"], capture_output=True, text=True)
        m = pattern.search(out.stdout + out.stderr)
        if not m:
            raise SystemExit(f"{test} printed no figures:\n{out.stdout}{out.stderr}")
        frames, loop, quiet = map(int, m.groups())
        figures[name].append((max(frames, loop), quiet))
for name, runs in figures.items():
    loading = statistics.median(r[0] for r in runs)
    quiet = statistics.median(r[1] for r in runs)
    print(f"{name}: median of {len(runs)} runs: longest pause while loading {loading:.0f} ms "
          f"(with nothing loading {quiet:.0f} ms, the baseline; difference {loading - quiet:+.0f} ms)")
PY
