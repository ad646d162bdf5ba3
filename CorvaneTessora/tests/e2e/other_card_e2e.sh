#!/usr/bin/env bash
# Rejects set aside on one card, then another card of the same label mounted at the same place, as
# a user meets it under a virtual X display. Two ext4 images on loop devices stand for the cards,
# each holding DCIM/100TEST, a 40-photo shoot under the same names, every file different.
# 1. Card A at M: the DSC_ photos found by the quick search, given 3 stars and Yellow and rejected,
#    set aside by Photo › Move Rejected Photos… › Move to _Scartate; quit.
# 2. Card B at M: Photo › Restore Moved Rejects reports the files cannot be reached, the moves
#    journal says none of them gone, and no file of B is added or changed (sha256 of every file on
#    B before and after, the program quit).
# 3. Card A back at M: Restore Moved Rejects reports nothing, leaves nothing in A's _Scartate,
#    brings every file home byte for byte with its marks, and is then disabled (the Photo menu's
#    last enabled item is Move Rejected Photos…, whose question is answered Leave Them).
#   other_card_e2e.sh APP MAKE_SHOOT [SHOTS_DIR]
# Exits 77 (skipped) when a tool it needs is missing, when it may not mount (not root), or when
# the images cannot be mounted on loop devices.
set -euo pipefail
app=$1 make_shoot=$2 shots=${3:-}
lib=$(cd "$(dirname "$0")" && pwd)/lib.sh
. "$lib"
e2e_require Xvfb xdotool exiftool import xclip sha256sum python3 mount umount mountpoint losetup mkfs.ext4 truncate
e2e_tool "$make_shoot" make-shoot
[ "$(id -u)" = 0 ] || { echo "skipped: mounting disk images on loop devices needs root"; exit 77; }

e2e_work '*.png'
# No mount and no loop device outlives the run, whatever ends it; only then is the work folder
# removed, so its removal never reaches through a mount point.
release() {
  local image
  while mountpoint -q "$work/M" 2>/dev/null; do
    umount "$work/M" 2>/dev/null || umount -l "$work/M" 2>/dev/null || break
  done
  for image in "$work/A.img" "$work/B.img"; do
    [ -e "$image" ] || continue
    losetup -j "$image" 2>/dev/null | cut -d: -f1 | while read -r device; do losetup -d "$device" 2>/dev/null || true; done
  done
}
trap 'release; e2e_end' EXIT
trap 'exit 1' INT TERM HUP
e2e_home "$work"
mkdir "$work/M"
# Two cards of one label: each mounted in turn at M, given the same folders and a shoot of its own.
card() {
  truncate -s 512M "$work/$1.img"
  mkfs.ext4 -q -F "$work/$1.img"
  mount -o loop "$work/$1.img" "$work/M" 2>"$work/mount.txt" ||
    { echo "skipped: mount -o loop failed: $(head -n 1 "$work/mount.txt")"; exit 77; }
  mkdir -p "$work/M/DCIM"
  "$make_shoot" "$work/M/DCIM/100TEST" --count 40 --start "$2" >/dev/null
  umount "$work/M"
}
card A "2024:05:04 09:00:00"
card B "2025:06:21 15:30:00"

cat >"$work/session.sh" <<INNER
#!/usr/bin/env bash
set -euo pipefail
. "$lib"
. "$(dirname "$lib")/rejects_session.sh"
work="$work"
shoot="$work/M/DCIM/100TEST"
journal="\$XDG_DATA_HOME/Corvane Tessora/spostamenti.jsonl"
marks() { exiftool -q -s3 -XMP-xmp:Rating -XMP-xmp:Label -XMP-xmpDM:Pick "\$shoot/\$1" 2>/dev/null | paste -sd ' ' -; }
insert() { mount -o loop "$work/\$1.img" "$work/M" || fail "card \$1 could not be mounted"; }
pull() { umount "$work/M" || fail "the card could not be unmounted"; }
# Every file on the card at M, by path and checksum, into \$1.
everything() { (cd "$work/M" && find . -path ./lost+found -prune -o -type f -print0 | sort -z | xargs -0 sha256sum) >"\$1"; }
# The program on the shoot, its folder read.
start() {
  "$app" "\$shoot" & pid=\$!
  window
  still
  focus
}

# 1. Card A: its DSC_ photos marked and set aside.
insert A
start
markFound DSC_ 3
markFound DSC_ 7
markFound DSC_ x
[ "\$(marks DSC_0006.xmp)" = "3 Yellow -1" ] || fail "DSC_0006 not marked: '\$(marks DSC_0006.xmp)'"
moveRejects
(cd "\$shoot/_Scartate" && sha256sum -- *) >"$work/aside.txt"
[ "\$(wc -l <"$work/aside.txt")" -ge 16 ] && grep -q ' DSC_0006.xmp\$' "$work/aside.txt" ||
  fail "the DSC_ photos were not set aside: \$(wc -l <"$work/aside.txt") files"
activate
quit
pull
echo "1: card A's DSC_ photos set aside, \$(wc -l <"$work/aside.txt") files"

# 2. Card B at the same place: the restore holds A's files away with their card, and writes nothing on B.
insert B
everything "$work/B-before.txt"
start
lastPhotoItem  # Restore Moved Rejects
dialog
import -window root "$work/other-card.png"
says=yes
reads "cannot be reached" || says=no
if [ "\$says" = no ] || grep -q '"kind":"gone"' "\$journal"; then
  fail "card B: the report says '\$(tr '\n' ' ' <<<"\$text" | cut -c 1-400)'; journal lines of files gone: \$(grep -c '"kind":"gone"' "\$journal" || true)"
fi
focus "\$other"
keys Return
still
quitLeaving  # which writes whatever the sidecar writer still holds
everything "$work/B-after.txt"
diff "$work/B-before.txt" "$work/B-after.txt" >"$work/B-diff.txt" ||
  fail "files added or changed on card B: \$(grep '^[<>]' "$work/B-diff.txt" | head -n 4 | paste -sd ' ' -)"
pull
echo "2: on card B the files cannot be reached, none said gone, nothing on B added or changed"

# 3. Card A back: every file home.
insert A
start
lastPhotoItem  # Restore Moved Rejects
still
noReport "the restore with card A back"
[ ! -e "\$shoot/_Scartate" ] || fail "left in _Scartate: \$(ls "\$shoot/_Scartate" | head -n 4 | paste -sd ' ' -)"
(cd "\$shoot" && sha256sum --quiet -c "$work/aside.txt" 2>&1) || fail "not every file came home as it was set aside"
[ "\$(marks DSC_0006.xmp)" = "3 Yellow -1" ] || fail "DSC_0006 came home with marks '\$(marks DSC_0006.xmp)'"
! grep -q '"kind":"gone"' "\$journal" || fail "the journal says files gone"
echo "3: card A back, every file came home byte for byte with its marks"
restoreDisabled "with card A back" A
[ ! -e "\$shoot/_Scartate" ] || fail "Leave Them moved files"
echo "3: then Restore Moved Rejects is disabled"
quitLeaving
pull
INNER
e2e_session
echo "ok"
