#!/usr/bin/env bash
# Marks given while a shoot's folder cannot be written, as a user meets it: open a shoot of 12, one
# with a sidecar at Rating 3, make the folder unwritable (chattr +i, as a locked card or a
# read-only mount would), give three photos 2 stars, Green then reject, 4 stars. The photos are
# listed as not written, still after a quit and a restart with the folder unwritable; once it can
# be written and is opened again, the three sidecars hold the marks and nothing is owed. Then a
# photo removed from a shell and marked is listed as not written, and gets no sidecar; and 4 stars
# given to a photo whose sidecar was cut short (as a catalogue killed while writing it leaves one)
# leave that sidecar byte for byte as it was, the photo listed as not written, its sidecar damaged.
#   unwritten_e2e.sh APP MAKE_SHOOT [SHOTS_DIR]
# Exits 77 (skipped) when a tool it needs is missing or the file system refuses chattr +i.
set -euo pipefail
app=$1 make_shoot=$2 shots=${3:-}
lib=$(cd "$(dirname "$0")" && pwd)/lib.sh
. "$lib"
e2e_require Xvfb xdotool exiftool import convert python3 chattr lsattr
e2e_tool "$make_shoot" make-shoot

work=$(mktemp -d)
trap 'chattr -i "$work/shoot" 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir "$work/probe"
if ! chattr +i "$work/probe" 2>/dev/null || touch "$work/probe/x" 2>/dev/null; then
  chattr -i "$work/probe" 2>/dev/null || true
  echo "skipped: chattr +i is refused or binds nothing here (tmpfs, or not the superuser)"
  exit 77
fi
chattr -i "$work/probe"
# The rejected photo stays where it is at each quit, as remembered for the folder: no question.
e2e_home "$work" "{\"showsGuideAtLaunch\": false, \"appLanguage\": \"en\", \"discardRemembered\": {\"$work/shoot\": \"leave\"}}"
"$make_shoot" "$work/shoot" --count 12 >/dev/null
# The photos in shooting order (their numbers), as the grid shows them; the third already has a sidecar at Rating 3.
mapfile -t photos < <(cd "$work/shoot" && ls | python3 -c 'import re, sys
print("\n".join(sorted(sys.stdin.read().split(), key=lambda name: int(re.findall(r"\d+", name.split(".")[0])[-1]))))')
third=${photos[2]}
exiftool -q -XMP-xmp:Rating=3 "$work/shoot/${third%.*}.xmp"
# The eighth's sidecar ends after the description's start tag: it seems to say 2 stars, and no
# reader takes anything from it.
eighth=${photos[7]} cut="$work/shoot/${photos[7]%.*}.xmp"
printf '%s' '<x:xmpmeta xmlns:x="adobe:ns:meta/"><rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#"><rdf:Description rdf:about="" xmlns:xmp="http://ns.adobe.com/xap/1.0/" xmp:Rating="2">' >"$cut"
cutSum=$(sha256sum <"$cut")
list="$work/home/data/Corvane Tessora/Unwritten Sidecars.json"

# The list as the bar counts it: "<count> <names…>" of the shoot's photos not written, with reasons.
cat >"$work/owed.py" <<'PY'
import json, os, sys
path, folder = sys.argv[1], sys.argv[2]
record = json.load(open(path)) if os.path.exists(path) else {"folders": {}}
photos = record["folders"].get(folder, {})
print(len(photos), " ".join(sorted(photos)), "|", ";".join(sorted(set(photos.values()))))
PY

cat >"$work/session.sh" <<INNER
#!/usr/bin/env bash
set -euo pipefail
. "$lib"
owed() { python3 "$work/owed.py" "$list" "$work/shoot"; }
# Waits up to 30 s for the list to read as the pattern \$1, as the writes take their time.
owes() {
  local i
  for i in \$(seq 1 300); do
    case "\$(owed)" in \$1) return 0;; esac
    sleep 0.1
  done
  return 1
}
# The pixels of the bar along the window's foot in the orange of "XMP: N not written" (the grey
# of "XMP: all written" has none).
orange() { convert "\$1" -crop 1000x34+250+808 -fuzz 12% -fill black +opaque "#ff9500" -fill white -opaque "#ff9500" -format "%[fx:round(mean*w*h)]" info:; }

