#!/usr/bin/env bash
# Reading and listing vouchers, each figure beside its baseline of the same run (medians of
# REPETITIONS repetitions, interleaved at random so that a busy machine weighs on each alike):
#   - decoding a page of 1,000 vouchers into records, beside reading the same page into a JSON
#     document and records through it (the general reader);
#   - listVouchers of 10,000 over TLS from the simulated controller (a fresh client and handshake
#     each time), beside curl fetching the same ten pages over one connection.
# With BEFORE=<build dir>, the protocol benchmark of an earlier build runs in the same round.
#   ninja -C build protocol_bench && bench/listing.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUORVEL_BUILD_DIR:-$root/build}
out=$(mktemp -d /tmp/quorvel-listing.XXXXXX)
trap 'rm -rf "$out"' EXIT
filter='DecodeVoucherPage|ListVouchers10k|CurlTenPages'
reps=${REPETITIONS:-9}
run() { # build dir, json file
  "$1/bench/protocol_bench" --benchmark_filter="$filter" --benchmark_repetitions="$reps" \
    --benchmark_enable_random_interleaving=true --benchmark_out="$2" --benchmark_out_format=json >/dev/null 2>&1
}
run "$build" "$out/after.json"
[ -n "${BEFORE:-}" ] && run "$BEFORE" "$out/before.json"
python3 - "$out" <<'PY'
import json, os, statistics, sys
out = sys.argv[1]

def medians(path):
    runs = {}
    for b in json.load(open(path))["benchmarks"]:
        if b.get("run_type") != "iteration":
            continue
        name = b["run_name"].split("/")[0]
        runs.setdefault(name, []).append((b["real_time"], b["cpu_time"]))
    return {n: (statistics.median(r for r, _ in v), statistics.median(c for _, c in v)) for n, v in runs.items()}

for label, file in (("this build", "after.json"), ("earlier build", "before.json")):
    path = os.path.join(out, file)
    if not os.path.exists(path):
        continue
    m = medians(path)
    page, doc = m["BM_DecodeVoucherPage"], m["BM_DecodeVoucherPageAsJson"]
    listing, curl = m["BM_ListVouchers10k"], m["BM_CurlTenPages"]
    print(f"{label}: medians")
    print(f"  decode 1,000 vouchers {page[1]:.3f} ms of processor time ({page[0]:.3f} ms on the clock); "
          f"through a JSON document {doc[1]:.3f} ms; ratio {page[1] / doc[1]:.2f}")
    print(f"  listVouchers of 10,000 {listing[0]:.1f} ms, curl the same pages {curl[0]:.1f} ms; "
          f"ratio {listing[0] / curl[0]:.2f}")
PY
