#!/usr/bin/env bash
# Walks the vehicle page's viewers in the real program against the real simulator: from the home
# feed's favourite (a vehicle with an exterior spin and an interior panorama) to its page; a drag
# spins the exterior and holds it; the selector shows the interior; the full-screen button turns
# the screen to landscape and its close returns to the page; a photo of the gallery opens in the
# image view and from there full screen, and closes back to the page.
set -euo pipefail
source "$(dirname "$0")/drive_lib.sh"
sign_in_sample_user "$work/data/varko-app" 1 "$source_dir"
sim_form app_api/Favorite/addFavorite -F user_id=1 -F vehicle_id=1007

C=Canvas/BuyerVehicle/ScrollView/Viewport/Content/Container
# Opens a full screen with the button at $1, shoots it as $2, closes it and shoots the page as $3.
full_screen() {
  printf '%s\n' "tap $1" "wait 3" "screenshot $work/$2.png" "tap Canvas/BuyerVehicle/FullscreenView/CloseButton" \
    "wait 2" "screenshot $work/$3.png" dump
}
{
  cat <<EOF2
wait-screen Home 20
wait-text KM 20
wait 2
tap Canvas/Home/ScrollView/Viewport/Content/Favorite/Content/VehicleCell/Button
wait-screen BuyerVehicle 10
wait-text km 10
wait 3
dump
screenshot $work/0-spinning.png
drag 300 200 100 200 0.5
wait 1
screenshot $work/1-dragged.png
wait 1
screenshot $work/2-held.png
tap $C/GalleryStateControl/Interior
wait 2
screenshot $work/3-interior.png
EOF2
  full_screen "$C/TopGallery/FullscreenButton" 4-interior-full 5-back
  # Down to the end of the page, where the photo gallery's rows are.
  for _ in 1 2 3 4 5 6; do printf '%s\n' "drag 225 650 225 150 0.4" "wait 1"; done
  cat <<EOF2
wait 0.5
tap $C/MorePictures/GalleryContainer/VehiclePicturesRow/VehicleSmallPicture
wait 2
screenshot $work/6-image-view.png
EOF2
  full_screen Canvas/BuyerVehicle/ImageView/View/Picture/FullscreenButton 7-photo-full 8-back
  printf '%s\n' "tap Canvas/BuyerVehicle/TopBar/BackButton" "wait-screen Home 5"
} >"$work/viewers.txt"
run "$work/viewers.txt" >"$work/viewers.out" 2>"$work/viewers.err" || fail "the viewers walk failed"
python3 - "$work" "$source_dir" <<'PY' || fail "the viewers did not show what they should"
import sys
work = sys.argv[1]
sys.path.insert(0, sys.argv[2] + "/tests/scenario")
from png import png as read_png

def png(name):
    return read_png(f"{work}/{name}.png")

def gallery(shot):
    # The top gallery below the app bar, clear of the seals, the selector and the full-screen button.
    w, h, rows = png(shot)
    assert (w, h) == (450, 800), (shot, w, h)
    return [r[20:370:5] for r in rows[100:240:5]]

def colours(region):
    return len({p for r in region for p in r})

spinning, dragged, held = gallery("0-spinning"), gallery("1-dragged"), gallery("2-held")
assert dragged != spinning, "the drag did not turn the exterior"
assert held == dragged, "the spin went on while the gallery was just touched"
interior = gallery("3-interior")
assert interior != held and colours(interior) > 20, "the selector did not show the interior panorama"
for shot in ("4-interior-full", "7-photo-full"):
    w, h, rows = png(shot)
    assert (w, h) == (800, 450), f"{shot} is not landscape: {w}x{h}"
    assert colours([r[::10] for r in rows[::10]]) > 20, f"{shot} shows no picture"
for shot in ("5-back", "6-image-view", "8-back"):
    w, h, _ = png(shot)
    assert (w, h) == (450, 800), f"{shot} is not portrait: {w}x{h}"

lines = [l.rstrip("\n") for l in open(f"{work}/viewers.out")]
pages = [i for i, l in enumerate(lines) if l.startswith("screen: ")]
assert [lines[i] for i in pages] == ["screen: BuyerVehicle"] * 3, lines
first, back, last = (lines[a + 1:b] for a, b in zip(pages, pages[1:] + [len(lines)]))
for shown in (first, back):
    assert "Exterior" in shown and "Interior" in shown, shown
    assert "S10 LTZ 2.8 Diesel 4x4" in shown, shown
assert "More pictures" in last, last
PY
echo "vehicle viewers walk: 1 passed, 0 failed"
