#!/usr/bin/env bash
# Peak resident memory of a process that loads 10,000 vouchers with listVouchers from the simulated
# controller over TLS on 127.0.0.1 (the controller runs in a process of its own). Prints the median
# of RUNS runs: the peak before the list is requested (start-up, TLS, site list) and after it.
# Build a release tree first, e.g.
#   cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release
#   ninja -C build-release quorvel_load_vouchers quorvel-simcontroller
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUORVEL_BUILD_DIR:-$root/build-release}
runs=${RUNS:-7}
count=${COUNT:-10000}
out=$(mktemp -d /tmp/quorvel-memory.XXXXXX)
"$build/sim/quorvel-simcontroller" --sites 1 --vouchers "$count" >"$out/sim" 2>"$out/sim.err" &
sim=$!
trap 'kill $sim 2>/dev/null; rm -rf "$out"' EXIT
for _ in $(seq 50); do grep -q '^url=' "$out/sim" && break; sleep 0.2; done
read -r url key fingerprint < <(sed -n 's/^url=\([^ ]*\) api-key=\([^ ]*\) fingerprint=\([^ ]*\)$/\1 \2 \3/p' "$out/sim")
[ -n "${url:-}" ] || { echo "the simulated controller did not start" >&2; exit 1; }
for _ in $(seq "$runs"); do
  "$build/bench/quorvel_load_vouchers" "$url" "$key" "$fingerprint"
done | RUNS=$runs COUNT=$count python3 -c '
import re, statistics, sys
rows = [dict(re.findall(r"(\w+)=(-?\d+)", line)) for line in sys.stdin]
if any(int(r["vouchers"]) != int(sys.argv[1]) for r in rows):
    sys.exit("a run did not load every voucher")
before = statistics.median(int(r["peak_kib_before"]) for r in rows) / 1024
after = statistics.median(int(r["peak_kib_after"]) for r in rows) / 1024
print(f"median of {len(rows)} runs, {sys.argv[1]} vouchers: peak RSS {before:.1f} MB before the list, "
      f"{after:.1f} MB after it (+{after - before:.1f} MB)")
' "$count"
