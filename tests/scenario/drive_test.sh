#!/usr/bin/env bash
# Drives the real program against the real simulator with a script on standard input: it opens
# the menu from home, walks the signed-in home feed to the favourites and back, reads what the
# screens show and takes screenshots; a failing step stops
# the run with its line and a non-zero status; a bad script is refused before the start.
set -euo pipefail
source "$(dirname "$0")/drive_lib.sh"

run - >"$work/menu.out" 2>"$work/menu.err" <<EOF2 || fail "the menu walk failed"
# home, then the menu by its button, then back to home by the close button; the home screen is
# read at once, under the translucent loading scrim of its first page
wait-screen Home 20
expect-text I want to buy
wait-text R$ 20
tap Canvas/Home/Header/MenuButton
wait-screen Menu 5
dump
tap Canvas/Menu/CloseButton
wait-screen Home 5
screenshot $work/home.png
EOF2
python3 - "$work/menu.out" <<'PY' || fail "the dump does not show the menu"
import sys
lines = [l.rstrip("\n") for l in open(sys.argv[1])]
start = lines.index("screen: Menu")
shown = lines[start + 1:]
for entry in ["Menu", "About us", "How to buy", "How to sell", "Contact"]:
    assert entry in shown, (entry, shown)
assert shown.index("Menu") < shown.index("About us") < shown.index("How to buy"), shown
assert "menu" not in shown and "close" not in shown, shown  # icons are not texts
PY
head -c 8 "$work/home.png" | od -An -c | grep -q "P   N   G" || fail "no PNG screenshot"

printf 'wait-screen Home 20\n\nexpect-text Nothing of the kind\ndump\n' >"$work/bad.drive"
set +e
run "$work/bad.drive" >"$work/bad.out" 2>"$work/bad.err"
status=$?
set -e
[ "$status" -ne 0 ] || fail "a failed step ended the run with success"
grep -q '^drive: line 3: expect-text Nothing of the kind: no visible text contains "Nothing of the kind"$' "$work/bad.err" \
  || fail "the failed step is not reported with its line"
if grep -q "^screen: " "$work/bad.out"; then fail "the steps after the failed one ran"; fi

set +e
printf 'wait 1\nswipe left\n' | run - >"$work/parse.out" 2>"$work/parse.err"
status=$?
set -e
[ "$status" -eq 2 ] || fail "a bad script was not refused (status $status)"
grep -q 'drive script line 2: unknown step "swipe"' "$work/parse.err" || fail "the bad line is not named"
# The home feed's main road, signed in with a card and favourites: the greeting, the card and the
# cells with their texts, the favourites screen from the carousel's button, and back.
sign_in_sample_user "$work/data/varko-app" 1 "$source_dir"
sim_post "__sim/notifications" '{"user_id": 1, "action": 1, "vehicle_id": 1002, "title": "Price drop", "main_text": "See the offer", "button": "see"}'
for v in 1003 1007; do sim_form app_api/Favorite/addFavorite -F user_id=1 -F vehicle_id=$v; done

run - >"$work/walk.out" 2>"$work/walk.err" <<EOF2 || fail "the home walk failed"
wait-screen Home 20
wait-text Hi, Ana! 10
wait-text Price drop 10
wait-text KM 20
wait 3
dump
screenshot $work/walk.png
tap Canvas/Home/ScrollView/Viewport/Content/Favorite/FavoriteButton
wait-screen Favorite 5
wait-text KM 10
dump
key back
wait-screen Home 5
wait-text KM 20
EOF2
[ -s "$work/walk.png" ] || fail "no screenshot of the home walk"
python3 - "$work/walk.out" <<'PY' || fail "the dumps do not show the home page and the favourites"
import sys
text = open(sys.argv[1]).read()
for needed in ["Hi, Ana!", "Price drop", "SEE", "Favorites", "KM"]:
    assert needed in text, needed
assert text.count("KM") >= 3, "cells on both screens"
PY
echo "scenario passed"
