#!/usr/bin/env bash
# Undo and redo of setting rejects aside, as a user does it under a virtual X display. Every photo
# of a small shoot has a sidecar from another program holding a client keyword. The user rejects
# one photo, gives Photo › Move Rejected Photos… and moves it to "_Scartate", then Ctrl+Z,
# Ctrl+Shift+Z, Ctrl+Z; then the same into the Trash. After each step every file of the folder,
# of "_Scartate" and of the Trash is compared by SHA-256: each undo leaves every file as it was
# before the move, each redo as it was after it, and the sidecars keep the client keyword and the
# reject (read with exiftool). Last, closing the tab twice and quitting while a sidecar write is
# flushed asks the rejects question once, and "Leave Them" lets the application end.
#   rejects_undo_e2e.sh APP MAKE_SHOOT [SHOTS_DIR]
# Exits 77 (skipped) when a tool it needs is missing.
set -euo pipefail
app=$1 make_shoot=$2 shots=${3:-}
lib=$(cd "$(dirname "$0")" && pwd)/lib.sh
. "$lib"
e2e_require Xvfb xdotool exiftool import sha256sum python3
e2e_tool "$make_shoot" make-shoot

e2e_work
e2e_home "$work"
"$make_shoot" "$work/shoot" --count 4 >/dev/null
for photo in "$work/shoot"/*; do
  exiftool -q -XMP-dc:Subject="Cliente Rossi" -XMP-xmp:Rating=2 "${photo%.*}.xmp"
done

cat >"$work/session.sh" <<INNER
#!/usr/bin/env bash
set -euo pipefail
. "$lib"
# The SHA-256 of every file of the shoot (its "_Scartate" included) and of the Trash.
snap() {
  still  # the move and the sidecar writes, which wait 0.3 s
  (cd "$work" && { find shoot home/data/Trash/files -type f 2>/dev/null || true; } | LC_ALL=C sort |
    xargs -r -d '\n' sha256sum) >"$work/snap-\$1.txt"
  echo "step \$1: \$(wc -l <"$work/snap-\$1.txt") files"
}
# Photo › Move Rejected Photos… from the menu bar by keyboard (Alt, along to Photo, open it, up to
# the item: the last enabled one while Restore Moved Rejects is disabled), then the answer keys.
move_rejected() {
  focus "\$win"
  keys alt Right Right Down Up Return
  dialog
  focus "\$other"
  sleep 0.5
  import -window root "$work/question-\$1.png"
  shift
  keys "\$@"
}

# Whether the rejected files are set aside (\$1 = away) or all back (here).
settled() {
  local away
  away=\$( (ls "$work/shoot/_Scartate"; ls "$work/home/data/Trash/files") 2>/dev/null | wc -l)
  if [ "\$1" = away ]; then [ "\$away" -gt 0 ]; else [ "\$away" = 0 ]; fi
}
# A bare display has no window manager to make the main window active again once the question is
# gone, and an inactive window takes no shortcut: a click on its status bar does it, as the
# toolkit asks for the activation of a window clicked.
activate() { focus "\$win"; xdotool mousemove 700 826 click 1; sleep 0.3; }
# A key for the main window, then the files once they are \$3; a key not taken is given once more.
step() {
  local attempt i
  for attempt in 1 2; do
    activate
    keys "\$2"
    for i in \$(seq 1 30); do settled "\$3" && break 2; sleep 0.1; done
    echo "step \$1: the key was not taken, again"
  done
  snap "\$1"
}

"$app" "$work/shoot" & pid=\$!
window
still  # the folder read: Return opens its first photo
focus "\$win"
keys Return x Escape
snap before

move_rejected scartate Return
snap moved
step undo1 ctrl+z here
step redo1 ctrl+shift+z away
step undo2 ctrl+z here

# The question now offers _Scartate, the last answer, first: Tab along to Move to Trash.
move_rejected trash Tab Return
snap trashed
step trash-undo1 ctrl+z here
step trash-redo1 ctrl+shift+z away
step trash-undo2 ctrl+z here

# Star a photo, close the tab twice and quit while that sidecar write is flushed before the
# question: one question, and Leave Them ends the run.
focus "\$win"
xdotool mousemove 451 254 click 1  # the grid's first cell takes the keys (stars keep a reject)
sleep 0.5
xdotool key --clearmodifiers 3 ctrl+w ctrl+w ctrl+q
dialog
focus "\$other"
import -window root "$work/closing.png"
keys Escape
sleep 1
import -window root "$work/after-leave.png"
ended
INNER
chmod +x "$work/session.sh"
status=0
e2e_display "$work/session.sh" || status=$?
if [ -n "$shots" ]; then mkdir -p "$shots" && cp "$work"/*.png "$work"/snap-*.txt "$shots/" 2>/dev/null || true; fi
[ "$status" = 0 ] || { echo "FAIL: the session"; exit 1; }

# The rejected photo: the one whose sidecar holds the reject.
rejected=""
for sidecar in "$work/shoot"/*.xmp; do
  [ "$(exiftool -s3 -XMP-xmpDM:Pick "$sidecar")" = -1 ] && rejected=$sidecar
done
[ -n "$rejected" ] || { echo "FAIL: no sidecar holds the reject"; exit 1; }
for sidecar in "$work/shoot"/*.xmp; do
  [ "$(exiftool -s3 -XMP-dc:Subject "$sidecar")" = "Cliente Rossi" ] || { echo "FAIL: client keyword lost in $sidecar"; exit 1; }
done

python3 - "$work" "$(basename "$rejected")" <<'CHECK'
import os, sys
work, sidecar = sys.argv[1], sys.argv[2]
def snap(step):
    files = {}
    for line in open(os.path.join(work, f"snap-{step}.txt")):
        digest, path = line.rstrip("\n").split("  ", 1)
        files[path] = digest
    return files
before = snap("before")
assert f"shoot/{sidecar}" in before, sorted(before)
for step in ("undo1", "undo2", "trash-undo1", "trash-undo2"):
    now = snap(step)
    assert now == before, (step, {p: (before.get(p), now.get(p)) for p in before.keys() | now.keys() if before.get(p) != now.get(p)})
moved, trashed = snap("moved"), snap("trashed")
assert moved.get(f"shoot/_Scartate/{sidecar}") == before[f"shoot/{sidecar}"], ("the sidecar went to _Scartate as it was", sorted(moved))
assert trashed.get(f"home/data/Trash/files/{sidecar}") == before[f"shoot/{sidecar}"], ("the sidecar went to the Trash as it was", sorted(trashed))
assert snap("redo1") == moved, "redo into _Scartate"
assert snap("trash-redo1") == trashed, "redo into the Trash"
assert sorted(moved.values()) == sorted(before.values()) == sorted(trashed.values()), "files were written"
print("ok: undo, redo and undo left every file as it was;", len(before), "files, rejected", sidecar)
CHECK
