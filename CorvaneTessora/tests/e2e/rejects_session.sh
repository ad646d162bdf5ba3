# What the sessions of the rejects runs do alike, sourced by a session after lib.sh. The session
# sets `shoot` (the folder the program shows), `work` (where screenshots go), and `pid` and `win`
# once the program runs; `other` is the last question or report found.

# A bare display has no window manager to make the main window active again once a question or a
# tab is gone: a click on its status bar does it.
activate() { focus "$win"; xdotool mousemove 700 826 click 1; sleep 0.3; }
# The Photo menu from the menu bar by keyboard, up to its last enabled item, which is Restore Moved
# Rejects while it is enabled and Move Rejected Photos… otherwise.
lastPhotoItem() { activate; keys alt Right Right Down Up Return; }
# Any window of the program but the main one (a question or a report), else nothing.
shown() { xdotool search --onlyvisible --pid "$pid" --name '.' 2>/dev/null | grep -vx "$win" | tail -n 1 || true; }
noReport() {
  local other; other=$(shown)
  [ -z "$other" ] || { import -window root "$work/report-$1.png"; fail "$1: a report shows"; }
}
# Photo › Move Rejected Photos… (Restore Moved Rejects disabled), Move to _Scartate.
moveRejects() {
  lastPhotoItem
  dialog
  focus "$other"
  keys Return
  still
  [ -d "$shoot/_Scartate" ] || fail "nothing was set aside"
}
# The photos found by the quick search for $1, all of them marked with the key $2 (x rejects, u
# unflags), the search then cleared.
markFound() {
  focus "$win"
  keys ctrl+alt+f
  xdotool type --delay 300 "$1"
  still
  keys Return ctrl+a "$2" ctrl+alt+f Escape
  still
}
# The paragraph of the report or question shown (`other`) that its middle lies in, selected by a
# triple click and read from the primary selection into `text`; false when it does not come to
# hold $1. The body of a message box fills its middle, below its heading and above its buttons.
reads() {
  local i X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$other")"
  xdotool mousemove $((X + WIDTH * 6 / 10)) $((Y + HEIGHT / 2)) click --repeat 3 --delay 80 1
  for i in $(seq 1 100); do
    text=$(xclip -o -selection primary 2>/dev/null || true)
    [[ $text == *"$1"* ]] && return 0
    sleep 0.1
  done
  return 1
}
# Answers the rejects question shown (`other`) Leave Them: Escape does, unless Leave Them is
# already its default (the answer given last), which Return then gives.
leaveThem() {
  focus "$other"
  keys Escape
  still
  [ "$(shown)" != "$other" ] || { focus "$other"; keys Return; still; }
}
# Restore Moved Rejects disabled: the Photo menu's last enabled item is Move Rejected Photos…, the
# rejects being at home, and its question is answered Leave Them. $1 says when, for a failure, which
# shoots the screen into enabled-$2.png.
restoreDisabled() {
  lastPhotoItem
  dialog
  reads "They go into the _Scartate folder" || {
    import -window root "$work/enabled-$2.png"
    fail "$1: Restore Moved Rejects still enabled: the last Photo item showed '$(tr '\n' ' ' <<<"$text" | cut -c 1-300)'"
  }
  leaveThem
}
# Quits; with rejects at home, the question at quit is answered Leave Them.
quitLeaving() {
  local i
  activate
  keys ctrl+q
  for i in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || return 0
    other=$(shown)
    [ -z "$other" ] || { leaveThem; break; }
    sleep 0.1
  done
  ended
}
