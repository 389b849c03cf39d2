#!/usr/bin/env bash
# Walks the information pages and the rating screen in the real program against the real
# simulator: About from the menu with its pictures downloaded and cached, a section picked on its
# segmented control, the contact links opened, and a rating the server refuses for want of a
# registration (the registration wizard that leads there does not exist yet), then "Not now".
set -euo pipefail
source "$(dirname "$0")/drive_lib.sh"

run - >"$work/walk.out" 2>"$work/walk.err" <<EOF2 || fail "the walk failed"
wait-screen Home 20
wait-text KM 20
tap Canvas/Home/Header/MenuButton
wait-screen Menu 5
tap-text About us
wait-screen About 5
wait 3
expect-text Who we are
tap Canvas/About/SegmentedControl/PhotosButton
wait 1.5
expect-text Our day to day
screenshot $work/about.png
drag 400 270 100 270 0.3
wait 1.5
screenshot $work/about-strip.png
key back
wait-screen Menu 5
tap-text How to buy
wait-screen HowToBuy 5
tap Canvas/HowToBuy/SegmentedControl/FourthButton
wait 1.5
expect-text Close the deal safely
key back
wait-screen Menu 5
tap-text Contact
wait-screen Contact 5
tap-text Call us
tap-text Send an e-mail
tap-text Visit our office
tap-text Chat with us
key back
wait-screen Menu 5
open ExperienceRate
wait-screen ExperienceRate 5
tap-at 236 240
wait 0.2
expect-text Fair
tap-text Send rating
wait-text A server error occurred 10
dump
tap-text Not now
wait-screen Home 5
EOF2

grep -q "^app: opened tel://551130000000$" "$work/walk.out" || fail "the phone link was not opened"
grep -q "^app: opened mailto:contato@varko.com.br$" "$work/walk.out" || fail "the mail link was not opened"
grep -q "^app: opened https://www.openstreetmap.org/$" "$work/walk.out" || fail "the map link was not opened"
grep -q "^app: opened https://wa.me/5511900000000$" "$work/walk.out" || fail "the chat link was not opened"
python3 - "$work/walk.out" <<'PY' || fail "the rating screen does not show what it should"
import sys
lines = [l.rstrip("\n") for l in open(sys.argv[1])]
shown = lines[lines.index("screen: ExperienceRate") + 1:]
assert "Rate your experience" in shown and "Fair" in shown and "Send rating" in shown, shown
PY
head -c 8 "$work/about.png" | od -An -c | grep -q "P   N   G" || fail "no PNG screenshot"
python3 - "$work" "$source_dir" <<'PY' || fail "the photo strip did not scroll sideways under the finger"
import sys
sys.path.insert(0, sys.argv[2] + "/tests/scenario")
from png import png
def strip(shot):
    w, h, rows = png(f"{sys.argv[1]}/{shot}.png")
    return [rows[y][x] for y in range(212, 324, 4) for x in range(36, 414, 4)]
assert strip("about") != strip("about-strip")
PY
[ "$(find "$work" -path "*about/image/*" -type f | wc -l)" -eq 17 ] \
  || fail "the 17 About pictures are not in the cache"
