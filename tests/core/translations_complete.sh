#!/usr/bin/env bash
# Fails when a user-visible text in the sources has no finished German translation.
set -euo pipefail
root=$1
lupdate=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp "$root/i18n/quorvel_de.ts" "$tmp/quorvel_de.ts"
"$lupdate" -silent -no-obsolete -locations none -extensions cpp,h,qml,js "$root/src" -ts "$tmp/quorvel_de.ts" >/dev/null
python3 - "$tmp/quorvel_de.ts" <<'PY'
import sys, xml.etree.ElementTree as ET
missing = []
for ctx in ET.parse(sys.argv[1]).getroot().iter("context"):
    name = ctx.findtext("name")
    for msg in ctx.iter("message"):
        tr = msg.find("translation")
        if tr is None or tr.get("type") in ("unfinished",) or not ((tr.text or "").strip() or len(tr)):
            missing.append(f"{name}: {msg.findtext('source')!r}")
if missing:
    print(f"{len(missing)} text(s) without a finished German translation "
          "(run the update_translations target and translate them in i18n/quorvel_de.ts):")
    print("\n".join("  " + m for m in missing))
    sys.exit(1)
print("every source text has a German translation")
PY
