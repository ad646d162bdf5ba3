#!/usr/bin/env bash
# A termination signal, as a logout, a shutdown or a service stop sends it, under a virtual X
# display. The user rejects a photo of a shoot and gives another 3 stars, and SIGTERM comes while
# that sidecar write still waits: the program ends within 5 s with status 0 and asks nothing, the
# two sidecars hold the marks (read with exiftool), no file moved (no "_Scartate", every photo's
# SHA-256 unchanged) and the run is recorded as ended normally. The next start still knows the
# reject: Ctrl+Q asks the rejects question; SIGTERM with that question open ends the program the
# same way, and no answer is stored for the folder.
#   signal_e2e.sh APP MAKE_SHOOT [SHOTS_DIR]
# Exits 77 (skipped) when a tool it needs is missing.
set -euo pipefail
app=$1 make_shoot=$2 shots=${3:-}
lib=$(cd "$(dirname "$0")" && pwd)/lib.sh
. "$lib"
e2e_require Xvfb xdotool exiftool import sha256sum python3
e2e_tool "$make_shoot" make-shoot

e2e_work '*.png'
e2e_home "$work"
"$make_shoot" "$work/shoot" --count 4 >/dev/null
(cd "$work/shoot" && sha256sum -- *) >"$work/before.txt"
data="$work/home/data/Corvane Tessora"

cat >"$work/session.sh" <<INNER
#!/usr/bin/env bash
set -euo pipefail
. "$lib"
# Sends the signal \$1 to the application, which must end within 5 s with status 0.
signalled() {
  local start=\${EPOCHREALTIME/./} i status=0
  kill -"\$1" "\$pid"
  for i in \$(seq 1 50); do kill -0 "\$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "\$pid" 2>/dev/null && fail "still running 5 s after SIG\$1"
  wait "\$pid" || status=\$?
  echo "ended \$(( (\${EPOCHREALTIME/./} - start) / 1000 )) ms after SIG\$1, status \$status"
  [ "\$status" = 0 ] || fail "ended with status \$status after SIG\$1"
  [ ! -e "$data/Beta/Running" ] || fail "the run is taken for a crash: its running marker is left"
}
# Lines of the marks diary, where every mark lands as soon as it is given.
marks() { cat "$data/diario.jsonl" 2>/dev/null | wc -l; }

"$app" "$work/shoot" & pid=\$!
window
still  # the folder read in capture order, whose first photo Home selects
focus
keys Home x Right
given=\$(marks)
xdotool key --clearmodifiers 3
# The signal as soon as the mark is taken, well within the 0.3 s its sidecar write waits.
for i in \$(seq 1 250); do [ "\$(marks)" -gt "\$given" ] && break; sleep 0.02; done
signalled TERM

# The next start restores the tab; the reject is still owed the question.
"$app" & pid=\$!
window
still  # the tab restored and its folder read, the reject among it
focus
keys ctrl+q
echo "quitting: waiting for the question"
dialog
import -window root "$work/question.png"
signalled TERM
INNER
chmod +x "$work/session.sh"
e2e_display "$work/session.sh" || { echo "FAIL: the session"; exit 1; }

cd "$work/shoot"
sha256sum --quiet -c "$work/before.txt" || { echo "FAIL: a photo changed or moved"; exit 1; }
[ ! -e _Scartate ] || { echo "FAIL: photos were set aside"; exit 1; }
mapfile -t photos < <(cut -d' ' -f3- "$work/before.txt" | python3 -c 'import re, sys
print("\n".join(sorted(sys.stdin.read().split(), key=lambda name: int(re.findall(r"\d+", name.split(".")[0])[-1]))))')
first=$(exiftool -s3 -XMP-xmpDM:Pick "${photos[0]%.*}.xmp" 2>/dev/null || true)
second=$(exiftool -s3 -XMP-xmp:Rating "${photos[1]%.*}.xmp" 2>/dev/null || true)
echo "sidecars: ${photos[0]} pick '$first', ${photos[1]} rating '$second'"
[ "$first" = -1 ] || { echo "FAIL: the reject of ${photos[0]} is not in its sidecar"; exit 1; }
[ "$second" = 3 ] || { echo "FAIL: the 3 stars of ${photos[1]} are not in their sidecar"; exit 1; }
python3 - "$XDG_CONFIG_HOME/Corvane Tessora/settings.json" "$work/shoot" <<'CHECK'
import json, sys
settings, folder = json.load(open(sys.argv[1])), sys.argv[2]
for key in ("discardLast", "discardRemembered"):
    assert folder not in settings.get(key, {}), (key, settings.get(key))
CHECK
echo "ok: both signals ended the program asking nothing, the marks written, nothing moved or stored"
