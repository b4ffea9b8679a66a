#!/usr/bin/env bash
# `cmake --install` into a temporary prefix puts every file where the desktop entry and the
# metainfo say, and both files validate.
set -euo pipefail
build=$1 source=$2
prefix=$(mktemp -d /tmp/quorvel-install.XXXXXX)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
fail() { echo "FAIL: $*" >&2; exit 1; }

id=app.quorvel.Quorvel
desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
[ -f "$desktop" ] || fail "no desktop entry at $desktop"
[ -f "$metainfo" ] || fail "no metainfo at $metainfo"
desktop-file-validate "$desktop" || fail "desktop entry does not validate"
appstreamcli validate --no-net "$metainfo" || fail "metainfo does not validate"

key() { sed -n "s/^$1=//p" "$desktop" | head -n1; }
exec_binary=$(key Exec | cut -d' ' -f1)
[ -x "$prefix/bin/$exec_binary" ] || fail "Exec names $exec_binary, not installed in bin"
grep -qx 'MimeType=.*x-scheme-handler/quorvel;.*' "$desktop" || fail "the quorvel link scheme is not registered"
key Exec | grep -q ' %u$' || fail "Exec does not take the link (%u)"
# The program alone in bin, and no screenshot staging in the application module: the screenshot
# tool stays in the build tree.
[ "$(ls "$prefix/bin")" = "$exec_binary" ] || fail "bin holds $(ls "$prefix/bin" | tr '\n' ' ')"
module=$(find "$prefix" -name libquorvel-app.so)
[ -n "$module" ] || fail "no application module installed"
! grep -qa wifi-revealed "$module" || fail "the application module carries the screenshot staging"

icon=$(key Icon)
[ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon $icon.svg"
for size in 16 22 24 32 48 64 128 256 512; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png
  [ -f "$png" ] || fail "no ${size}px icon"
  # PNG header: width and height at bytes 16..23.
  dims=$(od -An -tu1 -j16 -N8 "$png" | tr -s ' ' | sed 's/^ //')
  read -r w1 w2 w3 w4 h1 h2 h3 h4 <<<"$dims"
  [ $(( (w3 << 8) | w4 )) -eq "$size" ] && [ $(( (h3 << 8) | h4 )) -eq "$size" ] || fail "${size}px icon has the wrong size"
done

tag() { python3 -c 'import sys,xml.etree.ElementTree as E; r=E.parse(sys.argv[1]).getroot(); print("\n".join((e.text or "").strip() for e in r.iter(sys.argv[2])))' "$metainfo" "$1"; }
[ "$(tag id)" = "$id" ] || fail "metainfo id is not $id"
[ "$(tag launchable)" = "$id.desktop" ] || fail "metainfo launches $(tag launchable)"
[ "$(tag binary)" = "$exec_binary" ] || fail "metainfo provides $(tag binary), the entry runs $exec_binary"
icon_tag=$(tag icon)
[ "$icon_tag" = "$icon" ] || fail "metainfo icon $icon_tag differs from the entry's $icon"
# The newest release is the version the program reports.
version=$(python3 -c 'import sys,xml.etree.ElementTree as E; print(E.parse(sys.argv[1]).getroot().find("releases/release").get("version"))' "$metainfo")
program_version=$(QT_QPA_PLATFORM=offscreen "$prefix/bin/$exec_binary" --version | awk '{print $2}')
[ "$version" = "$program_version" ] || fail "newest release $version, program says $program_version"
# Every screenshot is one of docs/screenshots.
for url in $(tag image); do
  [ -f "$source/docs/screenshots/$(basename "$url")" ] || fail "screenshot $(basename "$url") is not in docs/screenshots"
done
# The manual page, compressed, with no complaint from man about its markup.
manual=$prefix/share/man/man1/$exec_binary.1.gz
[ -f "$manual" ] || fail "no manual page at $manual"
warnings=$(man --warnings -l "$manual" 2>&1 >/dev/null) || fail "man cannot read $manual"
[ -z "$warnings" ] || fail "manual page: $warnings"
# The installed program finds its installed application module and shows its screens.
screens=$(QT_QPA_PLATFORM=offscreen QUORVEL_EXIT_AFTER_FIRST_FRAME=screens timeout 60 "$prefix/bin/$exec_binary" --preview 2>&1) ||
  fail "the installed program did not show its screens: $screens"
grep -qx screens <<<"$screens" || fail "the installed program did not show its screens: $screens"
# The demo's simulated controller comes from the demo module beside the application module; the
# installed demo finds it and keeps running (it ends the run with a message when it cannot).
[ -f "$(dirname "$module")/libquorvel-demo.so" ] || fail "no demo module beside the application module"
set +e
demo=$(QT_QPA_PLATFORM=offscreen timeout 5 "$prefix/bin/$exec_binary" --demo 2>&1)
code=$?
set -e
[ "$code" -eq 124 ] || fail "the installed demo ended with $code: $demo"
! grep -q '^demo:' <<<"$demo" || fail "the installed demo: $demo"
echo "install layout ok"
