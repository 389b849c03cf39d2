#!/usr/bin/env bash
# The vehicle page's photo gallery in the real program against the real simulator: a quick stroke
# sideways over the picture turns to the next one (and back) in the image view and in the full
# screen, as the arrows do; the image view's close button sits clear of the page's app bar (its
# share icon stays under the scrim, uncovered).
set -euo pipefail
source "$(dirname "$0")/drive_lib.sh"
sign_in_sample_user "$work/data/varko-app" 1 "$source_dir"
sim_form app_api/Favorite/addFavorite -F user_id=1 -F vehicle_id=1001
C=Canvas/BuyerVehicle/ScrollView/Viewport/Content/Container
{
  cat <<EOF2
wait-screen Home 20
wait-text KM 20
wait 2
tap Canvas/Home/ScrollView/Viewport/Content/Favorite/Content/VehicleCell/Button
wait-screen BuyerVehicle 10
wait-text km 10
wait 3
EOF2
  for _ in 1 2 3 4 5 6 7; do printf '%s\n' "drag 225 650 225 150 0.4" "wait 1"; done
  cat <<EOF2
tap $C/MorePictures/GalleryContainer/VehiclePicturesRow/VehicleSmallPicture
wait 2
screenshot $work/view-1.png
drag 350 330 80 330 0.2
wait 2
screenshot $work/view-2.png
drag 80 330 350 330 0.2
wait 2
screenshot $work/view-3.png
tap Canvas/BuyerVehicle/ImageView/View/Picture/FullscreenButton
wait 3
screenshot $work/full-1.png
# In landscape the script's units still span the screen as 450 by 800 do.
drag 337 400 112 400 0.2
wait 3
screenshot $work/full-2.png
EOF2
} >"$work/gallery.drive"
run "$work/gallery.drive" >"$work/gallery.out" 2>"$work/gallery.err" || fail "the gallery walk failed"
python3 - "$work" "$source_dir" <<'PY' || fail "a stroke did not turn the picture, or the close button covers the app bar"
import sys
sys.path.insert(0, sys.argv[2] + "/tests/scenario")
from png import png

def region(shot, box):
    w, h, rows = png(f"{sys.argv[1]}/{shot}.png")
    x0, y0, x1, y1 = box
    return [rows[y][x] for y in range(y0, y1, 4) for x in range(x0, x1, 4)]

picture = (40, 200, 410, 480)
one, two, back = (region(s, picture) for s in ("view-1", "view-2", "view-3"))
assert one != two, "the stroke to the left did not show the next picture"
assert one == back, "the stroke to the right did not come back to the first picture"
full = (120, 40, 680, 410)
assert region("full-1", full) != region("full-2", full), "the stroke did not turn the full-screen picture"
w, h, rows = png(f"{sys.argv[1]}/view-1.png")
# The app bar's right end, where the share icon is: under the scrim, not under a white button.
assert max(sum(rows[y][x]) / 3 for y in range(8, 48) for x in range(392, 440)) < 200, "something covers the app bar"
PY
echo "gallery swipe passed"
