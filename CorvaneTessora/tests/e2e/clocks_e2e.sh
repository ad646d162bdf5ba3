#!/usr/bin/env bash
# The camera clocks as a user meets them, under a virtual X display: a folder of two cameras whose
# clocks are a known time apart (the tool's truth.json gives the offset and every photo's true
# moment). The Camera Clocks sheet proposes the offset, Accept writes it to the shared
# camera-bodies file, the grid's capture-time order then interleaves the two cameras in their true
# order, and Ctrl+Z restores both the file and the order. The sheet is opened on the photo the
# folder opened on, never moved from: that photo stays selected through Accept, the undo and the
# redo, while the order around it changes.
#   clocks_e2e.sh APP MAKE_TWO_BODIES FOLDER [SHOTS_DIR]
# FOLDER is made once with MAKE_TWO_BODIES (slow) and reused while its truth.json is there.
# Exits 77 (skipped) when a tool it needs is missing.
set -euo pipefail
app=$1 make_two=$2 shoot=$3 shots=${4:-}
lib=$(cd "$(dirname "$0")" && pwd)/lib.sh
. "$lib"
e2e_require Xvfb xdotool import python3
bash "$(dirname "$lib")/two_bodies.sh" "$make_two" "$shoot" || exit $?

e2e_work '*.png' '*.txt'
e2e_home "$work"
# The photos are read, never written; a copy keeps the shared folder clean of anything the run leaves.
mkdir -p "$work/shoot" && cp "$shoot"/*.JPG "$shoot/truth.json" "$work/shoot/"
bodies="$XDG_DATA_HOME/Corvane/Camera Bodies.json"
proposals="$XDG_DATA_HOME/Corvane Tessora/Clock Proposals"
settings="$XDG_CONFIG_HOME/Corvane Tessora/settings.json"

# The shown order, read back from the tab the application stores: the grid's position N is the
# photo the tab remembers after Home and N steps to the right. Given the folder and the settings
# files kept at each position, prints file names, one a line.
cat >"$work/order.py" <<'ORDER'
import json, sys, os
shoot = sys.argv[1]
files = sorted(f for f in os.listdir(shoot) if f.endswith(".JPG"))
for settings in sys.argv[2:]:
    tabs = json.load(open(settings))["openTabs"]
    print(files[tabs[0]["selected"]])
ORDER

cat >"$work/session.sh" <<INNER
#!/usr/bin/env bash
set -euo pipefail
. "$lib"
# The selection the tab stores, as the settings file \$1 holds it.
selected() { grep -o '"selected" *: *[0-9]*' "\$1" 2>/dev/null || true; }
# The first N positions of the grid, as file names: the settings file is kept at each position and
# read once at the end. After each step the run waits for the stored selection to move on, as a
# busy machine may store it a while later.
order() {
  local i shown wait kept=()
  focus "\$win"
  keys Home
  for i in \$(seq 1 \$2); do
    kept+=("$work/\$1-\$(printf %02d \$i).json")
    cp "$settings" "\${kept[-1]}"
    shown=\$(selected "\${kept[-1]}")
    xdotool key --clearmodifiers Right; sleep 0.35
    for wait in \$(seq 1 50); do [ "\$(selected "$settings")" = "\$shown" ] || break; sleep 0.1; done
  done
  python3 "$work/order.py" "$work/shoot" "\${kept[@]}" >"$work/\$1"
}
# Ctrl+Z until the camera-bodies file no longer holds the accepted offset: a loaded display now and
# then drops a chord.
undo() {
  for attempt in 1 2 3; do
    focus "\$win"
    keys ctrl+z
    for i in \$(seq 1 20); do grep -q '"proposal"' "$bodies" || break; sleep 0.1; done
    grep -q '"proposal"' "$bodies" || break
  done
}
quit() {
  for attempt in 1 2 3; do
    focus "\$win"
    keys ctrl+q
    for i in \$(seq 1 50); do kill -0 \$pid 2>/dev/null || return 0; sleep 0.1; done
  done
  fail "did not quit"
}

"$app" "$work/shoot" & pid=\$!
window
focus "\$win"
# The analysis ends when the folder's proposals are stored.
for i in \$(seq 1 600); do
  ls "$proposals"/*.json >/dev/null 2>&1 && break
  sleep 0.2
done
ls "$proposals"/*.json >/dev/null 2>&1 || fail "no clock analysis"
sleep 1
still
cp "$settings" "$work/opened.json"
keys ctrl+shift+t
titled 'Camera Clocks' || fail "no Camera Clocks sheet"
sheet=\$found
still  # drawn, with its evidence photos
import -window root "$work/sheet.png"
# Accept on the second row (the first is the reference camera), then Done: the sheet has a fixed
# size, so its buttons lie at fixed places in it.
eval \$(xdotool getwindowgeometry --shell "\$sheet")
xdotool mousemove \$((X + 680)) \$((Y + 183)) click 1
still
import -window root "$work/accepted.png"
xdotool mousemove \$((X + 830)) \$((Y + 539)) click 1
sleep 0.8
cp "$bodies" "$work/accepted.json" 2>/dev/null || fail "no camera-bodies file after Accept"
still
cp "$settings" "$work/accepted-selection.json"
import -window root "$work/done.png"  # the grid in the true order, still on the photo it opened on
undo
still
cp "$settings" "$work/undone-selection.json"
order before.txt 16
# Ctrl+Shift+Z gives the offset back as Accept gave it (again until the file shows it).
for attempt in 1 2 3; do
  focus "\$win"
  keys ctrl+shift+z
  for i in \$(seq 1 20); do grep -q '"proposal"' "$bodies" && break; sleep 0.1; done
  grep -q '"proposal"' "$bodies" && break
done
still
order after.txt 16
import -window root "$work/grid.png"
undo
still  # the grid in its own order again
import -window root "$work/undone.png"
cp "$bodies" "$work/undone.json"
order undone.txt 16
quit
INNER
chmod +x "$work/session.sh"
# A virtual display on a loaded machine now and then loses a key chord or shows a window late;
# each attempt starts again from a fresh home.
for attempt in 1 2 3; do
  rm -rf "$work/home" "$work/run"
  e2e_home "$work"
  if e2e_display "$work/session.sh"; then break; fi
  [ $attempt -lt 3 ] || exit 1
  echo "attempt $attempt failed; again"
done

python3 - "$work" <<'CHECK'
import json, sys, os
work = sys.argv[1]
truth = json.load(open(os.path.join(work, "shoot/truth.json")))
moment = {f["file"]: f["true_time"] for f in truth["files"]}
body = {f["file"]: f["body"] for f in truth["files"]}
wrong = "B" if truth["clock_right"] == "A" else "A"
serial = next(f["serial"] for f in truth["files"] if f["body"] == wrong)
expected = -truth["offset_seconds"] if wrong == "B" else truth["offset_seconds"]
read = lambda name: [l.strip() for l in open(os.path.join(work, name)) if l.strip()]
before, after, undone = read("before.txt"), read("after.txt"), read("undone.txt")

accepted = json.load(open(os.path.join(work, "accepted.json")))
assert accepted["clockOffsets"].get(serial) == expected, accepted
assert accepted["clockOrigins"].get(serial) == "proposal", accepted
undone_table = json.load(open(os.path.join(work, "undone.json")))
assert serial not in undone_table.get("clockOffsets", {}), undone_table

times = [moment[f] for f in after]
assert times == sorted(times), ("not in true order", after)
assert len({body[f] for f in after}) == 2, ("not interleaved", after)
assert len({body[f] for f in before}) == 1, ("the own clocks already mixed the cameras", before)
assert undone == before, ("undo did not restore the order", undone, before)

# The photo the folder opened on, the first of its own order, stays selected through the sheet's
# Accept and the undo.
files = sorted(f for f in os.listdir(os.path.join(work, "shoot")) if f.endswith(".JPG"))
def selected(name):
    return files[json.load(open(os.path.join(work, name)))["openTabs"][0]["selected"]]
opened = selected("opened.json")
assert opened == before[0], ("the folder did not open on the first photo of its order", opened, before[0])
for name in ("accepted-selection.json", "undone-selection.json"):
    assert selected(name) == opened, ("the selection left the photo it was on", name, selected(name), opened)
print("ok: offset", expected, "for", serial, "; order", " ".join(after[:6]), "...; stayed on", opened)
CHECK
