#!/usr/bin/env bash
# The signed-in home page scrolls as one page in the real program against the real simulator:
# after the feed of offers has been flung down, dragging down brings the greeting and the
# favourites back, wherever on the feed the finger is.
set -euo pipefail
source "$(dirname "$0")/drive_lib.sh"
sign_in_sample_user "$work/data/varko-app" 1 "$source_dir"
sim_form app_api/Favorite/addFavorite -F user_id=1 -F vehicle_id=1007
{
  cat <<EOF2
wait-screen Home 20
wait-text KM 20
wait-text Hi, Ana 10
wait 2
EOF2
  # Flings up the page and then deep into the feed.
  for _ in 1 2 3 4 5 6 7 8; do printf '%s\n' "drag 225 600 225 150 0.15" "wait 0.2"; done
  cat <<EOF2
wait 2
expect-no-text Hi, Ana
EOF2
  # Drags down over the feed's cells, in the middle of the screen.
  for _ in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16; do printf '%s\n' "drag 225 250 225 650 0.4" "wait 0.3"; done
  cat <<EOF2
wait 1
expect-text Hi, Ana
expect-text Favorites
EOF2
} >"$work/scroll.drive"
run "$work/scroll.drive" >"$work/scroll.out" 2>"$work/scroll.err" || fail "the home page did not scroll back as one page"
echo "home scroll passed"
