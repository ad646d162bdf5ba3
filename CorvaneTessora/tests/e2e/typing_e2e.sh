#!/usr/bin/env bash
# Typing and pasting as a user does, under a virtual X display, on a shoot sorted by capture time.
# 1. With the clipboard empty (as right after login), Ctrl+V, Shift+Insert and a middle click in
#    the Advanced Search name list and in the problem report's comment box leave the program
#    running.
# 2. Words typed into the quick search a letter every 0.3 s, while each letter refreshes the grid,
#    stay whole in the field and mark nothing, over the grid and over the viewer: every file of the
#    shoot keeps its sha256 and no sidecar appears. Escape empties the field and hands the keys
#    back to the photos.
# 3. A search that hides the current photo moves to the next photo on screen (capture order, not
#    file names); clearing the search leaves the photo the window showed as current, and the photos
#    it showed selected, as they were, so the next key marks exactly those photos.
# 4. Scrolling Preferences with the wheel over its drop-downs stores no setting.
#   typing_e2e.sh APP MAKE_SHOOT
# Exits 77 (skipped) when a tool it needs is missing.
set -euo pipefail
app=$1 make_shoot=$2
lib=$(cd "$(dirname "$0")" && pwd)/lib.sh
. "$lib"
e2e_require Xvfb xdotool exiftool xclip sha256sum python3
e2e_tool "$make_shoot" make-shoot

e2e_work
e2e_home "$work"
# Capture order follows the numbers (DSC_0001.NEF, IMG_0002.CR2, IMG_0003.CR3, DSC00004.ARW, …),
# name order does not; the Nikon D7100 shot every fifth photo, from DSC_0001.
"$make_shoot" "$work/shoot" --count 40 >/dev/null
ls "$work/shoot"/*.xmp >/dev/null 2>&1 && { echo "FAIL: the shoot starts with sidecars"; exit 1; }
( cd "$work/shoot" && sha256sum -- * ) >"$work/before.sha"

cat >"$work/session.sh" <<INNER
#!/usr/bin/env bash
set -euo pipefail
. "$lib"
alive() { kill -0 \$pid 2>/dev/null || { echo "FAIL: the program ended: \$1"; exit 1; }; }
# What the quick-search field holds, read through the clipboard; the field keeps the keyboard.
field() { xdotool key ctrl+a; sleep 0.2; xdotool key ctrl+c; sleep 0.3; xclip -o -selection clipboard 2>/dev/null || true; }
# The files as the last marks left them: typing in the field changes none of them.
cp "$work/before.sha" "$work/marked.sha"
unchanged() {
  ( cd "$work/shoot" && sha256sum -- * ) | cmp -s - "$work/marked.sha" || fail "files changed \$1"
}
typed() {
  keys ctrl+alt+f
  xdotool type --delay 300 "\$1"
  still  # the refreshes of the last letters
  local held; held=\$(field)
  [ "\$held" = "\$1" ] || fail "the field holds '\$held' after typing '\$1'"
  unchanged "after typing '\$1'"
}

"$app" "$work/shoot" & pid=\$!
window
still  # the folder read and drawn, before the keys open windows over it
focus

# 1. Pastes with an empty clipboard.
keys ctrl+f
titled 'Advanced Search' 30 || fail "no Advanced Search window"
adv=\$found
focus \$adv
keys ctrl+v shift+Insert
xdotool mousemove --window \$adv 260 150 click 2; sleep 0.5
alive "paste into the name list"
keys Escape
focus
keys ctrl+shift+b
titled 'Report a Problem' 30 || fail "no report window"
report=\$found
focus \$report
xdotool mousemove --window \$report 260 200 click 1; sleep 0.3
keys ctrl+v shift+Insert
xdotool mousemove --window \$report 260 200 click 2; sleep 0.5
alive "paste into the report's comment"
xdotool windowunmap \$report 2>/dev/null || true
focus

# 2. Words typed into the quick search.
typed canon5
keys Escape
typed expo
keys Escape
# The same over the viewer, where a search shows another set of photos.
keys space
typed slt
keys Escape Escape  # the search, then the viewer
# Escape emptied the field: a letter typed after the end of what it holds is all it holds.
keys ctrl+alt+f End q
[ "\$(field)" = q ] || fail "Escape left the search in the field"
keys Escape
unchanged "after Escape"

# 3. The selection in a search. Escape gave the grid the keys: Home, then the third photo on
# screen, IMG_0003.CR3 (a Canon).
keys Home Right Right
typed d7100
keys Return  # the search hid IMG_0003: the next D7100 on screen, DSC_0006, is current
keys ctrl+alt+f Escape 4  # cleared: DSC_0006 is still current and gets the stars
for i in \$(seq 1 50); do [ -e "$work/shoot/DSC_0006.xmp" ] && break; sleep 0.1; done
still
( cd "$work/shoot" && sha256sum -- * ) >"$work/marked.sha"
# Every D7100 selected in the search, then the search cleared: the label goes to those eight.
keys Home Right Right
typed d7100
keys Return ctrl+a
keys ctrl+alt+f Escape 7
still
alive "the searches"

# 4. Preferences scrolled with the wheel, the pointer passing over its drop-downs and slider.
keys ctrl+comma
titled 'Preferences' 30 || fail "no Preferences window"
prefs=\$found
focus \$prefs
# Down the whole window: the form soon stops at its end, and the turns go on over every control.
for y in \$(seq 60 40 780); do
  xdotool mousemove --window \$prefs 300 \$y click --repeat 2 --delay 100 5; sleep 0.1
done
sleep 0.5
focus
quit
INNER
chmod +x "$work/session.sh"
e2e_display "$work/session.sh"

d7100="DSC_0001 DSC_0006 DSC_0011 DSC_0016 DSC_0021 DSC_0026 DSC_0031 DSC_0036"
written=$(cd "$work/shoot" && ls -- *.xmp 2>/dev/null | sort | tr '\n' ' ')
[ "$written" = "$(printf '%s.xmp ' $d7100)" ] || { echo "FAIL: sidecars written: '$written'"; exit 1; }
rating() { exiftool -s3 -XMP-xmp:Rating "$work/shoot/$1"; }
label() { exiftool -s3 -XMP-xmp:Label "$work/shoot/$1"; }
for photo in $d7100; do
  stars=""
  [ "$photo" = DSC_0006 ] && stars=4
  [ "$(rating $photo.xmp)" = "$stars" ] || { echo "FAIL: $photo rated '$(rating $photo.xmp)'"; exit 1; }
  [ "$(label $photo.xmp)" = Yellow ] || { echo "FAIL: $photo labelled '$(label $photo.xmp)'"; exit 1; }
done
# The wheel only scrolled Preferences: no setting was stored.
python3 - "$work/home/config/Corvane Tessora/settings.json" <<'CHECK' || { echo "FAIL: the wheel changed a setting"; exit 1; }
import json, sys
stored = json.load(open(sys.argv[1]))
changed = [key for key in ("xmpLabelNames", "zoomStartPercent", "appLanguage", "autoAdvanceDelay") if key in stored]
assert not changed, changed
CHECK
# Every photo itself is as it was.
( cd "$work/shoot" && sha256sum -- $(cut -c67- "$work/before.sha") ) | cmp -s - "$work/before.sha" ||
  { echo "FAIL: a photo changed"; exit 1; }
echo "typing e2e: ok"
