#!/usr/bin/env bash
# A copy that completes while its folder is open, as when a card is copied into the folder being
# culled, under a virtual X display. The folder holds the first 3,000,000 bytes of a whole Canon
# CR2, the first half of a camera JPEG and two whole JPEGs:
# - the grid tags the two cut files as damaged, the inspector says so for them, and so does the
#   viewer;
# - the rest of both files is appended while the folder stays open (the files are then the
#   camera's, byte for byte);
# - stepped away from and back to, in the grid and in the viewer, no photo is said damaged any more.
# Each is counted from the screen as damaged_e2e.sh does: the grid's damaged tags, the viewer's
# notice in its own orange and the inspector's notice title in its own.
#   completed_copy_e2e.sh APP SAMPLES_DIR [SHOTS_DIR]
# Exits 77 (skipped) when a tool or the files it needs are missing.
set -euo pipefail
app=$1 samples=$2 shots=${3:-}
lib=$(cd "$(dirname "$0")" && pwd)/lib.sh
. "$lib"
e2e_require xvfb-run xdotool import convert
raw=/usr/share/doc/rawtran/IMG_5952.CR2
[ -f "$raw" ] || { echo "skipped: the complete Canon RAW of the rawtran-doc package is not installed"; exit 77; }
[ -f "$samples/jpeg/_MG_0631.JPG" ] && [ -f "$samples/jpeg/canon-dslr.jpg" ] && [ -f "$samples/jpeg/DSC_0001.JPG" ] ||
  { echo "skipped: samples missing"; exit 77; }

work=$(mktemp -d)
keep() { if [ -n "$shots" ]; then mkdir -p "$shots" && cp "$work"/*.png "$shots/" 2>/dev/null || true; fi; }
trap 'keep; rm -rf "$work"' EXIT
e2e_home "$work"
mkdir "$work/shoot"
jpeg=$samples/jpeg/_MG_0631.JPG
half=$(( $(stat -c %s "$jpeg") / 2 ))
head -c 3000000 "$raw" >"$work/shoot/_MG_0005.CR2"
head -c "$half" "$jpeg" >"$work/shoot/P0006.JPG"
cp "$samples/jpeg/canon-dslr.jpg" "$work/shoot/P0007.JPG"
cp "$samples/jpeg/DSC_0001.JPG" "$work/shoot/P0008.JPG"
chmod u+w "$work/shoot"/*
count=4 cut=2

cat >"$work/session.sh" <<INNER
#!/usr/bin/env bash
set -euo pipefail
. "$lib"
# Pixels of exactly the colour \$2 in the screenshot \$1, within the area \$3.
pixels() { convert "\$1" -crop "\$3" +repage -fill white -opaque "\$2" -fill black +opaque white -format '%[fx:round(mean*w*h)]' info:; }
viewerSays() { [ "\$(pixels "\$1" 'rgb(178,92,0)' 740x760+260+140)" -gt 1000 ]; }
inspectorSays() { [ "\$(pixels "\$1" 'rgb(255,159,10)' 420x760+1020+140)" -gt 100 ]; }
# Whether \$1 holds for the screen, shot into \$2; with \$3 "not", whether it stops holding. Asked
# again once the application has gone still, as a busy machine may take a while to decode and
# redraw.
shows() {
  local try
  for try in 1 2; do
    [ "\$try" = 1 ] || still
    import -window root -quality 10 "\$2"  # the fastest PNG compression: half the time of the default
    if [ "\${3:-}" = not ]; then "\$1" "\$2" || return 1; else "\$1" "\$2" && return 0; fi
  done
  [ "\${3:-}" = not ]
}
tags() {
  convert "\$1" -crop 740x680+260+140 +repage -fuzz 6% -fill 'rgb(255,0,255)' -opaque 'rgb(178,92,0)' -fuzz 0 \
    -fill black +opaque 'rgb(255,0,255)' -define connected-components:verbose=true \
    -define connected-components:area-threshold=150 -connected-components 8 null: |
    awk '/srgb\(255,0,255\)/ { split(\$2, box, "[x+]"); if (box[2] >= 10 && box[2] <= 18) n++ } END { print n + 0 }'
}
# The grid's tags once they have settled on \$2 (or stayed elsewhere for ten seconds), shot into \$1.
gridTags() {
  local try
  for try in 1 2 3 4 5; do
    import -window root "\$1"
    [ "\$(tags "\$1")" != "\$2" ] || break
    sleep 2
  done
  tags "\$1"
}
# The grid photo by photo from the first, then the viewer from the last back to the first: how many
# photos the inspector, then the viewer and the inspector beside it, say damaged. \$1 names the
# round; with \$2 "not", a photo counts unless the notice stays away.
walk() {
  local i said=0 viewer=0 inspector=0
  keys Home
  for i in \$(seq 1 $count); do
    [ "\$i" = 1 ] || keys Right
    still  # the photo's details read and shown
    if shows inspectorSays "$work/\$1-grid-\$i.png" \${2:-}; then said=\$((said + 1)); fi
  done
  keys Return
  for i in \$(seq 1 $count); do
    [ "\$i" = 1 ] || keys Left
    still  # the photo developed and shown
    if shows viewerSays "$work/\$1-viewer-\$i.png" \${2:-}; then viewer=\$((viewer + 1)); fi
    if shows inspectorSays "$work/\$1-viewer-\$i.png" \${2:-}; then inspector=\$((inspector + 1)); fi
  done
  keys Escape
  echo "\$1 grid inspector \$said" >>"$work/counts"
  echo "\$1 viewer \$viewer" >>"$work/counts"
  echo "\$1 viewer inspector \$inspector" >>"$work/counts"
}

"$app" "$work/shoot" & pid=\$!
window
quiet 10  # the splash, the capture times, then the thumbnails
focus
echo "cut grid tags \$(gridTags "$work/cut-grid.png" $cut)" >"$work/counts"
walk cut
# The copy completes while the folder stays open.
tail -c +3000001 "$raw" >>"$work/shoot/_MG_0005.CR2"
tail -c +$((half + 1)) "$jpeg" >>"$work/shoot/P0006.JPG"
cmp -s "$raw" "$work/shoot/_MG_0005.CR2" && cmp -s "$jpeg" "$work/shoot/P0006.JPG" || fail "the copies did not complete"
# Away from the first photo and back, then every photo in turn.
keys Right Left
walk whole not
echo "whole grid tags \$(gridTags "$work/whole-grid.png" 0)" >>"$work/counts"
quit
INNER
chmod +x "$work/session.sh"
xvfb-run -a -s "-screen 0 1440x900x24" "$work/session.sh"

cat "$work/counts"
expected="cut grid tags $cut
cut grid inspector $cut
cut viewer $cut
cut viewer inspector $cut
whole grid inspector 0
whole viewer 0
whole viewer inspector 0
whole grid tags 0"
[ "$(cat "$work/counts")" = "$expected" ] || { echo "FAIL: the completed copies were said damaged (or the cut ones were not)"; exit 1; }
echo "ok: $cut cut copies said damaged, and no photo once they completed and were shown again"
