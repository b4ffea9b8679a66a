#!/usr/bin/env bash
# Resident memory of the application's demo with 10,000 vouchers listed on the vouchers tab, beside
# the bare Qt Quick window of the start-up benchmark, in the same run (offscreen, software rendering).
# The screenshot tool runs the application: it connects to its simulated controller (inside the
# same process), opens the tab, waits until the list is in, saves a screenshot and quits; the
# figure is the peak resident set.
# Build a release tree first, e.g.
#   cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release && ninja -C build-release
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUORVEL_BUILD_DIR:-$root/build-release}
export QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software LC_ALL=C.UTF-8
RUNS=${RUNS:-5} BUILD=$build COUNT=${COUNT:-10000} python3 - <<'PY'
import os, resource, statistics, subprocess, tempfile

build, runs, count = os.environ["BUILD"], int(os.environ["RUNS"]), os.environ["COUNT"]

def peak_kib(cmd, env=None):
    """Peak resident set of one run of cmd, in KiB."""
    pid = os.fork()
    if pid == 0:
        os.execve(cmd[0], cmd, {**os.environ, **(env or {})})
    _, status, usage = os.wait4(pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        raise SystemExit(f"{cmd[0]} failed")
    return usage.ru_maxrss

shot = os.path.join(tempfile.mkdtemp(), "vouchers.png")
bare, app = [], []
for _ in range(runs):
    bare.append(peak_kib([f"{build}/bench/quorvel_bare_window"], {"QUORVEL_EXIT_AFTER_FIRST_FRAME": "1"}))
    app.append(peak_kib([f"{build}/src/quorvel-screenshots", "--demo", "--demo-vouchers", count, "--show", "vouchers",
                         "--size", "1280x820", "--screenshot", shot]))
b, a = statistics.median(bare) / 1024, statistics.median(app) / 1024
print(f"median peak RSS: bare Qt Quick window {b:.1f} MB, the demo with {count} vouchers listed "
      f"{a:.1f} MB; ratio {a/b:.2f}")
PY
