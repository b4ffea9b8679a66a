#!/usr/bin/env bash
# The AT-SPI walk: the demo under Xvfb with its own D-Bus session and accessibility bus, driven by
# walk.py. Exits 77 (skipped) when Xvfb, the bus or pyatspi is not available.
set -uo pipefail
app=$1
here=$(cd "$(dirname "$0")" && pwd)
skip() { echo "skipped: $*"; exit 77; }
command -v Xvfb >/dev/null || skip "Xvfb is not installed"
command -v dbus-run-session >/dev/null || skip "dbus-run-session is not installed"
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || skip "at-spi2-core is not installed"
/usr/bin/python3 -c "import pyatspi" 2>/dev/null || skip "python3-pyatspi is not installed"

home=$(mktemp -d /tmp/quorvel-atspi.XXXXXX)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_RUNTIME_DIR="$home/run" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS

# A free display number.
display=""
for n in $(seq 90 120); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { display=":$n"; break; }
done
[ -n "$display" ] || skip "no free X display"

exec dbus-run-session -- bash -c '
  set -u
  display=$1 launcher=$2 app=$3 here=$4
  Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  for i in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
  [ -e "/tmp/.X11-unix/X${display#:}" ] || { echo "skipped: Xvfb did not start"; kill $xvfb; exit 77; }
  export DISPLAY=$display
  "$launcher" --launch-immediately >/dev/null 2>&1 &
  bus=$!
  for i in $(seq 50); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
    sleep 0.1
  done
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 \
    || { echo "skipped: the accessibility bus did not start"; kill $xvfb $bus; exit 77; }
  # A screen reader is listening before the application starts: the walk registers its listeners
  # first and the application follows a moment later.
  (sleep 2; QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 LANGUAGE=en LC_ALL=C.UTF-8 \
    QT_LOGGING_RULES="qt.network.ssl.warning=false" exec "$app" --demo --size 1180x820) >"$HOME/app.log" 2>&1 &
  quorvel=$!
  timeout 240 /usr/bin/python3 "$here/walk.py"
  code=$?
  kill $quorvel $bus $xvfb 2>/dev/null
  wait $quorvel 2>/dev/null
  [ $code -ne 0 ] && tail -20 "$HOME/app.log"
  exit $code
' bash "$display" "$launcher" "$app" "$here"
