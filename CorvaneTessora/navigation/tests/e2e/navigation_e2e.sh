#!/usr/bin/env bash
# The window panels as a user meets them, under a virtual X display: the welcome screen with three
# recent folders; the sidebar listing home and a "card" favourite, a click on which opens it as a
# tab showing its subfolders; then an empty folder, a missing folder and a photo in the viewer with
# its path bar, each handed over by a second launch.
#   navigation_e2e.sh APP MAKE_SHOOT [SHOTS_DIR]
# Exits 77 (skipped) when a tool it needs is missing.
set -euo pipefail
app=$1 make_shoot=$2 shots=${3:-}
lib=$(cd "$(dirname "$0")/../../../tests/e2e" && pwd)/lib.sh
. "$lib"
e2e_require Xvfb xdotool exiftool import convert python3
e2e_tool "$make_shoot" make-shoot

e2e_work
e2e_home "$work"  # the settings are written below
for name in one two three; do "$make_shoot" "$work/recent/$name" --count 2 >/dev/null; done
"$make_shoot" "$work/card/100CANON" --count 3 >/dev/null
"$make_shoot" "$work/card/101CANON" --count 2 >/dev/null
mkdir -p "$work/empty"
python3 - "$work" <<'SETTINGS'
import json, os, sys
work = sys.argv[1]
settings = {
    "favoriteFolders": [os.path.join(work, "card")],
    "recentFolders": [os.path.join(work, "recent", n) for n in ("one", "two", "three")],
    "showsGuideAtLaunch": False,
}
json.dump(settings, open(os.path.join(work, "home/config/Corvane Tessora/settings.json"), "w"))
SETTINGS

cat >"$work/session.sh" <<INNER
#!/usr/bin/env bash
set -euo pipefail
. "$lib"
hand() { timeout 10 "$app" "\$1" || fail "second launch did not hand over \$1"; still; }

"$app" & pid=\$!
window
# The launch's work done, the disks listed among it: a row that came after the sidebar was read
# would move the favourite from under the click. Threads waiting to run count as busy here, as on a
# loaded machine the application may use no time only because it gets none.
still
focus
geometry
import -window root "$work/welcome.png"

# The sidebar: a click on its empty lower part gives it the keyboard, End selects the last row (the
# favourite), and a click on that highlighted row opens it.
sidebarClick
keys End
read -r row _ <<<"\$(highlightedRow "$work/selected.png")"
[ -n "\$row" ] || fail "no highlighted row in the sidebar"
xdotool mousemove \$((X + 90)) \$row click 1
still  # the folder opened as a tab
import -window root "$work/card.png"

hand "$work/empty"
import -window root "$work/empty.png"
hand "$work/gone"
import -window root "$work/missing.png"
hand "$work/recent/one"
focus
keys Return
still
import -window root "$work/pathbar.png"
kill -0 \$pid 2>/dev/null || fail "the program is gone"
quit
INNER
chmod +x "$work/session.sh"
e2e_display "$work/session.sh"
if [ -n "$shots" ]; then
  mkdir -p "$shots" && cp "$work"/{welcome,selected,card,empty,missing,pathbar}.png "$shots/"
fi

python3 - "$work" <<'CHECK'
import json, os, sys
work = sys.argv[1]
settings = json.load(open(os.path.join(work, "home/config/Corvane Tessora/settings.json")))
folders = [t["folder"] for t in settings["openTabs"]]
want = ["card", "empty", "gone", "recent/one"]
assert [f.split(work + "/")[-1].replace("file://", "") for f in folders] == want, folders
assert settings["favoriteFolders"] == [os.path.join(work, "card")], settings["favoriteFolders"]
print("ok: tabs", want)
CHECK
