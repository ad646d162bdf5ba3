#!/usr/bin/env bash
# Where the selection lands after Photo › Move Rejected Photos…, as a user sees it, under a virtual
# X display: a 15-file shoot opened on DSC_0006.NEF, which is rejected and then set aside from the
# grid. The selection lands on the photo that followed it on screen (IMG_0007.CR2); a star given
# then must be written into that photo's sidecar and no other.
#   rejects_selection_e2e.sh APP MAKE_SHOOT [SHOTS_DIR]
# Exits 77 (skipped) when a tool it needs is missing.
set -euo pipefail
app=$1 make_shoot=$2 shots=${3:-}
lib=$(cd "$(dirname "$0")" && pwd)/lib.sh
. "$lib"
e2e_require xvfb-run xdotool import python3
[ -x "$make_shoot" ] || { echo "skipped: make-shoot missing"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
e2e_home "$work"
# Twelve RAW files, every fourth with a JPEG twin: 15 files, in capture order DSC_0001 (a pair),
# IMG_0002, IMG_0003, DSC00004, _MG_0005 (a pair), DSC_0006, IMG_0007, IMG_0008, DSC00009 (a pair)…
"$make_shoot" "$work/shoot" --count 12 --twins 4 >/dev/null
[ "$(ls "$work/shoot" | wc -l)" -eq 15 ] || { echo "FAIL: the shoot"; ls "$work/shoot"; exit 1; }

cat >"$work/session.sh" <<INNER
#!/usr/bin/env bash
set -euo pipefail
. "$lib"

"$app" "$work/shoot/DSC_0006.NEF" & pid=\$!
window
sleep 4
focus "\$win"
# Opened on the photo: reject it, back to the grid on it.
keys x Escape
sleep 1.5  # the sidecar write
# The menu bar by keyboard: Alt, along to Photo, open it, up to Move Rejected Photos… (the last
# item that is enabled: nothing has been moved yet to restore).
keys alt Right Right Down Up Return
dialog
focus "\$other"
sleep 0.5
import -window root "$work/question.png"
keys Return
sleep 3  # the move and the new listing
focus "\$win"
import -window root "$work/moved.png"
keys 1
sleep 1.5  # the sidecar write
keys ctrl+q
ended
INNER
chmod +x "$work/session.sh"
xvfb-run -a -s "-screen 0 1440x900x24" "$work/session.sh" || { echo "FAIL: the session"; exit 1; }
if [ -n "$shots" ]; then mkdir -p "$shots" && cp "$work/question.png" "$work/moved.png" "$shots/" 2>/dev/null || true; fi

python3 - "$work/shoot" <<'CHECK'
import os, re, sys
shoot = sys.argv[1]
assert os.path.exists(os.path.join(shoot, "_Scartate", "DSC_0006.NEF")), "the reject was set aside"
starred = sorted(n for n in os.listdir(shoot) if n.lower().endswith(".xmp")
                 and re.search(r'xmp:Rating(="|>)1\b', open(os.path.join(shoot, n), errors="replace").read()))
assert starred == ["IMG_0007.xmp"], ("the star went to the photo after the one set aside", starred)
print("ok: the selection landed on IMG_0007.CR2")
CHECK
