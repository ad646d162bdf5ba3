#!/usr/bin/env bash
# The stack keywords as a user meets them, under a virtual X display. A shoot with the Sony
# bracket series copied in (named .ARW: the program writes stack keywords only into the sidecars of
# RAW frames), a catalogue's sidecar with keywords of its own on one frame, a sidecar laid out as
# exiftool writes it (one description per namespace, the keywords in a later one) on another, and
# "Write stacks to XMP for Lightroom" on:
# - once the stacks settle, every frame of the bracket holds one "Corvane|HDR|HDR-NNNN" keyword
#   (and its last level as a flat keyword), read back with exiftool;
# - grouping two photos by hand (Ctrl+G) gives both a keyword of their own, and undoing the group
#   (Ctrl+Z) takes it away again;
# - Preferences › "Remove Corvane Keywords from This Folder" takes every keyword of the program out
#   of the folder and leaves the catalogue's keywords as they were.
#   stack_keywords_e2e.sh APP MAKE_SHOOT SAMPLES_DIR [SHOTS_DIR]
# Exits 77 (skipped) when a tool or the samples it needs are missing.
set -euo pipefail
app=$1 make_shoot=$2 samples=$3 shots=${4:-}
lib=$(cd "$(dirname "$0")" && pwd)/lib.sh
. "$lib"
e2e_require Xvfb xdotool exiftool import python3
e2e_tool "$make_shoot" make-shoot
series=$samples/brackets/sony-rx100m6
catalogue=$samples/xmp/darktable/aurora.jpg.xmp
described=$samples/xmp/lightroom/ladybug.xmp
[ -f "$series/DSC08200.JPG" ] && [ -f "$catalogue" ] && [ -f "$described" ] || { echo "skipped: samples missing"; exit 77; }

