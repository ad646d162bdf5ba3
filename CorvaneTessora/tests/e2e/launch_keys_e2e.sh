#!/usr/bin/env bash
# Who has the keyboard when photos appear, under a virtual X display and without a click on a cell:
# the photos take every key they know, the arrows as well as the marks.
# 1. Launched with a folder, keys from the moment the main window maps, while the launch splash
#    still shows over it: 3 6 p Right Right 5 at 0.3 s intervals gives the first photo three
#    stars, red and a pick, and the third photo five stars. Repeated over fresh launches, as a key
#    lost at launch is lost only now and then: LAUNCH_KEYS_RUNS launches (4 unless given; 20 for a
#    thorough run). The launches take turns in who is given the keyboard: the main window as it
#    maps; the splash as it maps, as a window manager that focuses every new window gives it; the
#    splash clicked, as a window manager that focuses what is clicked gives it. The splash never
#    keeps the keyboard, and the keys typed on it reach the photos all the same.
# 2. After a second launch hands over another folder: 2 Right 4.
#   launch_keys_e2e.sh APP MAKE_SHOOT
# Exits 77 (skipped) when a tool it needs is missing.
set -euo pipefail
app=$1 make_shoot=$2
runs=${LAUNCH_KEYS_RUNS:-4}
lib=$(cd "$(dirname "$0")" && pwd)/lib.sh
. "$lib"
e2e_require Xvfb xdotool exiftool
e2e_tool "$make_shoot" make-shoot

e2e_work
# Capture order follows the numbers: DSC_0001.NEF, IMG_0002.CR2, IMG_0003.CR3, …
"$make_shoot" "$work/shoot" --count 6 >/dev/null
"$make_shoot" "$work/second" --count 6 >/dev/null

cat >"$work/session.sh" <<INNER
#!/usr/bin/env bash
set -euo pipefail
. "$lib"

# The main window into \`win\` as soon as it maps, without waiting for the splash to go: the main
# window is told from the splash by its width (never under its minimum of 900). A window gone
# between the search and the question of its width (the splash closing) has none.
mapped() {
  local i id width
  win=""
  for i in \$(seq 1 600); do
    for id in \$(xdotool search --onlyvisible --pid "\$pid" --name '^Corvane Tessora\$' 2>/dev/null); do
      width=\$(xdotool getwindowgeometry --shell "\$id" 2>/dev/null | sed -n 's/^WIDTH=//p' || true)
      [ "\${width:-0}" -ge 900 ] && win=\$id
    done
    [ -n "\$win" ] && return 0
    sleep 0.05
  done
  fail "no window"
}

# The launch splash into \`splash\` as soon as it maps: of the application's windows named as the
# application, the one narrower than the main window's minimum. False when the main window shows
# without it for half a second: on a machine so busy that the launch outlasts the splash's time,
# the splash goes as soon as it shows, before anyone could give it the keyboard.
splashed() {
  local i id width alone=0
  splash=""
  for i in \$(seq 1 600); do
    for id in \$(xdotool search --onlyvisible --pid "\$pid" --name '^Corvane Tessora\$' 2>/dev/null); do
      width=\$(xdotool getwindowgeometry --shell "\$id" 2>/dev/null | sed -n 's/^WIDTH=//p' || true)
      [ "\${width:-900}" -lt 900 ] && splash=\$id
      [ "\${width:-0}" -ge 900 ] && alone=\$((alone + 1))
    done
    [ -n "\$splash" ] && return 0
    [ \$alone -ge 10 ] && return 1
    sleep 0.05
  done
  fail "no window"
}

# 1. Launched with a folder; the keyboard goes, as \$2 says, to the window as it maps, to the splash
#    as it maps, or to the splash as it is clicked (a bare display has no window manager to give it:
#    the run gives it, before the click reaches the application, as such a window manager does); no
#    cell is clicked, and the keys follow at once.
launch() {
  local X=0 Y=0
  "$app" "\$1" & pid=\$!
  local keyboard=\$2
  if [ "\$keyboard" != window ] && ! splashed; then
    echo "note: the splash had gone before it could be given the keyboard; the window has it"
    keyboard=window
  fi
  case "\$keyboard" in
    window)
      mapped
      xdotool windowfocus --sync "\$win" 2>/dev/null || true ;;
    splash)
      xdotool windowfocus --sync "\$splash" 2>/dev/null || true ;;
    click)
      xdotool windowfocus --sync "\$splash" 2>/dev/null || true
      eval \$(xdotool getwindowgeometry --shell "\$splash")
      xdotool mousemove \$((X + 280)) \$((Y + 170)) click 1 ;;
  esac
  local k
  for k in 3 6 p Right Right 5; do sleep 0.3; xdotool key --clearmodifiers "\$k"; done
  mapped
}