# First run: the folder open, then made unwritable; three photos marked.
"$app" "$work/shoot" & pid=\$!
window
still  # the folder read, in shooting order
focus
chattr +i "$work/shoot"
keys Home Right 2 Right 8 x Right 4
owes "3 *" || fail "three photos not listed: \$(owed)"
still  # the bar redrawn
import -window root "$work/unwritten.png"
lit=\$(orange "$work/unwritten.png")
echo "first run: \$(owed), \$lit orange pixels in the bar"
[ "\$lit" -gt 20 ] || fail "the bar does not say not written"
quit

# Second run, the folder still unwritable: the list comes back and the writes fail again.
"$app" & pid=\$!
window
still  # the list read, the writes tried again and the bar drawn
focus
import -window root "$work/restarted.png"
lit=\$(orange "$work/restarted.png") held=\$(owed)
echo "second run: \$held, \$lit orange pixels in the bar"
[ "\$lit" -gt 20 ] || fail "the bar does not say not written after the restart"
case "\$held" in "3 "*) ;; *) fail "the list did not survive the restart: \$held";; esac
quit

# Third run with the folder writable again: opened, the three are written.
chattr -i "$work/shoot"
"$app" & pid=\$!
window
owes "0 *" || fail "still listed once the folder could be written: \$(owed)"
still  # the bar redrawn
focus
import -window root "$work/written.png"
lit=\$(orange "$work/written.png")
echo "third run: \$(owed), \$lit orange pixels in the bar"
[ "\$lit" -eq 0 ] || fail "the bar still says not written"

# A photo removed from a shell, then marked, and the photo with the cut sidecar given 4 stars: both
# listed as not written, no sidecar appears beside the gone one, the cut one is left as it was.
rm "$work/shoot/${photos[5]}"
keys Home Right Right Right Right Right 5 Right Right 4
owes "2 *" || fail "a gone photo's mark or a cut sidecar's is not listed: \$(owed)"
still  # the bar redrawn
import -window root "$work/gone.png"
lit=\$(orange "$work/gone.png") held=\$(owed)
echo "gone and cut: \$held, \$lit orange pixels in the bar"
[ "\$lit" -gt 20 ] || fail "the bar does not say the gone photo's mark is not written"
case "\$held" in
  "2 ${photos[5]} $eighth | sidecar damaged ("*"): ${eighth%.*}.xmp;the photo is no longer in its folder") ;;
  *) fail "a gone photo's mark and a cut sidecar's: \$held";;
esac
quit
INNER
chmod +x "$work/session.sh"
e2e_display "$work/session.sh" || {
  [ -n "$shots" ] && mkdir -p "$shots" && cp "$work"/*.png "$shots/" 2>/dev/null
  echo "FAIL: the session"
  exit 1
}
if [ -n "$shots" ]; then
  mkdir -p "$shots" && cp "$work/unwritten.png" "$work/restarted.png" "$work/written.png" "$work/gone.png" "$shots/"
fi

sidecar() { echo "$work/shoot/${1%.*}.xmp"; }
read -r rating2 <<<"$(exiftool -s3 -XMP-xmp:Rating "$(sidecar "${photos[1]}")")"
label=$(exiftool -s3 -XMP-xmp:Label "$(sidecar "${photos[2]}")")
pick=$(exiftool -s3 -XMP-xmpDM:Pick "$(sidecar "${photos[2]}")" || true)
rating3=$(exiftool -s3 -XMP-xmp:Rating "$(sidecar "${photos[2]}")")
rating4=$(exiftool -s3 -XMP-xmp:Rating "$(sidecar "${photos[3]}")")
echo "sidecars: ${photos[1]} rating $rating2; ${photos[2]} label $label pick $pick rating $rating3; ${photos[3]} rating $rating4"
[ "$rating2" = 2 ] || { echo "FAIL: ${photos[1]} rating $rating2"; exit 1; }
[ "$label" = Green ] && [ "$pick" = -1 ] || { echo "FAIL: ${photos[2]} label $label pick $pick"; exit 1; }
[ "$rating3" = 3 ] || { echo "FAIL: ${photos[2]} lost its rating 3: $rating3"; exit 1; }
[ "$rating4" = 4 ] || { echo "FAIL: ${photos[3]} rating $rating4"; exit 1; }
[ ! -e "$(sidecar "${photos[5]}")" ] || { echo "FAIL: a sidecar beside a photo that is gone"; exit 1; }
[ "$(sha256sum <"$cut")" = "$cutSum" ] || { echo "FAIL: the cut sidecar of $eighth was changed"; exit 1; }
echo "ok: marks given while the folder was unwritable reached their sidecars after a restart"
