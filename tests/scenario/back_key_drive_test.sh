#!/usr/bin/env bash
# The device's back key in the real program against the real simulator closes the topmost overlay
# first, then the screen, as a phone's back does: on the vehicle page the full-screen viewer, the
# report window and the question over it, the gallery's image view, and its full screen (which
# closes to the page as its close button does); on the
# buyer's onboarding the information window. A question closed by back sends nothing.
set -euo pipefail
source "$(dirname "$0")/drive_lib.sh"
run - >"$work/onboarding.out" 2>"$work/onboarding.err" <<EOF2 || fail "the onboarding back-key walk failed"
wait-screen Home 20
wait-text KM 20
wait 1
# the buyer's onboarding: its information window, then the pager, then home
tap Canvas/Home/ScrollView/Viewport/Content/Choice/BuyChoiceButton
wait-screen BuyerOnBoard 5
tap Canvas/BuyerOnBoard/Pager/Viewport/Content/-0/InfoButton
wait-text The inspection 2
key back
wait 0.5
wait-screen BuyerOnBoard 1
expect-no-text The inspection
expect-text Inspected cars
key back
wait-screen Home 5
EOF2

sign_in_sample_user "$work/data/varko-app" 1 "$source_dir"
sim_form app_api/Favorite/addFavorite -F user_id=1 -F vehicle_id=1007

P=Canvas/BuyerVehicle
C=$P/ScrollView/Viewport/Content/Container
{
  cat <<EOF2
wait-screen Home 20
wait-text KM 20
wait 2
tap Canvas/Home/ScrollView/Viewport/Content/Favorite/Content/VehicleCell/Button
wait-screen BuyerVehicle 10
wait-text km 10
wait 2
# the full-screen viewer, in landscape
tap $C/TopGallery/FullscreenButton
wait 2
expect-no-text Exterior
key back
wait 1
wait-screen BuyerVehicle 1
expect-text Exterior
# the report window and the question over it
tap $C/Info1/ActionButtons/ReportButton
wait-text Report this listing 2
tap $P/ReportWindow/Window/ReportInputField
type A misleading listing
tap $P/ReportWindow/Window/ButtonContainer/SendButton
wait-text block this vehicle's seller 2
key back
wait 0.5
expect-no-text block this vehicle's seller
expect-text Report this listing
key back
wait 0.5
expect-no-text Report this listing
wait-screen BuyerVehicle 1
EOF2
  # Down to the end of the page, where the photo gallery's rows are.
  for _ in 1 2 3 4 5 6; do printf '%s\n' "drag 225 650 225 150 0.4" "wait 1"; done
  cat <<EOF2
wait 0.5
tap $C/MorePictures/GalleryContainer/VehiclePicturesRow/VehicleSmallPicture
wait 2
screenshot $work/image-view.png
key back
wait 0.5
screenshot $work/image-view-closed.png
tap $C/MorePictures/GalleryContainer/VehiclePicturesRow/VehicleSmallPicture
wait 2
tap $P/ImageView/View/Picture/FullscreenButton
wait 2
key back
wait 1
wait-screen BuyerVehicle 1
screenshot $work/image-view-closed-again.png
key back
wait-screen Home 5
EOF2
} >"$work/back.txt"
run "$work/back.txt" >"$work/back.out" 2>"$work/back.err" || fail "the back-key walk failed"
log=$(curl --silent --show-error --fail --cacert "$work/ca.pem" \
  --resolve "api.localhost:$port:127.0.0.1" "https://api.localhost:$port/__sim/log") || fail "no simulator log"
python3 - "$log" <<'PY' || fail "a report was sent although its question was closed by back"
import json, sys
paths = [e["path"] for e in json.loads(sys.argv[1])]
assert not any("report" in p.lower() for p in paths), [p for p in paths if "report" in p.lower()]
PY
python3 - "$work" "$source_dir" <<'PY' || fail "the image view did not close, or not first"
import sys
sys.path.insert(0, sys.argv[2] + "/tests/scenario")
from png import png

def scrimmed(shot):
    # The page's right margin, beside the image view's card: darkened while the view's scrim is up.
    w, h, rows = png(f"{sys.argv[1]}/{shot}.png")
    assert (w, h) == (450, 800), (shot, w, h)
    return sum(rows[400][444]) / 3 < 200

# The full screen opened from the image view closes back to the page, as its close button does.
for shot, shown in (("image-view", True), ("image-view-closed", False), ("image-view-closed-again", False)):
    assert scrimmed(shot) == shown, (shot, shown)
PY
echo "back-key walk: 1 passed, 0 failed"
