#!/usr/bin/env bash
# Setting rejects aside as a user does it, under a virtual X display: reject three photos of a
# shoot (one with 3 stars too), quit, answer the question with its default (Move to _Scartate); the
# photos, their twins and their sidecars are then in "_Scartate". A second run restores them with
# Photo › Restore Moved Rejects, chosen from the menu bar by keyboard, and leaves them where they
# are at its quit, so that their marks are in their sidecars.
# Then the same with a fresh profile, which knows the marks from the sidecars only: opened, the
# folder has three rejects and the quit question moves them; the next run restores them, and every
# file comes back byte for byte as it was (the sidecars read the same in exiftool), the quit
# question is asked again, and leaving them writes nothing either.
#   rejects_e2e.sh APP MAKE_SHOOT [SHOTS_DIR]
# Exits 77 (skipped) when a tool it needs is missing.
set -euo pipefail
app=$1 make_shoot=$2 shots=${3:-}
lib=$(cd "$(dirname "$0")" && pwd)/lib.sh
. "$lib"
e2e_require Xvfb xdotool import exiftool sha256sum python3
e2e_tool "$make_shoot" make-shoot

e2e_work
e2e_home "$work"
"$make_shoot" "$work/shoot" --count 6 --twins 2 >/dev/null
(cd "$work/shoot" && ls) >"$work/before.txt"

cat >"$work/session.sh" <<INNER
#!/usr/bin/env bash
set -euo pipefail
. "$lib"

# Every file of the shoot (its "_Scartate" included) by SHA-256, and what exiftool reads in the
# sidecars at home, into snap-\$1.txt and xmp-\$1.txt.
snap() {
  (cd "$work" && find shoot -type f | LC_ALL=C sort | xargs -r -d '\n' sha256sum) >"$work/snap-\$1.txt"
  (cd "$work/shoot" && exiftool -q -a -G1 -s -XMP:all -ext xmp . || true) >"$work/xmp-\$1.txt"
}

"$app" "$work/shoot" & pid=\$!
window
still  # the folder read, in capture order
focus "\$win"
# The viewer from the first photo: DSC_0001.NEF rejected with 3 stars, its JPEG twin skipped, the
# next two RAW files rejected.
keys Return x 3 Right Right x Right x
quiet 1.5  # a pause for the sidecar writes; the quit writes any still held before it moves them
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
still  # the tab restored, with the moves Restore Moved Rejects brings back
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
snap left

# A fresh profile: no diary, no journal. The marks come from the sidecars.
e2e_home "$work/fresh"
"$app" "$work/shoot" & pid=\$!
window
still  # the folder read, the rejects from its sidecars
import -window root "$work/fresh-opened.png"
focus "\$win"
keys ctrl+q
echo "fresh profile quitting: waiting for the question"
dialog
focus "\$other"
sleep 0.5
import -window root "$work/fresh-question.png"
keys Return
ended
snap fresh-moved

"$app" & pid=\$!
window
still  # the tab restored, with the moves Restore Moved Rejects brings back
focus "\$win"
keys alt Right Right Down Up Return
still  # the photos moved back, listed, their sidecars read, and any write made
snap fresh-restored
import -window root "$work/fresh-restored.png"
keys ctrl+q
echo "fresh profile quitting after the restore: waiting for the question"
dialog
focus "\$other"
import -window root "$work/fresh-asked.png"
keys Escape
ended
snap fresh-left
INNER
chmod +x "$work/session.sh"
status=0
e2e_display "$work/session.sh" || status=$?
if [ -n "$shots" ]; then mkdir -p "$shots" && cp "$work"/*.png "$work"/snap-*.txt "$work"/xmp-*.txt "$shots/" 2>/dev/null || true; fi
[ "$status" = 0 ] || { echo "FAIL: the session"; exit 1; }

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

# The fresh profile set aside the same groups, read from the sidecars.
journal = os.path.join(work, "fresh/home/data/Corvane Tessora/spostamenti.jsonl")
lines = [json.loads(l) for l in open(journal) if l.strip()]
fresh = sorted(os.path.basename(l["from"]) for l in lines if l["kind"] == "moved")
assert fresh == sorted(names), ("the same groups were set aside", fresh, sorted(names))
CHECK

# They went as they were, and came back byte for byte: after the restore and after the quit.
digests() { cut -d' ' -f1 "$work/snap-$1.txt" | sort; }
[ "$(digests left)" = "$(digests fresh-moved)" ] || { echo "FAIL: files were written while set aside"; exit 1; }
for step in fresh-restored fresh-left; do
  diff "$work/snap-left.txt" "$work/snap-$step.txt" || { echo "FAIL: $step: the files are not those set aside"; exit 1; }
  diff "$work/xmp-left.txt" "$work/xmp-$step.txt" || { echo "FAIL: $step: exiftool reads the sidecars differently"; exit 1; }
done
echo "ok: restored in a later run with a fresh profile, $(wc -l <"$work/snap-left.txt") files as they were"

# What exiftool reads in them: three rejects, one with its 3 stars.
picks=$(cd "$work/shoot" && exiftool -q -s3 -XMP-xmpDM:Pick -- *.xmp | grep -cx -- -1 || true)
stars=$(exiftool -q -s3 -XMP-xmp:Rating "$work/shoot/DSC_0001.xmp")
[ "$picks" = 3 ] && [ "$stars" = 3 ] || { echo "FAIL: the sidecars hold $picks rejects and $stars stars"; exit 1; }
echo "ok: the restored sidecars hold 3 rejects, DSC_0001 with 3 stars"
