#!/usr/bin/env bash
# Reordering the sidebar's favourites by dragging, as a user does, under a virtual X display: with
# two favourites "alpha" and "beta", beta is dragged above alpha. Both rows stay listed, in the new
# order, at once: End selects the last row, Return opens it (alpha), Up and Return open the row
# above it (beta). The stored order is the new one.
#   favorites_e2e.sh APP MAKE_SHOOT [SHOTS_DIR]
# Exits 77 (skipped) when a tool it needs is missing.
set -euo pipefail
app=$1 make_shoot=$2 shots=${3:-}
lib=$(cd "$(dirname "$0")/../../../tests/e2e" && pwd)/lib.sh
. "$lib"
e2e_require Xvfb xdotool import convert python3
e2e_tool "$make_shoot" make-shoot

e2e_work
e2e_home "$work"
"$make_shoot" "$work/alpha" --count 2 >/dev/null
"$make_shoot" "$work/beta" --count 2 >/dev/null
python3 - "$work" <<'SETTINGS'
import json, os, sys
work = sys.argv[1]
settings = {"favoriteFolders": [os.path.join(work, "alpha"), os.path.join(work, "beta")], "showsGuideAtLaunch": False}
json.dump(settings, open(os.path.join(work, "home/config/Corvane Tessora/settings.json"), "w"))
SETTINGS

cat >"$work/session.sh" <<INNER
#!/usr/bin/env bash
set -euo pipefail
. "$lib"

"$app" & pid=\$!
window
# The launch's work done, the folders of the sidebar listed among it: a row that came after the
# sidebar was read would move the favourites from under the drag.
still
focus
geometry

# A click on the sidebar's empty lower part gives it the keyboard; End selects the last row, beta.
sidebarClick
keys End
read -r beta rowHeight <<<"\$(highlightedRow "$work/shot.png")"
[ -n "\$beta" ] || fail "no highlighted row in the sidebar"
alpha=\$((beta - rowHeight))

# beta dragged by hand onto the upper half of alpha, in small steps.
xdotool mousemove \$((X + 90)) \$beta mousedown 1
sleep 0.3
for step in 4 8 12 16 20; do xdotool mousemove \$((X + 90)) \$((beta - step)); sleep 0.1; done
for y in \$(seq \$((beta - 20)) -2 \$((alpha - rowHeight / 4))); do xdotool mousemove \$((X + 90)) \$y; sleep 0.05; done
sleep 0.4
xdotool mouseup 1
still
import -window root "$work/dropped.png"

# Both rows, at once: the last is alpha, the one above it beta.
sidebarClick
keys End Return
still  # the folder opened as a tab
sidebarClick
keys End Up Return
still  # the folder opened as a tab
import -window root "$work/opened.png"
kill -0 \$pid 2>/dev/null || fail "the program is gone"
quit
INNER
chmod +x "$work/session.sh"
e2e_display "$work/session.sh"
if [ -n "$shots" ]; then mkdir -p "$shots" && cp "$work"/{dropped,opened}.png "$shots/"; fi

python3 - "$work" <<'CHECK'
import json, os, sys
work = sys.argv[1]
settings = json.load(open(os.path.join(work, "home/config/Corvane Tessora/settings.json")))
favourites = [os.path.basename(f) for f in settings["favoriteFolders"]]
assert favourites == ["beta", "alpha"], f"stored order {favourites}"
tabs = [os.path.basename(t["folder"].rstrip("/")) for t in settings.get("openTabs", [])]
assert tabs == ["alpha", "beta"], f"rows opened after the drag: {tabs} (alpha, then beta above it, expected)"
print("ok: favourites", favourites, "both listed")
CHECK
