#!/usr/bin/env bash
# The application as a user meets it, under a virtual X display: open a shoot from the command
# line, see real thumbnails, open the viewer, step, mark by keys, undo, quit; then read what it
# left behind (sidecars with exiftool, the marks diary, the stored tabs), start it again on the
# same photo, and hand a second folder to the running instance from a second launch.
#   app_e2e.sh APP MAKE_SHOOT [SHOTS_DIR]
# Exits 77 (skipped) when a tool it needs is missing.
set -euo pipefail
app=$1 make_shoot=$2 shots=${3:-}
lib=$(cd "$(dirname "$0")" && pwd)/lib.sh
. "$lib"
e2e_require Xvfb xdotool exiftool import convert python3
e2e_tool "$make_shoot" make-shoot

e2e_work
e2e_home "$work"
"$make_shoot" "$work/shoot" --count 12 >/dev/null
"$make_shoot" "$work/second" --count 3 >/dev/null

cat >"$work/session.sh" <<INNER
#!/usr/bin/env bash
set -euo pipefail
. "$lib"

# First run: the shoot from the command line.
"$app" "$work/shoot" & pid=\$!
window
# The folder read, then its first thumbnails drawn; still for 0.8 s, so that a short gap between
# the two is not taken for the end.
still 20 0.8
focus
import -window root "$work/grid.png"
# Real thumbnails: the first row of cells holds thousands of colours, placeholders a handful.
colours=\$(convert "$work/grid.png" -crop 1100x220+90+100 -format %k info:)
[ "\$colours" -gt 2000 ] || fail "grid shows no thumbnails (\$colours colours)"
keys Return Right 3 7 x ctrl+z
still
import -window root "$work/viewer.png"
quit

# Second run: no paths; the tab comes back on the same photo. Then a second launch hands over
# another folder to this one and ends at once.
"$app" & pid=\$!
window
still  # the tab restored on its photo, which Return opens and 1 marks
focus
keys Return 1
timeout 10 "$app" "$work/second" || fail "second launch did not hand over"
still  # the folder opened as a tab
kill -0 \$pid 2>/dev/null || fail "first instance gone"
quit
INNER
chmod +x "$work/session.sh"
e2e_display "$work/session.sh"
if [ -n "$shots" ]; then mkdir -p "$shots" && cp "$work/grid.png" "$work/viewer.png" "$shots/"; fi

# One photo was marked: the first run gave it 3 stars and yellow and undid its reject; the second
# run, back on the same photo, gave it 1 star. So exactly one sidecar, holding exactly that.
sidecars=$(ls "$work/shoot"/*.xmp 2>/dev/null | wc -l)
[ "$sidecars" = 1 ] || { echo "FAIL: $sidecars sidecars written, one expected"; exit 1; }
sidecar=$(ls "$work/shoot"/*.xmp)
marked=$(cd "$work/shoot" && ls | grep -v '\.xmp$' | grep "^$(basename "${sidecar%.xmp}")\.")
rating=$(exiftool -s3 -XMP-xmp:Rating "$sidecar")
label=$(exiftool -s3 -XMP-xmp:Label "$sidecar")
[ "$rating" = 1 ] || { echo "FAIL: rating '$rating' in $sidecar"; exit 1; }
[ "$label" = Yellow ] || { echo "FAIL: label '$label' in $sidecar"; exit 1; }
reject=$(exiftool -s3 -XMP-xmpDM:Pick "$sidecar" || true)
[ -z "$reject" ] || [ "$reject" != -1 ] || { echo "FAIL: the undone reject is in $sidecar"; exit 1; }

python3 - "$work" "$marked" <<'CHECK'
import json, sys, os
work, photo = sys.argv[1], sys.argv[2]
data = os.path.join(work, "home/data/Corvane Tessora")
lines = [json.loads(l) for l in open(os.path.join(data, "diario.jsonl")) if l.strip()]
marks = [l for l in lines if photo in json.dumps(l)]
assert marks, "no diary line for the marked photo"
settings = json.load(open(os.path.join(work, "home/config/Corvane Tessora/settings.json")))
tabs = settings["openTabs"]
assert len(tabs) == 2, tabs
assert tabs[0]["folder"].endswith("/shoot"), tabs[0]
assert tabs[1]["folder"].endswith("/second"), tabs[1]
assert settings["currentTab"] == tabs[1]["id"], settings["currentTab"]
diary = open(os.path.join(data, "Beta/Diary.log")).read()
assert diary.count("Folder opened") >= 2 and diary.rstrip().endswith("Quit"), diary
print("ok:", len(marks), "diary lines for", photo)
CHECK
