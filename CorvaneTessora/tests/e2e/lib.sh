# Shared by the user-level runs, which drive the real application under a virtual X display.
# The outer script sources it for its checks and its home; the session script that runs under
# xvfb-run sources it for the window, key and quit helpers, which use the session's `pid` (the
# application's process) and set `win` (its main window).

# Ends the run as skipped (77) when a tool it needs is missing.
e2e_require() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool missing"; exit 77; }
  done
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
      width=$(xdotool getwindowgeometry --shell "$id" 2>/dev/null | sed -n 's/^WIDTH=//p')
      [ "${width:-0}" -ge 900 ] && win=$id
    done
    [ -n "$win" ] && break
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
# time over the last 0.8 s, so the folder, its capture times and thumbnails are read and any
# sidecar write done; at most $1 seconds (four unless given), after which the run goes on as it
# would have after a plain wait of that length.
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
