#!/usr/bin/env bash
# What a photographer does with the rejects set aside, as a user does it under a virtual X display,
# on a shoot of 40 photos.
# 1. The DSC_ photos found by the quick search, all rejected, set aside by Photo › Move Rejected
#    Photos… › Move to _Scartate. "_Scartate" opened by a second start of the program; on its first
#    photo, DSC_0001, U then 4; the tab closed; Photo › Restore Moved Rejects: no report, nothing
#    left in _Scartate, and exiftool reads 4 stars and no reject at home.
# 2. The rejects set aside again; in _Scartate, on DSC_0006, U then 4, both undone, the tab closed,
#    then Ctrl+Z of the move: no report, nothing left in _Scartate, and the reject back at home.
# 3. The rejects set aside again and "_Scartate" deleted by hand: Restore Moved Rejects says the 14
#    files are gone. The _MG_ photos rejected and set aside, and restored: no report, and Restore
#    Moved Rejects is disabled (the Photo menu's last enabled item is Move Rejected Photos…, whose
#    question moves them again), in the same run and after a restart.
#   scartate_marks_e2e.sh APP MAKE_SHOOT [SHOTS_DIR]
# Exits 77 (skipped) when a tool it needs is missing.
set -euo pipefail
app=$1 make_shoot=$2 shots=${3:-}
lib=$(cd "$(dirname "$0")" && pwd)/lib.sh
. "$lib"
e2e_require Xvfb xdotool exiftool import python3
e2e_tool "$make_shoot" make-shoot

e2e_work '*.png'
e2e_home "$work"
"$make_shoot" "$work/shoot" --count 40 >/dev/null

cat >"$work/session.sh" <<INNER
#!/usr/bin/env bash
set -euo pipefail
. "$lib"
. "$(dirname "$lib")/rejects_session.sh"
work="$work"
shoot="$work/shoot"
# What exiftool reads in a sidecar: rating and pick, each 0 when the sidecar has none.
marks() { exiftool -q -s3 -f -XMP-xmp:Rating -XMP-xmpDM:Pick "\$shoot/\$1" 2>/dev/null | sed 's/^-\$/0/' | paste -sd ' ' -; }
# "_Scartate" opened by a second start, and on its first photo the keys \$@.
markInScartate() {
  timeout 10 "$app" "\$shoot/_Scartate" || fail "the second start did not hand _Scartate over"
  still
  focus "\$win"
  xdotool mousemove 451 254 click 1  # the grid's first cell
  sleep 0.5
  keys "\$@"
  still
}
gone() { [ ! -e "\$shoot/_Scartate" ] || fail "\$1: left in _Scartate: \$(ls "\$shoot/_Scartate" | head -n 4 | paste -sd ' ' -)"; }

"$app" "\$shoot" & pid=\$!
window
still  # the folder read, whose photos the searches find
focus

# 1. Marked where it was set aside, brought back by Restore Moved Rejects.
markFound DSC_ x
[ "\$(marks DSC_0001.xmp)" = "0 -1" ] || fail "DSC_0001 not rejected: \$(marks DSC_0001.xmp)"
moveRejects
[ -f "\$shoot/_Scartate/DSC_0001.NEF" ] && [ -f "\$shoot/_Scartate/DSC_0001.xmp" ] || fail "DSC_0001 was not set aside"
markInScartate u 4
import -window root "$work/scartate-marked.png"
read -r rating pick <<<"\$(marks _Scartate/DSC_0001.xmp)"
[ "\$rating" = 4 ] && [ "\$pick" != -1 ] || fail "in _Scartate exiftool reads '\$rating \$pick'"
keys ctrl+w
still
lastPhotoItem  # Restore Moved Rejects
still
noReport restore
gone "Restore Moved Rejects"
read -r rating pick <<<"\$(marks DSC_0001.xmp)"
[ "\$rating" = 4 ] && [ "\$pick" != -1 ] || fail "at home exiftool reads '\$rating \$pick' for DSC_0001"
[ "\$(marks DSC_0006.xmp | cut -d' ' -f2)" = -1 ] || fail "DSC_0006 came home without its reject"
import -window root "$work/restored.png"
echo "1: marked U then 4 in _Scartate, restored: DSC_0001 reads \$rating stars, no reject, nothing left set aside"

# 2. Marked there and undone, then the move undone.
before=\$(marks DSC_0006.xmp)
moveRejects
[ ! -e "\$shoot/_Scartate/DSC_0001.NEF" ] || fail "DSC_0001, kept, was set aside"
markInScartate u 4 ctrl+z ctrl+z
keys ctrl+w
still
activate
keys ctrl+z
still
noReport undo
gone "Ctrl+Z"
[ "\$(marks DSC_0006.xmp)" = "\$before" ] || fail "after Ctrl+Z exiftool reads '\$(marks DSC_0006.xmp)' for DSC_0006, not '\$before'"
echo "2: marked and undone in _Scartate, the move undone: DSC_0006 reads '\$before' again"

# 3. _Scartate deleted by hand: its files are gone, said once.
moveRejects
rm -rf "\$shoot/_Scartate"
lastPhotoItem  # Restore Moved Rejects
dialog
import -window root "$work/gone.png"
focus "\$other"
keys Return
still
markFound _MG_ x
moveRejects
[ -f "\$shoot/_Scartate/_MG_0005.CR2" ] || fail "_MG_0005 was not set aside"
lastPhotoItem  # Restore Moved Rejects
still
noReport "the _MG_ restore"
gone "the _MG_ restore"
[ -f "\$shoot/_MG_0005.CR2" ] || fail "_MG_0005 did not come back"
# Disabled: the menu's last enabled item is Move Rejected Photos…, whose question moves them.
lastPhotoItem
dialog
focus "\$other"
keys Return
still
[ -f "\$shoot/_Scartate/_MG_0005.CR2" ] || fail "Restore Moved Rejects still enabled once nothing can come back"
lastPhotoItem  # now Restore Moved Rejects again
still
noReport "the second _MG_ restore"
gone "the second _MG_ restore"
echo "3: the gone files said once; the _MG_ restore reports nothing, and then Restore Moved Rejects is disabled"
markFound _MG_ u  # no reject left at home: quitting asks nothing
quit

"$app" & pid=\$!
window
still  # the tab restored and its folder read
markFound _MG_ x
lastPhotoItem
dialog
focus "\$other"
keys Return
still
[ -f "\$shoot/_Scartate/_MG_0005.CR2" ] || fail "after a restart Restore Moved Rejects is enabled for a folder with nothing to bring back"
echo "3: after a restart Restore Moved Rejects is disabled"
activate
quit
INNER
e2e_session
echo "ok"