if [ "\${1:-}" = first ]; then
  launch "\$2" "\$3"
  still
  kill -0 \$pid 2>/dev/null || fail "the program is gone"
  quit
  exit 0
fi

# 2. The last launch stays open; another folder handed over by a second launch.
launch "\$2" "\$3"
still
timeout 10 "$app" "$work/second" || fail "second launch did not hand over"
still  # the folder opened as a tab
focus
keys 2 Right 4
still
kill -0 \$pid 2>/dev/null || fail "the program is gone"
quit
INNER
chmod +x "$work/session.sh"

failed=0
# A folder: the sidecars written, then each one's rating, label and pick.
check() {
  local folder=$1 want=$2; shift 2
  local written
  written=$(cd "$folder" && ls -- *.xmp 2>/dev/null | sort | tr '\n' ' ')
  [ "$written" = "$want" ] || { echo "FAIL: $folder: sidecars '$written', expected '$want'"; failed=1; return; }
  while [ $# -gt 0 ]; do
    local got
    got=$(exiftool -s3 -XMP-xmp:Rating -XMP-xmp:Label -XMP-xmpDM:Pick "$folder/$1" | tr '\n' ' ')
    [ "$got" = "$2" ] || { echo "FAIL: $folder/$1 holds '$got', expected '$2'"; failed=1; }
    shift 2
  done
}

# A launch's keys: 3 6 p on one photo and 5 on another, and nothing else. The photo is the first of
# the capture order when the first screen already stands in it; on a machine too busy to read the
# capture times in time it is the first of the order shown then, and the keys follow what is shown.
launched() {
  local folder=$1 written sidecar got first="" fifth=""
  written=$(cd "$folder" && ls -- *.xmp 2>/dev/null | sort | tr '\n' ' ')
  for sidecar in $written; do
    got=$(exiftool -s3 -XMP-xmp:Rating -XMP-xmp:Label -XMP-xmpDM:Pick "$folder/$sidecar" | tr '\n' ' ')
    case "$got" in
      "3 Red 1 ") first=$sidecar ;;
      "5 ") fifth=$sidecar ;;
      *) echo "FAIL: $folder/$sidecar holds '$got'"; failed=1 ;;
    esac
  done
  [ -n "$first" ] && [ -n "$fifth" ] && [ "$(echo $written | wc -w)" = 2 ] ||
    { echo "FAIL: $folder: sidecars '$written', expected one with 3 stars, red and a pick and one with 5 stars"; failed=1; return; }
  if [ "$first" = DSC_0001.xmp ]; then
    [ "$fifth" = IMG_0003.xmp ] || { echo "FAIL: 5 stars on $fifth, expected IMG_0003.xmp"; failed=1; }
  else
    echo "note: the first screen stood in another order; the keys marked $first and $fifth"
  fi
}

# Each launch on a fresh copy of the shoot and in a fresh home, so every one is a first opening.
keyboards=(window splash click)
for run in $(seq 1 "$runs"); do
  mode=first
  [ "$run" = "$runs" ] && mode=last
  keyboard=${keyboards[$(((run - 1) % 3))]}
  rm -rf "$work/run" && mkdir -p "$work/run"
  cp -r "$work/shoot" "$work/run/shoot"
  e2e_home "$work/run"
  e2e_display "$work/session.sh" "$mode" "$work/run/shoot" "$keyboard" ||
    { echo "FAIL: the session of launch $run"; failed=1; continue; }
  sleep 0.5
  echo "launch $run of $runs (keyboard to the $keyboard)"
  launched "$work/run/shoot"
done
check "$work/second" "DSC_0001.xmp IMG_0002.xmp " DSC_0001.xmp "2 " IMG_0002.xmp "4 "
[ "$failed" = 0 ] || exit 1
echo "launch keys e2e: ok ($runs launches)"
