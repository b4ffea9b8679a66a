#!/usr/bin/env bash
# The screenshot tool writes a PNG of the window at the size asked for, from sample data and from
# the demo, never reaching for the secure store, and refuses a run without a file to write.
set -euo pipefail
tool=$1
dir=$(mktemp -d /tmp/quorvel-shots.XXXXXX)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# name size arguments...
while read -r name size arguments; do
  # shellcheck disable=SC2086 # the arguments are words
  timeout 90 "$tool" --theme light --size "$size" $arguments --screenshot "$dir/$name.png" ||
    fail "$name: exit code $?"
  [ -s "$dir/$name.png" ] || fail "$name: no picture"
  # PNG signature, then the width and height at bytes 16..23.
  [ "$(od -An -tx1 -N8 "$dir/$name.png" | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$name: not a PNG"
  read -r w1 w2 w3 w4 h1 h2 h3 h4 <<<"$(od -An -tu1 -j16 -N8 "$dir/$name.png")"
  [ "$(( (w1 << 24) | (w2 << 16) | (w3 << 8) | w4 ))x$(( (h1 << 24) | (h2 << 16) | (h3 << 8) | h4 ))" = "$size" ] ||
    fail "$name: not $size"
done <<'SHOTS'
settings 640x480 --show settings
wifi-demo 420x860 --demo --show wifi
SHOTS

# Runs on sample data and the demo keep everything in memory: with no secure store to reach (no
# session bus), none of them tries to read one.
for arguments in "--show settings" "--demo --show settings" "--demo --show print-setup"; do
  # shellcheck disable=SC2086 # the arguments are words
  DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent DISPLAY= timeout 90 "$tool" --size 640x480 $arguments \
    --screenshot "$dir/memory-only.png" 2>"$dir/stderr" || fail "$arguments: exit code $?"
  ! grep -i "secure stor" "$dir/stderr" || fail "$arguments: reached for the secure store"
done

set +e
"$tool" --show settings >/dev/null 2>&1
code=$?
set -e
[ "$code" -eq 2 ] || fail "a run without --screenshot ended with $code, not 2"
echo "screenshot tool ok"
