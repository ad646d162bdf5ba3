#!/usr/bin/env bash
# Stacks as a user meets them, under a virtual X display: a shoot with a camera's exposure bracket
# and a three-frame panorama copied in shows both as closed stacks with their badges; a rating
# given to a closed stack lands in every frame's sidecar, Return opens a stack in place so that a
# rating reaches one frame alone, and Escape closes it again.
#   stacks_e2e.sh APP MAKE_SHOOT SAMPLES [SHOTS_DIR]
# The sample frames are camera JPEGs; they are copied under their cameras' RAW names (the content
# decides how a file is read, the name that it gets a sidecar), so the marks can be read back from
# the sidecars with exiftool. Exits 77 (skipped) when a tool or the samples are missing.
set -euo pipefail
app=$1 make_shoot=$2 samples=$3 shots=${4:-}
lib=$(cd "$(dirname "$0")" && pwd)/lib.sh
. "$lib"
e2e_require Xvfb xdotool exiftool import convert
e2e_tool "$make_shoot" make-shoot
bracket=$samples/brackets/sony-rx100m6 panorama=$samples/scenes/panorama/arches-nikon-d7000
[ -d "$bracket" ] && [ -d "$panorama" ] || { echo "skipped: samples missing"; exit 77; }

e2e_work '*.png'
"$make_shoot" "$work/shoot" --count 6 >/dev/null
for f in "$bracket"/*.JPG; do cp "$f" "$work/shoot/$(basename "$f" .JPG).ARW"; done
for f in "$panorama"/*.jpg; do cp "$f" "$work/shoot/$(basename "$f" .jpg).NEF"; done
chmod u+w "$work/shoot"/*

# How many stack badges a screenshot of the grid shows: the patches of the badges' purple; none
# while the launch splash, of the same purple, still covers the grid.
cat >"$work/badges.sh" <<'BADGES'
badges() {
  convert "$1" -crop 1100x700+250+140 +repage -fuzz 12% -fill black +opaque 'rgb(122,21,196)' \
    -fill white -opaque 'rgb(122,21,196)' -define connected-components:verbose=true \
    -define connected-components:area-threshold=150 -connected-components 8 null: |
    awk '/srgb\(255,255,255\)/ { if ($4 < 20000) n++; else splash = 1 } END { print splash ? 0 : n + 0 }'
}
BADGES
. "$work/badges.sh"

# Sorted by capture time the grid begins with the panorama (2011), then the Sony shots: the single
# DSC08193, the broken-off series DSC08194-95, the bracket whose exposures give DSC08196-98, then
# DSC08199 and DSC08200; the shoot's own photos (2024) follow.
cat >"$work/session.sh" <<INNER
#!/usr/bin/env bash
set -euo pipefail
. "$lib"
. "$work/badges.sh"
"$app" "$work/shoot" & pid=\$!
window
focus
# The details of every photo are read, then the stacks analysed: wait until both badges show at
# the top of the grid (Home again each time: the list changes under the selection meanwhile).
for i in \$(seq 1 60); do
  keys Home
  sleep 0.6
  import -window root "$work/stacks-closed.png"
  [ "\$(badges "$work/stacks-closed.png")" -ge 2 ] && break
done
sleep 0.5
keys 3                           # the closed panorama: every frame
keys Right Right Right Right 4   # the closed bracket: every frame
keys Return                      # opens where it is
still
import -window root "$work/stack-open.png"
keys Right 2                     # its second frame alone
keys Escape                      # closes it; the closed cell is current again
keys Right 1                     # the photo after the bracket
quiet 1.5                        # a pause for the sidecar writer; the quit writes what it holds
quit
INNER
chmod +x "$work/session.sh"

# A virtual display on a loaded machine now and then loses a key; each attempt starts afresh.
for attempt in 1 2 3; do
  rm -rf "$work/home" "$work/run" "$work/shoot"/*.xmp
  e2e_home "$work"
  ok=1
  e2e_display "$work/session.sh" || ok=0
  if [ $ok = 1 ]; then
    # Two closed stacks with their badges; opened, the bracket shows one badge on each frame.
    closed=$(badges "$work/stacks-closed.png") open=$(badges "$work/stack-open.png")
    rated() { exiftool -s3 -XMP-xmp:Rating "$work/shoot/$1.xmp" 2>/dev/null || true; }
    want="JDW_9518=3 JDW_9519=3 JDW_9520=3 DSC08196=4 DSC08197=2 DSC08198=4 DSC08199=1 DSC08193= DSC08195= DSC08200="
    got=""
    for pair in $want; do got="$got ${pair%%=*}=$(rated "${pair%%=*}")"; done
    sidecars=$(ls "$work/shoot"/*.xmp 2>/dev/null | wc -l)
    if [ "$closed" = 2 ] && [ "$open" = 4 ] && [ "${got# }" = "$want" ] && [ "$sidecars" = 7 ]; then
      echo "ok: $closed badges closed, $open with the bracket open; ratings$got"
      exit 0
    fi
    echo "attempt $attempt: $closed badges closed, $open open, $sidecars sidecars, ratings$got (want $want)"
  fi
  [ $attempt -lt 3 ] || { echo "FAIL"; exit 1; }
done
