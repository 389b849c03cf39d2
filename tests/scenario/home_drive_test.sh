#!/usr/bin/env bash
# Walks the home feed's main road in the real program against the real simulator: a signed-in user
# with a notification and favourites sees the greeting, the card and the feed's cells with their
# thumbnails, opens the favourites screen from the carousel's button and comes back.
set -euo pipefail
app="$1"
sim="$2"
source_dir="$3"

source "$source_dir/scripts/lib/sim.sh"
export XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache" LANG=en_US.UTF-8

fail() {
  echo "FAIL: $*" >&2
  for f in "$work"/*.out "$work"/*.err; do [ -f "$f" ] && { echo "--- $f" >&2; cat "$f" >&2; }; done
  exit 1
}

start_sim
write_sim_config "$source_dir/config/dev.json" "$work/config.json"
sign_in_sample_user "$work/data/varko-app" 1 "$source_dir"
sim_post "__sim/notifications" '{"user_id": 1, "action": 1, "vehicle_id": 1002, "title": "Price drop", "main_text": "See the offer", "button": "see"}'
for v in 1003 1007; do sim_form app_api/Favorite/addFavorite -F user_id=1 -F vehicle_id=$v; done

"$app" --config "$work/config.json" --headless --sim-port "$port" --drive - >"$work/home.out" 2>"$work/home.err" <<EOF2 || fail "the home walk failed"
wait-screen Home 20
wait-text Hi, Ana! 10
wait-text Price drop 10
wait-text KM 20
wait 3
dump
screenshot $work/home.png
tap Canvas/Home/ScrollView/Viewport/Content/Favorite/FavoriteButton
wait-screen Favorite 5
wait-text KM 10
dump
key back
wait-screen Home 5
wait-text KM 20
EOF2
[ -s "$work/home.png" ] || fail "no screenshot"
python3 - "$work/home.out" <<'PY' || fail "the dumps do not show the home page and the favourites"
import sys
text = open(sys.argv[1]).read()
for needed in ["Hi, Ana!", "Price drop", "SEE", "Favorites", "KM"]:
    assert needed in text, needed
assert text.count("KM") >= 3, "cells on both screens"
PY
echo "home walk ok"
