#!/usr/bin/env bash
# Who has the keyboard when photos appear, under a virtual X display and without a click on a cell:
# the photos take every key they know, the arrows as well as the marks.
# 1. Right after a launch with a folder: 3 6 p Right Right 5 gives the first photo three stars,
#    red and a pick, and the third photo five stars.
# 2. After a second launch hands over another folder: 2 Right 4.
#   launch_keys_e2e.sh APP MAKE_SHOOT
# Exits 77 (skipped) when a tool it needs is missing.
set -euo pipefail
app=$1 make_shoot=$2
lib=$(cd "$(dirname "$0")" && pwd)/lib.sh
. "$lib"
e2e_require xvfb-run xdotool exiftool
[ -x "$make_shoot" ] || { echo "skipped: make-shoot missing"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
e2e_home "$work"
# Capture order follows the numbers: DSC_0001.NEF, IMG_0002.CR2, IMG_0003.CR3, …
for shoot in first second; do "$make_shoot" "$work/$shoot" --count 6 >/dev/null; done

cat >"$work/session.sh" <<INNER
#!/usr/bin/env bash
set -euo pipefail
. "$lib"

# 1. Launched with a folder; the window gets the keyboard, no cell is clicked.
"$app" "$work/first" & pid=\$!
window
quiet 4
focus
keys 3 6 p Right Right 5

# 2. Another folder handed over by a second launch.
timeout 10 "$app" "$work/second" || fail "second launch did not hand over"
sleep 3
focus
keys 2 Right 4

sleep 1.5
kill -0 \$pid 2>/dev/null || fail "the program is gone"
quit
INNER
chmod +x "$work/session.sh"
xvfb-run -a -s "-screen 0 1440x900x24" "$work/session.sh"

sleep 1
failed=0
# Each folder: the sidecars written, then each one's rating, label and pick.
check() {
  local folder=$1 want=$2; shift 2
  local written
  written=$(cd "$work/$folder" && ls -- *.xmp 2>/dev/null | sort | tr '\n' ' ')
  [ "$written" = "$want" ] || { echo "FAIL: $folder: sidecars '$written', expected '$want'"; failed=1; return; }
  while [ $# -gt 0 ]; do
    local got
    got=$(exiftool -s3 -XMP-xmp:Rating -XMP-xmp:Label -XMP-xmpDM:Pick "$work/$folder/$1" | tr '\n' ' ')
    [ "$got" = "$2" ] || { echo "FAIL: $folder/$1 holds '$got', expected '$2'"; failed=1; }
    shift 2
  done
}
check first "DSC_0001.xmp IMG_0003.xmp " DSC_0001.xmp "3 Red 1 " IMG_0003.xmp "5 "
check second "DSC_0001.xmp IMG_0002.xmp " DSC_0001.xmp "2 " IMG_0002.xmp "4 "
[ "$failed" = 0 ] || exit 1
echo "launch keys e2e: ok"
