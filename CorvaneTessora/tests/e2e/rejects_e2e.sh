#!/usr/bin/env bash
# Setting rejects aside as a user does it, under a virtual X display: reject three photos of a
# shoot, quit, answer the question with its default (Move to _Scartate); the photos, their twins
# and their sidecars are then in "_Scartate". A second run restores them with Photo › Restore
# Moved Rejects, chosen from the menu bar by keyboard, and leaves them where they are at its quit.
#   rejects_e2e.sh APP MAKE_SHOOT [SHOTS_DIR]
# Exits 77 (skipped) when a tool it needs is missing.
set -euo pipefail
app=$1 make_shoot=$2 shots=${3:-}
lib=$(cd "$(dirname "$0")" && pwd)/lib.sh
. "$lib"
e2e_require Xvfb xdotool import python3
e2e_tool "$make_shoot" make-shoot

e2e_work
e2e_home "$work"
"$make_shoot" "$work/shoot" --count 6 --twins 2 >/dev/null
(cd "$work/shoot" && ls) >"$work/before.txt"

cat >"$work/session.sh" <<INNER
#!/usr/bin/env bash
set -euo pipefail
. "$lib"

"$app" "$work/shoot" & pid=\$!
window
quiet 4
focus "\$win"
keys Return x Right x Right x
quiet 1.5  # the sidecar writes
keys ctrl+q
echo "quitting: waiting for the question"
dialog
echo "question window \$other"
focus "\$other"
sleep 0.5
import -window root "$work/question.png"
keys Return
ended
echo "first run ended"

"$app" & pid=\$!
window
quiet 3
focus "\$win"
# The menu bar by keyboard: Alt, then along to Photo, open it, up to its last item.
keys alt Right Right Down Up Return
still  # the photos moved back and listed
import -window root "$work/restored.png"
# The photos are back and still rejected: quitting asks again, and Escape leaves them.
keys ctrl+q
echo "quitting: waiting for the question"
dialog
focus "\$other"
keys Escape
ended
INNER
chmod +x "$work/session.sh"
e2e_display "$work/session.sh" || { echo "FAIL: the session"; exit 1; }
if [ -n "$shots" ]; then mkdir -p "$shots" && cp "$work/question.png" "$work/restored.png" "$shots/" 2>/dev/null || true; fi

python3 - "$work" <<'CHECK'
import json, os, sys
work = sys.argv[1]
shoot = os.path.join(work, "shoot")
journal = os.path.join(work, "home/data/Corvane Tessora/spostamenti.jsonl")
lines = [json.loads(l) for l in open(journal) if l.strip()]
moved = [l for l in lines if l["kind"] == "moved"]
back = [l for l in lines if l["kind"] == "back"]
names = [os.path.basename(l["from"]) for l in moved]
photos = [n for n in names if not n.lower().endswith(".xmp")]
sidecars = [n for n in names if n.lower().endswith(".xmp")]
# Three photos were rejected (a RAW+JPEG pair among them may count as one group); each went
# with its twins and its sidecar.
assert len(photos) >= 3, ("three rejected photos were set aside", names)
for photo in photos:
    base = photo.rsplit(".", 1)[0].lower()
    raw = not photo.lower().endswith((".jpg", ".jpeg"))
    assert not raw or any(s.lower().startswith(base + ".") for s in sidecars), ("its sidecar went with", photo, names)
assert all(l["to"].startswith(shoot + "/_Scartate/") for l in moved), moved
# The second run brought every one of them back: the folder holds what it held, plus sidecars.
assert {os.path.basename(l["to"]) for l in back} == set(names), (back, names)
now = set(os.listdir(shoot))
before = set(open(os.path.join(work, "before.txt")).read().split("\n")) - {""}
assert before <= now, before - now
assert "_Scartate" not in now, "the emptied _Scartate stays"
assert set(names) <= now, set(names) - now
print("ok: set aside and restored", sorted(names))
CHECK
