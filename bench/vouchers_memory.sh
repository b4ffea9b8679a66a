#!/usr/bin/env bash
# Peak resident memory of the application with 10,000 vouchers listed on the vouchers tab, beside
# the bare Qt Quick window of the start-up benchmark, in the same run (offscreen, software
# rendering), as medians of RUNS runs.
#
# The screenshot tool runs the application: it connects, opens the tab, waits until the list is in
# and quits (without drawing its picture, which would add a copy of the window); the figure is the
# peak resident set. The window has the bare window's size (1180 x 820, the application's usual
# one), so that both draw into a picture of the same size. Two figures:
#   - connected to quorvel-simcontroller running in a process of its own (the application alone);
#   - the demo, whose simulated controller and its 10,000 vouchers live in the same process.
# With BEFORE=<build dir> the same figures of an earlier build are measured in the same run.
# Build a release tree first, e.g.
#   cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release && ninja -C build-release
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUORVEL_BUILD_DIR:-$root/build-release}
export QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software LC_ALL=C.UTF-8
out=$(mktemp -d /tmp/quorvel-memory.XXXXXX)
"$build/sim/quorvel-simcontroller" --sites 1 --vouchers "${COUNT:-10000}" >"$out/sim" 2>"$out/sim.err" &
sim=$!
trap 'kill $sim 2>/dev/null; rm -rf "$out"' EXIT
for _ in $(seq 50); do grep -q '^url=' "$out/sim" && break; sleep 0.2; done
read -r url key fingerprint < <(sed -n 's/^url=\([^ ]*\) api-key=\([^ ]*\) fingerprint=\([^ ]*\)$/\1 \2 \3/p' "$out/sim")
[ -n "${url:-}" ] || { echo "the simulated controller did not start" >&2; exit 1; }
RUNS=${RUNS:-5} BUILD=$build BEFORE=${BEFORE:-} COUNT=${COUNT:-10000} URL=$url KEY=$key FINGERPRINT=$fingerprint \
  OUT=$out python3 - <<'PY'
import os, statistics, subprocess

env = os.environ
build, before, runs, count = env["BUILD"], env["BEFORE"], int(env["RUNS"]), env["COUNT"]
shot = os.path.join(env["OUT"], "vouchers.png")

def peak_kib(cmd, extra_env=None):
    """Peak resident set of one run of cmd, in KiB."""
    pid = os.fork()
    if pid == 0:
        devnull = os.open(os.devnull, os.O_WRONLY)
        os.dup2(devnull, 1)
        os.dup2(devnull, 2)
        os.execve(cmd[0], cmd, {**os.environ, **(extra_env or {})})
    _, status, usage = os.wait4(pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        raise SystemExit(f"{' '.join(cmd)} failed")
    return usage.ru_maxrss

def measures(tree):
    """Whether the screenshot tool of `tree` can exit without drawing its picture (--measure)."""
    return "--measure" in subprocess.run([f"{tree}/src/quorvel-screenshots", "--help"], capture_output=True,
                                         text=True).stdout

def app(tree, external):
    # The picture itself (a copy of the window) is the tool's, not the application's: left out
    # where the tool can.
    finish = ["--measure"] if measures(tree) else ["--screenshot", shot]
    # The window at its usual size, the bare window's: a larger one adds only a larger picture of it.
    tool = [f"{tree}/src/quorvel-screenshots", "--show", "vouchers", "--size", "1180x820", *finish]
    if external:
        return tool + ["--controller", env["URL"], "--api-key", env["KEY"], "--fingerprint", env["FINGERPRINT"]]
    return tool + ["--demo", "--demo-vouchers", count]

# Which programs run, interleaved run by run so that a busy machine weighs on each alike.
programs = {"bare": ([f"{build}/bench/quorvel_bare_window"], {"QUORVEL_EXIT_AFTER_FIRST_FRAME": "1"}),
            "external": (app(build, True), None), "demo": (app(build, False), None)}
if before:
    programs["demo-before"] = (app(before, False), None)
    # An earlier screenshot tool may not connect to an outside controller.
    if subprocess.run([f"{before}/src/quorvel-screenshots", "--help"], capture_output=True,
                      text=True).stdout.find("--controller") >= 0:
        programs["external-before"] = (app(before, True), None)
figures = {name: [] for name in programs}
for _ in range(runs):
    for name, (cmd, extra) in programs.items():
        figures[name].append(peak_kib(cmd, extra))
mb = {name: statistics.median(values) / 1024 for name, values in figures.items()}
b = mb["bare"]
print(f"median peak RSS of {runs} runs, {count} vouchers listed (baseline: bare Qt Quick window {b:.1f} MB)")
for name, label in (("external", "connected to the controller in its own process"),
                    ("external-before", "the same, earlier build"),
                    ("demo", "the demo (controller in the same process)"),
                    ("demo-before", "the demo, earlier build")):
    if name in mb:
        print(f"  {label}: {mb[name]:.1f} MB; ratio {mb[name] / b:.2f}")
PY
