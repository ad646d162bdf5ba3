#!/usr/bin/env bash
# A mark given while a move of rejects runs, as a user gives it, under a virtual X display. Every
# photo of a shoot of a few hundred but the first is rejected; IMG_0002 and IMG_0003 have sidecars
# from a catalogue holding a green label. Photo › Move Rejected Photos… › Move to _Scartate, and 9
# (blue) on IMG_0002 as soon as the first file is set aside: its sidecar set aside still says
# Green, and the list of unwritten sidecars (what the status bar counts) names the photo. Photo ›
# Restore Moved Rejects in the same run: exiftool reads Blue, nothing is owed any more, and every
# other file is back as it was set aside. Then the same with IMG_0003, with a quit and a new start
# between the move and the restore. Last, DSC00004, whose sidecar also holds another program's
# develop settings: the move, 9 while it runs, Ctrl+Z (the photo home, blue written into its
# sidecar there), Ctrl+Shift+Z (that sidecar set aside again) and Ctrl+Z: exiftool reads Blue and
# the develop settings at home, nothing is left in _Scartate, nothing is owed, and every other file
# is back as it was set aside.
# Where the key landed is checked, not assumed: the diary holds the photo's blue (the photo still
# had the keys, so the folder was not listed again yet) and its sidecar set aside does not (the
# writes were already held back).
#   mark_during_move_e2e.sh APP MAKE_SHOOT [SHOTS_DIR]
# Exits 77 (skipped) when a tool it needs is missing.
set -euo pipefail
app=$1 make_shoot=$2 shots=${3:-}
lib=$(cd "$(dirname "$0")" && pwd)/lib.sh
. "$lib"
e2e_require Xvfb xdotool exiftool import sha256sum python3
e2e_tool "$make_shoot" make-shoot

e2e_work '*.png' 'snap-*.txt'
e2e_home "$work"
"$make_shoot" "$work/shoot" --count 240 >/dev/null
for photo in IMG_0002 IMG_0003; do exiftool -q -XMP-xmp:Label=Green "$work/shoot/$photo.xmp"; done
exiftool -q -XMP-xmp:Label=Green -XMP-crs:Exposure2012=+0.35 -XMP-crs:Contrast2012=+12 "$work/shoot/DSC00004.xmp"
data="$work/home/data/Corvane Tessora"

cat >"$work/session.sh" <<INNER
#!/usr/bin/env bash
set -euo pipefail
. "$lib"
# Every file of the shoot (its "_Scartate" included) by SHA-256.
snap() {
  (cd "$work" && find shoot -type f | LC_ALL=C sort | xargs -r -d '\n' sha256sum) >"$work/snap-\$1.txt"
}
# The label exiftool reads in a sidecar.
label() { exiftool -q -s3 -XMP-xmp:Label "$work/shoot/\$1" 2>/dev/null || true; }
# The develop settings exiftool reads in a sidecar.
develop() { exiftool -q -s3 -sep , -XMP-crs:Exposure2012 -XMP-crs:Contrast2012 "$work/shoot/\$1" 2>/dev/null | paste -sd , -; }
# Waits (ten seconds at most) for the label \$2 in the sidecar \$1.
labelled() {
  local i
  for i in \$(seq 1 100); do [ "\$(label "\$1")" = "\$2" ] && return 0; sleep 0.1; done
  return 1
}
# Whether the list of unwritten sidecars (what the status bar counts) names the photo \$1.
owed() { grep -q "\"\$1\"" "$data/Unwritten Sidecars.json" 2>/dev/null; }
# The colour of the last marks line of the photo \$1 in the diary.
diaryColour() {
  python3 -c 'import json, sys
colour = ""
for line in open(sys.argv[1]):
    entry = json.loads(line)
    if entry.get("kind") == "marks" and entry["path"].endswith("/" + sys.argv[2]):
        colour = entry["marks"].get("color", "")
print(colour)' "$data/diario.jsonl" "\$1"
}
# A bare display has no window manager to make the main window active again once the question is
# gone: a click on its status bar does it.
activate() { xdotool mousemove 700 826 click 1; sleep 0.3; }
# Photo › Move Rejected Photos… by the menu bar (the last enabled item while Restore Moved Rejects
# is disabled), Move to _Scartate, and 9 on the photo \$1, selected before, while the files move.
moveMarking() {
  focus "\$win"
  keys alt Right Right Down Up Return
  dialog
  focus "\$other"
  sleep 0.5
  import -window root "$work/question-\$1.png"
  # The answer; as soon as the first file is set aside (the writes are held back before any file
  # moves), the keyboard back to the main window and the key. A few hundred groups take a few
  # tenths of a second to move, each journaled and synced first.
  xdotool key --clearmodifiers Return
  local i
  for i in \$(seq 1 500); do [ -d "$work/shoot/_Scartate" ] && break; sleep 0.01; done
  xdotool windowfocus "\$win" key --clearmodifiers 9
  still
  [ "\$(diaryColour "\$1")" = blue ] || fail "9 did not reach \$1 before the folder was listed again (move too quick?)"
  [ "\$(label "_Scartate/\${1%.*}.xmp")" = Green ] || fail "9 reached \$1 before its move began"
  snap "moved-\$1"
  owed "\$1" || fail "the status bar calls the blue of \$1 written while its sidecar says Green"
  echo "\$1: marked blue while set aside, its sidecar there says Green"
}
restore() {
  focus "\$win"
  activate
  keys alt Right Right Down Up Return  # its last item, Restore Moved Rejects
  still
  import -window root "$work/restored-\$1.png"
  snap "restored-\$1"
  [ "\$(label "\${1%.*}.xmp")" = Blue ] || fail "\$1: exiftool reads '\$(label "\${1%.*}.xmp")' after the restore"
  ! owed "\$1" || fail "\$1: still said not written after the restore"
  echo "\$1: back, exiftool reads Blue"
}

