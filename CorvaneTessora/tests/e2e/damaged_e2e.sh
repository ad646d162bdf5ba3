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
e2e_require xvfb-run xdotool import convert
[ -x "$make_shoot" ] || { echo "skipped: make-shoot missing"; exit 77; }
[ -f "$samples/raw/sony-arw/sample.arw" ] && [ -f "$samples/jpeg/_MG_0631.JPG" ] || { echo "skipped: samples missing"; exit 77; }

work=$(mktemp -d)
keep() { if [ -n "$shots" ]; then mkdir -p "$shots" && cp "$work"/*.png "$shots/" 2>/dev/null || true; fi; }
trap 'keep; rm -rf "$work"' EXIT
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
# Pixels of exactly the colour \$2 in the screenshot \$1, within the area \$3.
pixels() { convert "\$1" -crop "\$3" +repage -fill white -opaque "\$2" -fill black +opaque white -format '%[fx:round(mean*w*h)]' info:; }
# The viewer's notice (an orange plate in its bar) and the inspector's notice title (orange text,
# the orange of the title bar's badge too, hence the inspector's area alone).
viewerSays() { [ "\$(pixels "\$1" 'rgb(178,92,0)' 740x760+260+140)" -gt 1000 ]; }
inspectorSays() { [ "\$(pixels "\$1" 'rgb(255,159,10)' 420x760+1020+140)" -gt 100 ]; }
# Whether \$1 (viewerSays or inspectorSays) holds for the screen, shot into \$2: asked again once
# the application has gone still, as a busy machine may take a while to decode and redraw.
shows() {
  local try
  for try in 1 2; do
    [ "\$try" = 1 ] || still
    import -window root -quality 10 "\$2"  # the fastest PNG compression: half the time of the default
    "\$1" "\$2" && return 0
  done
  return 1
}
# The damaged tags of the grid: orange plates about 13 points high over the thumbnails.
tags() {
  convert "\$1" -crop 740x680+260+140 +repage -fuzz 6% -fill 'rgb(255,0,255)' -opaque 'rgb(178,92,0)' -fuzz 0 \
    -fill black +opaque 'rgb(255,0,255)' -define connected-components:verbose=true \
    -define connected-components:area-threshold=150 -connected-components 8 null: |
    awk '/srgb\(255,0,255\)/ { split(\$2, box, "[x+]"); if (box[2] >= 10 && box[2] <= 18) n++ } END { print n + 0 }'
}

"$app" "$work/shoot" & pid=\$!
window
quiet 10  # the splash, the capture times, then the thumbnails
focus
for try in 1 2 3 4 5; do
  import -window root "$work/grid.png"
  [ "\$(tags "$work/grid.png")" -lt $damaged ] || break
  sleep 2
done
echo "grid tags \$(tags "$work/grid.png")" >"$work/counts"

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
xvfb-run -a -s "-screen 0 1440x900x24" "$work/session.sh"

cat "$work/counts"
expected="grid tags $damaged
grid inspector $damaged
fit viewer $damaged
fit inspector $damaged
actual viewer $damaged
actual inspector $damaged"
[ "$(cat "$work/counts")" = "$expected" ] || { echo "FAIL: $damaged of $count photos are cut RAWs; the window said otherwise"; exit 1; }
echo "ok: $damaged of $count photos said damaged in the grid, the inspector and the viewer at Fit and 100 %"
