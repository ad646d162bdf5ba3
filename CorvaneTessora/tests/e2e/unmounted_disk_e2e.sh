#!/usr/bin/env bash
# Rejects set aside on a disk that is then away, as a user does it under a virtual X display, on a
# shoot of 40 photos at the top of a disk (a bind mount, so its "_Scartate" lies on that disk).
# 1. The DSC_ photos found by the quick search, all rejected, set aside by Photo › Move Rejected
#    Photos… › Move to _Scartate; the program quit and the disk unmounted. A second start on the
#    empty mount point: Restore Moved Rejects reports the files cannot be reached, and the moves
#    journal says none of them gone. The disk mounted again, a third start: Restore Moved Rejects
#    reports nothing, leaves nothing in _Scartate, brings every file home byte for byte with its
#    reject, and is then disabled (the Photo menu's last enabled item is Move Rejected Photos…,
#    whose question sets the rejects aside again for the next round).
# 2. The disk unmounted while the program runs, then Ctrl+Z of that move: a report, and no file
#    said gone. The disk mounted again: Restore Moved Rejects reports nothing and brings every file
#    home byte for byte.
#   unmounted_disk_e2e.sh APP MAKE_SHOOT [SHOTS_DIR]
# Exits 77 (skipped) when a tool it needs is missing, or when it may not bind-mount (not root).
set -euo pipefail
app=$1 make_shoot=$2 shots=${3:-}
lib=$(cd "$(dirname "$0")" && pwd)/lib.sh
. "$lib"
e2e_require Xvfb xdotool exiftool import xclip sha256sum python3 mount umount mountpoint
e2e_tool "$make_shoot" make-shoot
[ "$(id -u)" = 0 ] || { echo "skipped: mount --bind needs root"; exit 77; }

e2e_work '*.png'
# No bind mount outlives the run, whatever ends it; only then is the work folder removed, so its
# removal never reaches through a mount point.
unbind() {
  while mountpoint -q "$work/M" 2>/dev/null; do
    umount "$work/M" 2>/dev/null || umount -l "$work/M" 2>/dev/null || break
  done
}
trap 'unbind; e2e_end' EXIT
trap 'exit 1' INT TERM HUP
e2e_home "$work"
"$make_shoot" "$work/D" --count 40 >/dev/null
mkdir "$work/M"
mount --bind "$work/D" "$work/M" 2>"$work/mount.txt" || { echo "skipped: mount --bind failed: $(head -n 1 "$work/mount.txt")"; exit 77; }

cat >"$work/session.sh" <<INNER
#!/usr/bin/env bash
set -euo pipefail
. "$lib"
. "$(dirname "$lib")/rejects_session.sh"
work="$work"
disk="$work/D"
shoot="$work/M"
journal="\$XDG_DATA_HOME/Corvane Tessora/spostamenti.jsonl"
pick() { exiftool -q -s3 -XMP-xmpDM:Pick "\$shoot/\$1" 2>/dev/null || true; }
# The report of a restore while the disk is away: shot into \$1.png, it says the files cannot be
# reached, and the journal, which holds the moves, says none of them gone; then dismissed.
unreachable() {
  dialog
  import -window root "$work/\$1.png"
  local says=yes
  reads "cannot be reached" || says=no
  grep -q '"kind":"moved"' "\$journal" || fail "\$1: no moves in \$journal"
  if [ "\$says" = no ] || grep -q '"kind":"gone"' "\$journal"; then
    fail "\$1: the report says '\$(tr '\n' ' ' <<<"\$text" | cut -c 1-400)'; journal lines of files gone: \$(grep -c '"kind":"gone"' "\$journal" || true)"
  fi
  focus "\$other"
  keys Return
  still
}
# What lies in _Scartate, by name and checksum, into aside-\$1.txt.
record() {
  (cd "\$shoot/_Scartate" && sha256sum -- *) >"$work/aside-\$1.txt"
  grep -q ' DSC_0006.xmp\$' "$work/aside-\$1.txt" || fail "DSC_0006.xmp was not set aside"
}
# Every file recorded by \`record \$1\` at home byte for byte, and nothing left set aside.
cameHome() {
  [ ! -e "\$shoot/_Scartate" ] || fail "\$2: left in _Scartate: \$(ls "\$shoot/_Scartate" | head -n 4 | paste -sd ' ' -)"
  (cd "\$shoot" && sha256sum --quiet -c "$work/aside-\$1.txt" 2>&1) || fail "\$2: not every file came home as it was set aside"
}
# The program on the shoot, its folder read.
start() {
  "$app" "\$shoot" & pid=\$!
  window
  still
  focus
}

# 1. Set aside, the disk unmounted between two runs.
start
markFound DSC_ x
[ "\$(pick DSC_0006.xmp)" = -1 ] || fail "DSC_0006 not rejected: pick '\$(pick DSC_0006.xmp)'"
moveRejects
record 1
activate
quit
umount "\$shoot" || fail "the disk could not be unmounted"
[ -z "\$(ls -A "\$shoot")" ] || fail "the mount point is not empty without its disk"
start
lastPhotoItem  # Restore Moved Rejects
unreachable unreachable
echo "1: with the disk away, Restore Moved Rejects says the files cannot be reached, none of them gone"
activate
quit
mount --bind "\$disk" "\$shoot" || fail "the disk could not be mounted again"
start
lastPhotoItem  # Restore Moved Rejects
still
noReport "the restore with the disk back"
cameHome 1 "the restore with the disk back"
[ "\$(pick DSC_0006.xmp)" = -1 ] || fail "DSC_0006 came home without its reject: pick '\$(pick DSC_0006.xmp)'"
echo "1: the disk back, every file came home byte for byte, DSC_0006 still rejected"
# Disabled: the menu's last enabled item is Move Rejected Photos…, whose question sets them aside.
lastPhotoItem
dialog
focus "\$other"
keys Return
still
[ -f "\$shoot/_Scartate/DSC_0006.NEF" ] || fail "Restore Moved Rejects still enabled once everything came back"
echo "1: then Restore Moved Rejects is disabled"

# 2. The disk pulled while the program runs, then the move undone.
record 2
umount "\$shoot" 2>/dev/null || umount -l "\$shoot" || fail "the disk could not be unmounted"
activate
keys ctrl+z
unreachable undo-unreachable
mount --bind "\$disk" "\$shoot" || fail "the disk could not be mounted again"
lastPhotoItem  # Restore Moved Rejects
still
noReport "the restore after the undo"
cameHome 2 "the restore after the undo"
echo "2: Ctrl+Z with the disk pulled says the files cannot be reached; the disk back, every file came home"
quitLeaving
INNER
e2e_session
echo "ok"
