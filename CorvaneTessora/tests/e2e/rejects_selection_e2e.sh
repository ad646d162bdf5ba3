#!/usr/bin/env bash
# Where the selection lands when the photo it was on goes away, as a user sees it, under a virtual
# X display; a star given then must be written into that photo's sidecar and no other.
# 1. A 15-file shoot opened on DSC_0006.NEF, which is rejected and then set aside from the grid
#    with Photo › Move Rejected Photos…: the selection lands on the photo that followed it on
#    screen, IMG_0007.CR2.
# 2. The same shoot opened anew, on the photo the application chooses (DSC_0001.NEF, before its
#    JPEG twin): a quick search that finds only CR2 files puts the selection on the one that
#    followed it on screen, IMG_0002.CR2; the search narrowed to nothing, then Escape, leaves it
#    there, the photo the window showed as current.
#   rejects_selection_e2e.sh APP MAKE_SHOOT [SHOTS_DIR]
# Exits 77 (skipped) when a tool it needs is missing.
set -euo pipefail
app=$1 make_shoot=$2 shots=${3:-}
lib=$(cd "$(dirname "$0")" && pwd)/lib.sh
. "$lib"
e2e_require Xvfb xdotool import python3
e2e_tool "$make_shoot" make-shoot

e2e_work
e2e_home "$work"
# Twelve RAW files, every fourth with a JPEG twin: 15 files, in capture order DSC_0001 (a pair),
# IMG_0002, IMG_0003, DSC00004, _MG_0005 (a pair), DSC_0006, IMG_0007, IMG_0008, DSC00009 (a pair)…
"$make_shoot" "$work/shoot" --count 12 --twins 4 >/dev/null
[ "$(ls "$work/shoot" | wc -l)" -eq 15 ] || { echo "FAIL: the shoot"; ls "$work/shoot"; exit 1; }
cp -r "$work/shoot" "$work/search"

cat >"$work/session.sh" <<INNER
#!/usr/bin/env bash
set -euo pipefail
. "$lib"

"$app" "$work/shoot/DSC_0006.NEF" & pid=\$!
window
still  # the folder read and the viewer open on the photo
focus "\$win"
# Opened on the photo: reject it, back to the grid on it.
keys x Escape
quiet 1.5  # a pause for the sidecar write; the move writes it first if still held
# The menu bar by keyboard: Alt, along to Photo, open it, up to Move Rejected Photos… (the last
# item that is enabled: nothing has been moved yet to restore).
keys alt Right Right Down Up Return
dialog
focus "\$other"
sleep 0.5
import -window root "$work/question.png"
keys Return
still  # the move and the new listing
focus "\$win"
import -window root "$work/moved.png"
keys 1
quiet 1.5  # a pause for the sidecar write; the quit writes it if still held
keys ctrl+q
ended

"$app" "$work/search" & pid=\$!
window
still  # the capture times read: DSC_0001.NEF first
focus "\$win"
keys ctrl+alt+f
xdotool type --delay 300 cr2
still  # the refreshes of the last letters
xdotool type --delay 300 x
still
keys Escape
still
import -window root "$work/searched.png"
keys 1
quiet 1.5  # a pause for the sidecar write; the quit writes it if still held
keys ctrl+q
ended
INNER
chmod +x "$work/session.sh"
e2e_display "$work/session.sh" || { echo "FAIL: the session"; exit 1; }
if [ -n "$shots" ]; then mkdir -p "$shots" && cp "$work/question.png" "$work/moved.png" "$work/searched.png" "$shots/" 2>/dev/null || true; fi

python3 - "$work/shoot" "$work/search" <<'CHECK'
import os, re, sys
shoot, search = sys.argv[1:3]
def starred(folder):
    return sorted(n for n in os.listdir(folder) if n.lower().endswith(".xmp")
                  and re.search(r'xmp:Rating(="|>)1\b', open(os.path.join(folder, n), errors="replace").read()))
assert os.path.exists(os.path.join(shoot, "_Scartate", "DSC_0006.NEF")), "the reject was set aside"
assert starred(shoot) == ["IMG_0007.xmp"], ("the star went to the photo after the one set aside", starred(shoot))
assert starred(search) == ["IMG_0002.xmp"], ("the star went to the photo shown during the search", starred(search))
print("ok: the selection landed on IMG_0007.CR2, and stayed on IMG_0002.CR2 after the search")
CHECK
