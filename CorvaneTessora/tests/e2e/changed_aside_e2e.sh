#!/usr/bin/env bash
# A set-aside sidecar changed by another program, as a user meets it under a virtual X display, on a
# shoot of 40 photos. The DSC_ photos found by the quick search, all rejected, set aside by Photo ›
# Move Rejected Photos… › Move to _Scartate; exiftool gives _Scartate/DSC_0006.xmp a red label.
# Photo › Restore Moved Rejects reports that file changed since it was set aside, leaves it in
# _Scartate as exiftool left it, and brings home everything else byte for byte, DSC_0006.NEF among
# them, with a sidecar of its own there that keeps the reject. Restore Moved Rejects is then
# disabled (the Photo menu's last enabled item is Move Rejected Photos…, whose question is answered
# Leave Them), in the same run and after a restart, which reports nothing.
#   changed_aside_e2e.sh APP MAKE_SHOOT [SHOTS_DIR]
# Exits 77 (skipped) when a tool it needs is missing.
set -euo pipefail
app=$1 make_shoot=$2 shots=${3:-}
lib=$(cd "$(dirname "$0")" && pwd)/lib.sh
. "$lib"
e2e_require Xvfb xdotool exiftool import xclip sha256sum python3
e2e_tool "$make_shoot" make-shoot

e2e_work '*.png'
e2e_home "$work"
"$make_shoot" "$work/shoot" --count 40 >/dev/null

cat >"$work/session.sh" <<INNER
#!/usr/bin/env bash
set -euo pipefail
. "$lib"
. "$(dirname "$lib")/rejects_session.sh"
work="$work"
shoot="$work/shoot"
pick() { exiftool -q -s3 -XMP-xmpDM:Pick "\$shoot/\$1" 2>/dev/null || true; }
label() { exiftool -q -s3 -XMP:Label "\$shoot/\$1" 2>/dev/null || true; }
# Restore Moved Rejects disabled: the Photo menu's last enabled item is Move Rejected Photos…, the
# rejects being at home, and its question, answered Leave Them, moves nothing.
disabled() {
  restoreDisabled "\$1" "\$2"
  [ -f "\$shoot/DSC_0001.NEF" ] && [ "\$(ls "\$shoot/_Scartate")" = DSC_0006.xmp ] || fail "\$1: Leave Them moved files"
}

"$app" "\$shoot" & pid=\$!
window
still  # the folder read, whose photos the search finds
focus
markFound DSC_ x
moveRejects
(cd "\$shoot/_Scartate" && sha256sum -- *) >"$work/aside.txt"
grep -q ' DSC_0006.xmp\$' "$work/aside.txt" || fail "DSC_0006.xmp was not set aside"
exiftool -q -overwrite_original -XMP:Label=Red "\$shoot/_Scartate/DSC_0006.xmp"
[ "\$(label _Scartate/DSC_0006.xmp)" = Red ] || fail "exiftool did not label the set-aside sidecar"
changed=\$(sha256sum <"\$shoot/_Scartate/DSC_0006.xmp")

lastPhotoItem  # Restore Moved Rejects
dialog
import -window root "$work/changed.png"
reads "changed since it was set aside" && [[ \$text == *DSC_0006.xmp* ]] ||
  fail "the report says '\$(tr '\n' ' ' <<<"\$text" | cut -c 1-300)'"
focus "\$other"
keys Return
still
[ "\$(ls "\$shoot/_Scartate")" = DSC_0006.xmp ] || fail "_Scartate holds: \$(ls "\$shoot/_Scartate" | head -n 4 | paste -sd ' ' -)"
[ "\$(sha256sum <"\$shoot/_Scartate/DSC_0006.xmp")" = "\$changed" ] || fail "the changed sidecar was touched in _Scartate"
grep -v ' DSC_0006.xmp\$' "$work/aside.txt" | (cd "\$shoot" && sha256sum --quiet -c - 2>&1) ||
  fail "not every other file came home as it was set aside"
[ "\$(pick DSC_0006.xmp)" = -1 ] && [ -z "\$(label DSC_0006.xmp)" ] ||
  fail "at home DSC_0006.xmp reads pick '\$(pick DSC_0006.xmp)', label '\$(label DSC_0006.xmp)'"
echo "the changed sidecar reported and left in _Scartate; the rest home byte for byte, DSC_0006 still rejected"
disabled "in the same run" run
echo "then Restore Moved Rejects is disabled"
quitLeaving

"$app" "\$shoot" & pid=\$!
window
still  # the folder read, and any report of it shown
noReport "the restart"
disabled "after a restart" restart
[ "\$(sha256sum <"\$shoot/_Scartate/DSC_0006.xmp")" = "\$changed" ] || fail "the changed sidecar was touched after a restart"
echo "after a restart no report, and Restore Moved Rejects still disabled"
quitLeaving
INNER
e2e_session
echo "ok"
