#!/usr/bin/env bash
# RAW files cut short, as a user checking a card before formatting it meets them, under a virtual
# X display. A shoot whose NEF, CR3, ARW and IMG_ CR2 files keep their previews but lost their
# sensor data (as after an interrupted copy), a Sony ARW cut so short that only its thumbnail is
# left, a whole camera JPEG and, when installed, a whole Canon CR2:
# - the grid tags exactly the cut RAWs as damaged;
# - stepping through the grid, the inspector says so for exactly those photos;
# - stepping through the viewer, at Fit and again at 100 %, the viewer's bar and the inspector say
#   so for exactly those photos (never only once a development failed).
# Each is counted from the screen: the grid's damaged tags, the viewer's notice in its own orange
# and the inspector's notice title in its own.
#   damaged_e2e.sh APP MAKE_SHOOT SAMPLES_DIR [SHOTS_DIR]
# Exits 77 (skipped) when a tool or the samples it needs are missing.
set -euo pipefail
app=$1 make_shoot=$2 samples=$3 shots=${4:-}
lib=$(cd "$(dirname "$0")" && pwd)/lib.sh
. "$lib"
e2e_require Xvfb xdotool import convert
e2e_tool "$make_shoot" make-shoot
[ -f "$samples/raw/sony-arw/sample.arw" ] && [ -f "$samples/jpeg/_MG_0631.JPG" ] || { echo "skipped: samples missing"; exit 77; }

e2e_work '*.png'
e2e_home "$work"
"$make_shoot" "$work/shoot" --count 5 >/dev/null
cp "$samples/raw/sony-arw/sample.arw" "$work/shoot/DSC00006.ARW"
cp "$samples/jpeg/_MG_0631.JPG" "$work/shoot/P0007.JPG"
chmod u+w "$work/shoot"/*
count=$(ls "$work/shoot" | wc -l)
# Every RAW but the whole _MG_ CR2 is cut short.
damaged=$(cd "$work/shoot" && ls | grep -v '^_MG_' | grep -vc '\.JPG$')

cat >"$work/session.sh" <<INNER
#!/usr/bin/env bash
set -euo pipefail
. "$lib"

"$app" "$work/shoot" & pid=\$!
window
# The capture times read, then the thumbnails drawn; still for 0.8 s, so that a short gap between
# the two is not taken for the end.
still 20 0.8
focus
for try in 1 2 3 4 5; do
  import -window root "$work/grid.png"
  [ "\$(damagedTags "$work/grid.png")" -lt $damaged ] || break
  sleep 2
done
echo "grid tags \$(damagedTags "$work/grid.png")" >"$work/counts"

# The grid, photo by photo: the inspector's notice.
said=0
for i in \$(seq 1 $count); do
  [ "\$i" = 1 ] || keys Right
  still  # the photo's details read and shown
  if shows inspectorSays "$work/grid-\$i.png"; then said=\$((said + 1)); fi
done
echo "grid inspector \$said" >>"$work/counts"

# The viewer, from the last photo back to the first at Fit, then forth again at 100 %.
keys Return
for mode in fit actual; do
  viewer=0 inspector=0
  [ "\$mode" = fit ] || keys z
  for i in \$(seq 1 $count); do
    if [ "\$i" != 1 ]; then if [ "\$mode" = fit ]; then keys Left; else keys Right; fi; fi
    still  # the photo developed and shown
    if shows viewerSays "$work/\$mode-\$i.png"; then viewer=\$((viewer + 1)); fi
    if shows inspectorSays "$work/\$mode-\$i.png"; then inspector=\$((inspector + 1)); fi
  done
  echo "\$mode viewer \$viewer" >>"$work/counts"
  echo "\$mode inspector \$inspector" >>"$work/counts"
done
quit
INNER
chmod +x "$work/session.sh"
e2e_display "$work/session.sh"

cat "$work/counts"
expected="grid tags $damaged
grid inspector $damaged
fit viewer $damaged
fit inspector $damaged
actual viewer $damaged
actual inspector $damaged"
[ "$(cat "$work/counts")" = "$expected" ] || { echo "FAIL: $damaged of $count photos are cut RAWs; the window said otherwise"; exit 1; }
echo "ok: $damaged of $count photos said damaged in the grid, the inspector and the viewer at Fit and 100 %"
