# Shared by the user-level runs, which drive the real application under a virtual X display.
# The outer script sources it for its checks and its home; the session script that runs under
# e2e_display sources it for the window, key, quit and screen-reading helpers, which use the session's
# `pid` (the application's process) and set `win` (its main window).

# Ends the run as skipped (77) when a tool it needs is missing.
e2e_require() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool missing"; exit 77; }
  done
}

# Ends the run as skipped (77) when the tool $1 of the test set (named $2 in the message) is not
# there to run.
e2e_tool() {
  [ -x "$1" ] || { echo "skipped: $2 missing"; exit 77; }
}

# A folder of the run's own into `work`, removed when the script ends. Given patterns (such as
# '*.png'), the files of the folder that match them are first copied into `shots` when the script
# was given a folder for its shots.
e2e_work() {
  work=$(mktemp -d)
  e2e_kept=("$@")
  trap e2e_end EXIT
}
e2e_end() {
  local pattern
  if [ -n "${shots:-}" ] && [ ${#e2e_kept[@]} -gt 0 ]; then
    mkdir -p "$shots" || true
    for pattern in "${e2e_kept[@]}"; do cp "$work"/$pattern "$shots/" 2>/dev/null || true; done
  fi
  rm -rf "$work"
}

# Runs "$@" (the session script) under a virtual X display of its own, 1440x900, and ends the
# display after it. The server picks a free display number itself and tells it (-displayfd), so runs
# started side by side never take the same one, as two `xvfb-run -a` can when both find the same
# number free. A server that told its number but does not answer on it (seen once on a loaded
# machine: the application could not connect) is ended and another started, at most three times;
# what the last one said is shown when none answers.
e2e_display() {
  local out log server number i try status=0
  out=$(mktemp)
  log=$(mktemp)
  for try in 1 2 3; do
    number=""
    : >"$out"
    Xvfb -displayfd 3 -screen 0 1440x900x24 -nolisten tcp -noreset 3>"$out" >"$log" 2>&1 &
    server=$!
    for i in $(seq 1 100); do
      # Whole once its line has ended.
      [ "$(wc -l <"$out")" -ge 1 ] && { number=$(head -n 1 "$out"); break; }
      kill -0 "$server" 2>/dev/null || break
      sleep 0.1
    done
    if [ -n "$number" ]; then
      for i in $(seq 1 20); do
        DISPLAY=:$number xdotool getdisplaygeometry >/dev/null 2>&1 && break 2
        sleep 0.1
      done
    fi
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
    server=""
  done
  rm -f "$out"
  if [ -z "$server" ]; then
    echo "FAIL: no virtual display answers"
    cat "$log"
    rm -f "$log"
    return 1
  fi
  DISPLAY=:$number "$@" || status=$?
  # A failed run says what became of its display, for whoever looks into it.
  if [ "$status" -ne 0 ]; then
    kill -0 "$server" 2>/dev/null && echo "virtual display :$number still running" || echo "virtual display :$number had ended"
    tail -n 20 "$log"
  fi
  rm -f "$log"
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  return "$status"
}

# Runs the session the run wrote into $work/session.sh under a virtual display of its own; the run
# fails when the session does.
e2e_session() {
  local status=0
  chmod +x "$work/session.sh"
  e2e_display "$work/session.sh" || status=$?
  [ "$status" = 0 ] || { echo "FAIL: the session"; exit 1; }
}

# A home of the run's own under $1, so nothing touches the user's: XDG folders, a private runtime
# folder, no session bus, and the settings file. The guide opens by itself at a first launch and
# the runs look at the main window, so the settings default to the guide turned off; $2, when
# given, is the whole settings JSON instead.
e2e_home() {
  local settings=${2:-}
  [ -n "$settings" ] || settings='{"showsGuideAtLaunch": false}'
  export HOME=$1/home XDG_CONFIG_HOME=$1/home/config XDG_DATA_HOME=$1/home/data
  export XDG_STATE_HOME=$1/home/state XDG_RUNTIME_DIR=$1/run
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME/Corvane Tessora" && chmod 700 "$XDG_RUNTIME_DIR"
  echo "$settings" >"$XDG_CONFIG_HOME/Corvane Tessora/settings.json"
  unset DBUS_SESSION_BUS_ADDRESS QT_QPA_PLATFORM
}

fail() { echo "FAIL: $*"; kill "${pid:-}" 2>/dev/null || true; exit 1; }

# A window of the application, titled $1 (the whole title), into `found`; false when none shows
# within $2 tenths of a second (ten seconds unless given).
titled() {
  local i
  for i in $(seq 1 "${2:-100}"); do
    found=$(xdotool search --onlyvisible --pid "$pid" --name "^$1\$" 2>/dev/null | tail -n 1 || true)
    [ -n "$found" ] && return 0
    sleep 0.1
  done
  return 1
}

# The main window into `win`. The launch splash bears the application's name as well and stays on
# top until it goes (a bare display has no compositor to fade it). On a slow machine the splash can
# be the only window for a while, so the main window is told by its width (never under its minimum
# of 900), and the run waits for the splash to go, so that neither the keyboard nor a screenshot
# lands on it.
window() {
  local i id width
  win=""
  for i in $(seq 1 300); do
    for id in $(xdotool search --onlyvisible --pid "$pid" --name '^Corvane Tessora$' 2>/dev/null); do
      # A window that closed since the search has no geometry: it is passed over, not the run ended.
      width=$(xdotool getwindowgeometry --shell "$id" 2>/dev/null | sed -n 's/^WIDTH=//p' || true)
      [ "${width:-0}" -ge 900 ] && win=$id
    done
    [ -n "$win" ] && break
    # Gone before its window showed (it could not reach the display, or it crashed): no use waiting.
    kill -0 "$pid" 2>/dev/null || fail "the application ended before its window showed"
    sleep 0.1
  done
  [ -n "$win" ] || fail "no window"
  for i in $(seq 1 100); do
    [ "$(xdotool search --onlyvisible --pid "$pid" --name '^Corvane Tessora$' 2>/dev/null | wc -l)" -le 1 ] && break
    sleep 0.1
  done
}

# A window of the application other than the main one (a question) into `other`. Only titled
# windows count: a search by process can also give the display's untitled root window, and on a
# slow machine it would be taken for a question that has not shown yet.
dialog() {
  local i
  for i in $(seq 1 100); do
    other=$(xdotool search --onlyvisible --pid "$pid" --name '.' 2>/dev/null | grep -vx "$win" | tail -n 1 || true)
    [ -n "$other" ] && return 0
    sleep 0.1
  done
  fail "no question"
}

# The processor time, in nanoseconds, that the application's threads have used so far.
used() { cat /proc/"$pid"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%d", s }'; }

# Waits until the application has gone quiet: its threads together used under 5 ms of processor
# time over the last 0.8 s; at most $1 seconds (four unless given), after which the run goes on as
# it would have after a plain wait of that length. Only a pause, before a step that does not depend
# on background work being done: on a loaded machine an application whose threads wait to run uses
# no time either and is taken for a quiet one. A step that reads what background work delivers
# waits with `still`.
quiet() {
  local before now end
  end=$(awk -v now="$EPOCHREALTIME" -v s="${1:-4}" 'BEGIN { printf "%d", (now + s) * 1000 }')
  before=$(used)
  while :; do
    sleep 0.8
    now=$(used)
    # A thread that ends takes its time with it: a smaller total is no proof of quiet.
    [ "$now" -ge "$before" ] && [ $((now - before)) -lt 5000000 ] && return 0
    before=$now
    [ "$(awk -v now="$EPOCHREALTIME" 'BEGIN { printf "%d", now * 1000 }')" -lt "$end" ] || return 0
  done
}

# Gives a window (the main one unless named) the keyboard: a bare display has no window manager
# to do it.
focus() { xdotool windowfocus --sync "${1:-$win}" 2>/dev/null || true; sleep 0.3; }

keys() {
  local k
  for k in "$@"; do xdotool key --clearmodifiers "$k"; sleep 0.4; done
}

# Waits for the application to end.
ended() {
  local i
  for i in $(seq 1 150); do kill -0 "$pid" 2>/dev/null || return 0; sleep 0.1; done
  fail "did not quit"
}

quit() { keys ctrl+q; ended; }

# Reading the screen. The runs' display is 1440x900 and, with no window manager, the main window
# stands at its top left at its own size, so the parts of the window lie at known places in a
# shot of the screen.

# Pixels of exactly the colour $2 in the screenshot $1, within the area $3 (WxH+X+Y).
pixels() { convert "$1" -crop "$3" +repage -fill white -opaque "$2" -fill black +opaque white -format '%[fx:round(mean*w*h)]' info:; }

# Whether the screenshot $1 shows a photo said damaged: by the viewer's notice (an orange plate in
# its bar), or by the inspector's notice title (orange text, the orange of the title bar's badge
# too, hence the inspector's area alone).
viewerSays() { [ "$(pixels "$1" 'rgb(178,92,0)' 740x760+260+140)" -gt 1000 ]; }
inspectorSays() { [ "$(pixels "$1" 'rgb(255,159,10)' 420x760+1020+140)" -gt 100 ]; }

# Whether $1 (a check of a screenshot, such as viewerSays) holds for the screen, shot into $2; with
# $3 "not", whether it stops holding. A second look comes only once the application has gone still,
# as a busy machine may take that long to decode and redraw.
shows() {
  local try
  for try in 1 2; do
    [ "$try" = 1 ] || still
    import -window root -quality 10 "$2"  # the fastest PNG compression: half the time of the default
    if [ "${3:-}" = not ]; then "$1" "$2" || return 1; else "$1" "$2" && return 0; fi
  done
  [ "${3:-}" = not ]
}

# The damaged tags of the grid in the screenshot $1: orange plates about 13 points high over the
# thumbnails.
damagedTags() {
  convert "$1" -crop 740x680+260+140 +repage -fuzz 6% -fill 'rgb(255,0,255)' -opaque 'rgb(178,92,0)' -fuzz 0 \
    -fill black +opaque 'rgb(255,0,255)' -define connected-components:verbose=true \
    -define connected-components:area-threshold=150 -connected-components 8 null: |
    awk '/srgb\(255,0,255\)/ { split($2, box, "[x+]"); if (box[2] >= 10 && box[2] <= 18) n++ } END { print n + 0 }'
}

# The main window's place and size into X, Y, WIDTH and HEIGHT. Without a window manager the
# window sits at the top left at its own size, which X, Y and HEIGHT assume when xdotool cannot tell.
geometry() {
  X=0 Y=0 HEIGHT=840
  eval "$(xdotool getwindowgeometry --shell "$win" 2>/dev/null || true)"
}

# A click on the sidebar's empty lower part, which gives it the keyboard. Needs `geometry`.
sidebarClick() { xdotool mousemove $((X + 120)) $((Y + HEIGHT - 40)) click 1; sleep 0.4; }

# The middle and the height of the sidebar's highlighted row ("MIDDLE HEIGHT"), read from a shot of
# the screen into $1 once the application has gone still, so that a key that moved the selection is
# drawn. A loaded machine may draw it later still: the screen is looked at again, every half second
# for ten seconds, while no row shows highlighted; empty when none does. Needs `geometry`.
highlightedRow() {
  local try row
  still
  for try in $(seq 1 20); do
    import -window root "$1"
    row=$(rowIn "$1")
    [ -n "$row" ] && { echo "$row"; return 0; }
    sleep 0.5
  done
}
# The highlighted row in the screenshot $1 as highlightedRow gives it, empty when there is none.
rowIn() {
  python3 - "$1" $((X + 30)) "$Y" $((Y + HEIGHT)) <<'FIND'
import subprocess, sys
path, x, top, bottom = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
text = subprocess.run(["convert", path, "-crop", f"1x{bottom - top}+{x}+{top}", "txt:-"],
                      capture_output=True, text=True).stdout
bright = [top + int(line.split(",")[1].split(":")[0]) for line in text.splitlines()[1:]
          if "srgb" in line and min(int(v) for v in line.split("srgb(")[1].split(")")[0].split(",")[:3]) > 180]
print(f"{(bright[0] + bright[-1]) // 2} {bright[-1] - bright[0] + 1}" if bright else "")
FIND
}

# Waiting on the application itself rather than for fixed times.

# Waits until the application has gone still: for the last $2 seconds (half a second unless given,
# longer than its own short delays: the inspector's settle, the viewer's development, the sidecar
# writer) its threads together used under 2 ms of processor time and none of them was waiting to
# run, so whatever a key asked for is read, drawn and written. A thread waiting to run counts as
# busy, as on a loaded machine the application may use no time only because it gets none. At most
# $1 seconds (ten unless given), after which the run goes on as it would have after a plain wait.
still() {
  local start since before now busy
  local limit=$(micros "${1:-10}") span=$(micros "${2:-0.5}")
  start=${EPOCHREALTIME/./} since=$start
  read -r before busy <<<"$(stillBusy)"
  while :; do
    sleep 0.1
    read -r now busy <<<"$(stillBusy)"
    if [ "$busy" != 0 ] || [ $((now - before)) -ge 2000000 ]; then before=$now since=${EPOCHREALTIME/./}; fi
    [ $((${EPOCHREALTIME/./} - since)) -lt "$span" ] && [ $((${EPOCHREALTIME/./} - start)) -lt "$limit" ] || return 0
  done
}
# The processor time in nanoseconds that the application's threads have used so far, and how many
# of them are running or waiting to run.
stillBusy() {
  awk 'FILENAME ~ /schedstat$/ { used += $1; next }
       { sub(/.*\) /, ""); if ($1 == "R") running++ }
       END { printf "%d %d\n", used, running }' /proc/"$pid"/task/*/schedstat /proc/"$pid"/task/*/stat 2>/dev/null || true
}
# Seconds ($1, such as 0.5) in microseconds.
micros() { awk -v s="$1" 'BEGIN { printf "%d", s * 1000000 }'; }