"$app" "$work/shoot" & pid=\$!
window
still  # the folder read in capture order, whose first photo Home selects
focus
# Every photo rejected but the first (DSC_0001), which keeps the folder from being left empty.
keys ctrl+a x Home u
still 20  # a sidecar for every photo
keys Right  # IMG_0002, second by capture time
moveMarking IMG_0002.CR2
restore IMG_0002.CR2

# Again, with a restart between the move and the restore.
keys Home Right Right  # IMG_0003
moveMarking IMG_0003.CR3
keys ctrl+q
ended
"$app" & pid=\$!
window
still  # the tab restored and its folder read
owed IMG_0003.CR3 || fail "after a restart the blue of IMG_0003.CR3 is said written while its sidecar says Green"
restore IMG_0003.CR3

# Undo, Redo, Undo of a move after a mark given during it.
keys Home Right Right Right  # DSC00004
moveMarking DSC00004.ARW
focus "\$win"
activate
keys ctrl+z
still
labelled DSC00004.xmp Blue || fail "Undo: exiftool reads '\$(label DSC00004.xmp)' in the sidecar at home"
keys ctrl+shift+z
still
[ -f "$work/shoot/_Scartate/DSC00004.xmp" ] || fail "Redo did not set the sidecar aside again"
keys ctrl+z
still
import -window root "$work/undone-twice.png"
snap "restored-DSC00004.ARW"
[ ! -e "$work/shoot/_Scartate" ] || fail "Undo, Redo, Undo left \$(ls "$work/shoot/_Scartate" | head -n 3 | paste -sd ' ' -) in _Scartate"
[ "\$(label DSC00004.xmp)" = Blue ] || fail "Undo, Redo, Undo: exiftool reads '\$(label DSC00004.xmp)' at home"
[ "\$(develop DSC00004.xmp)" = "+0.35,+12" ] || fail "Undo, Redo, Undo: the develop settings read '\$(develop DSC00004.xmp)' at home"
! owed DSC00004.ARW || fail "DSC00004.ARW still said not written after Undo, Redo, Undo"
echo "DSC00004.ARW: back after Undo, Redo, Undo, exiftool reads Blue and its develop settings"
keys ctrl+q
dialog  # every photo is back and rejected: the question comes, Escape leaves them
focus "\$other"
keys Escape
ended
INNER
e2e_session

# Every file came back as it was set aside, but the sidecar that did not say blue.
python3 - "$work" <<'CHECK'
import os, sys
work = sys.argv[1]
def snap(step):
    files = {}
    for line in open(os.path.join(work, f"snap-{step}.txt")):
        digest, path = line.rstrip("\n").split("  ", 1)
        files[path.replace("shoot/_Scartate/", "shoot/")] = digest
    return files
for photo in ("IMG_0002.CR2", "IMG_0003.CR3", "DSC00004.ARW"):
    moved, restored = snap(f"moved-{photo}"), snap(f"restored-{photo}")
    changed = sorted(p for p in moved.keys() | restored.keys() if moved.get(p) != restored.get(p))
    sidecar = "shoot/" + photo.rsplit(".", 1)[0] + ".xmp"
    assert changed == [sidecar], (photo, changed[:10])
    print(f"ok: {photo}: {len(moved)} files back as they were set aside, its sidecar written")
CHECK
