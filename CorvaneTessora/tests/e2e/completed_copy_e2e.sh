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
e2e_require Xvfb xdotool import convert
raw=/usr/share/doc/rawtran/IMG_5952.CR2
[ -f "$raw" ] || { echo "skipped: the complete Canon RAW of the rawtran-doc package is not installed"; exit 77; }
[ -f "$samples/jpeg/_MG_0631.JPG" ] && [ -f "$samples/jpeg/canon-dslr.jpg" ] && [ -f "$samples/jpeg/DSC_0001.JPG" ] ||
  { echo "skipped: samples missing"; exit 77; }

e2e_work '*.png'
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
# The grid's tags once they have settled on \$2 (or stayed elsewhere for ten seconds), shot into \$1.
gridTags() {
  local try
  for try in 1 2 3 4 5; do
    import -window root "\$1"
    [ "\$(damagedTags "\$1")" != "\$2" ] || break
    sleep 2
  done
  damagedTags "\$1"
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
# The capture times read, then the thumbnails drawn; still for 0.8 s, so that a short gap between
# the two is not taken for the end.
still 20 0.8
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
e2e_display "$work/session.sh"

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