e2e_work '*.png' '*.txt'
"$make_shoot" "$work/shoot" --count 4 >/dev/null
for photo in "$series"/*.JPG; do cp "$photo" "$work/shoot/$(basename "$photo" .JPG).ARW"; done
# darktable names its sidecars after the whole file name.
cp "$catalogue" "$work/shoot/DSC08197.ARW.xmp"
chmod u+w "$work/shoot"/*

cat >"$work/session.sh" <<INNER
#!/usr/bin/env bash
set -euo pipefail
. "$lib"
# The program's keywords of every sidecar of the shoot, one "sidecar: keyword" a line, into \$1.
state() {
  : >"$work/\$1"
  ls "$work/shoot"/*.xmp >/dev/null 2>&1 || return 0
  # One exiftool run for all sidecars: a tab between the file name and its keywords, "##" between keywords.
  exiftool -q -T -sep '##' -FileName -XMP-lr:HierarchicalSubject "$work/shoot"/*.xmp |
    awk -F '\t' '{ n = split(\$2, k, "##"); for (i = 1; i <= n; i++) if (k[i] ~ /^Corvane[|]/) print \$1 ": " k[i] }' \
    >"$work/\$1"
}
# Waits until the state of the sidecars (saved in \$1) satisfies the grep of \$2, or for \$3 its absence.
await() {
  local i
  for i in \$(seq 1 \${4:-150}); do
    state "\$1"
    if [ "\$3" = present ] && grep -q "\$2" "$work/\$1"; then return 0; fi
    if [ "\$3" = absent ] && ! grep -q "\$2" "$work/\$1"; then return 0; fi
    sleep 0.2
  done
  fail "\$1: '\$2' never \$3"
}

"$app" "$work/shoot" & pid=\$!
window
focus
# The stacks settle once the photos' details are read and the analysis has run; the keywords follow.
await written.txt 'DSC08196.xmp: Corvane|HDR|HDR-' present
still  # the rest of the writes of that sync
state written.txt
import -window root "$work/grid.png"

# Two photos grouped by hand: the first two of the grid.
focus
keys Home shift+Right ctrl+g
await grouped.txt 'HDR-0002' present
still  # the rest of the writes
state grouped.txt
keys ctrl+z
await undone.txt 'HDR-0002' absent
still  # the rest of the writes
state undone.txt

# The removal, from the Settings window.
keys ctrl+comma
titled Preferences || fail "no Preferences window"
prefs=\$found
still  # laid out
import -window root "$work/preferences.png"
# The form is laid out from the top at a fixed width, so the button lies at a fixed place in it.
eval \$(xdotool getwindowgeometry --shell "\$prefs")
xdotool mousemove \$((X + 354)) \$((Y + 409)) click 1
await removed.txt 'Corvane|' absent
still
focus "\$win"
quit
INNER
chmod +x "$work/session.sh"
# A virtual display on a loaded machine now and then loses a key chord; each attempt starts again
# from a fresh home and a fresh copy of the catalogue's sidecar.
for attempt in 1 2 3; do
  rm -rf "$work/home" "$work/shoot"/*.xmp
  cp "$catalogue" "$work/shoot/DSC08197.ARW.xmp"
  cp "$described" "$work/shoot/DSC08198.xmp"
  # English: the removal button is clicked where the English form puts it.
  e2e_home "$work" '{"showsGuideAtLaunch": false, "stackKeywordsInXMP": true, "appLanguage": "en"}'
  if e2e_display "$work/session.sh"; then break; fi
  [ $attempt -lt 3 ] || exit 1
  echo "attempt $attempt failed; again"
done

python3 - "$work" "$catalogue" "$described" <<'CHECK'
import glob, json, os, subprocess, sys
work, catalogue, described = sys.argv[1], sys.argv[2], sys.argv[3]
shoot = os.path.join(work, "shoot")

def read(name):
    pairs = [l.strip().split(": ", 1) for l in open(os.path.join(work, name)) if l.strip()]
    return {(sidecar.split(".")[0], keyword) for sidecar, keyword in pairs}

def bags(sidecar):
    out = json.loads(subprocess.run(["exiftool", "-j", "-XMP-dc:Subject", "-XMP-lr:HierarchicalSubject", sidecar],
                                    check=True, capture_output=True, text=True).stdout)[0]
    listed = lambda v: v if isinstance(v, list) else ([] if v is None else [v])
    return listed(out.get("Subject")), listed(out.get("HierarchicalSubject"))

written = read("written.txt")
series = {"DSC%05d" % n for n in range(8196, 8201)}
bracket = {photo for photo, keyword in written if photo == "DSC08196"}
assert bracket, ("no keyword on the bracket's first frame", written)
keyword = next(k for p, k in written if p == "DSC08196")
members = {p for p, k in written if k == keyword}
# The analysis makes one bracket of at least the first three frames (0, -0.7, +0.7 EV) of the series.
assert {"DSC08196", "DSC08197", "DSC08198"} <= members <= series, (keyword, sorted(members))
assert keyword.startswith("Corvane|HDR|HDR-") and len(keyword.rsplit("-", 1)[1]) >= 4, keyword
assert all(len([k for p, k in written if p == m]) == 1 for m in members), ("one keyword a frame", written)

grouped, undone = read("grouped.txt"), read("undone.txt")
added = grouped - written
assert len(added) == 2 and len({k for _, k in added}) == 1, ("the group's two photos share one new keyword", added)
assert not ({p for p, _ in added} & members), added
assert undone == written, ("undoing the group took its keyword away, the bracket's stayed", undone, written)
assert read("removed.txt") == set(), read("removed.txt")

# The catalogue's keywords are still all there, its flat ones too; the program's are gone everywhere.
for sidecar, original in (("DSC08197.ARW.xmp", catalogue), ("DSC08198.xmp", described)):
    flat, hierarchical = bags(os.path.join(shoot, sidecar))
    want_flat, want_hierarchical = bags(original)
    assert flat == want_flat and hierarchical == want_hierarchical, (sidecar, flat, hierarchical)
for sidecar in glob.glob(os.path.join(shoot, "*.xmp")):
    flat, hierarchical = bags(sidecar)
    assert not any(k.startswith("Corvane|") for k in hierarchical), (sidecar, hierarchical)
    assert not any(k.startswith(("HDR-", "PANO-")) for k in flat), (sidecar, flat)
records = glob.glob(os.path.join(work, "home/data/Corvane Tessora/Stack Keywords/*.json"))
assert len(records) == 1, records
record = json.load(open(records[0]))
assert record["written"] == {} and record["next"]["hdr"] >= 3, record
print("ok:", keyword, "on", " ".join(sorted(members)), "; the group's", sorted(k for _, k in added)[0], "undone; removed")
CHECK
