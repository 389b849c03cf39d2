#!/usr/bin/env bash
# Outward links in the real program against the real simulator on a device without programs for
# them (no browser, no messaging app): the bar's contact entry and the vehicle page's chat tell
# the user that the link cannot open; with the programs back, the same entry opens its link.
set -euo pipefail
source "$(dirname "$0")/drive_lib.sh"
run - >"$work/links.out" 2>"$work/links.err" <<EOF2 || fail "a link that cannot open was not reported"
wait-screen Home 20
wait-text KM 20
links off
tap Canvas/BottomBar/ContactButton
wait-text No app on this device can open this link 3
wait 3
expect-no-text No app on this device can open this link
tap-text KM
wait-screen BuyerVehicle 10
wait-text km 10
wait 1
tap Canvas/BuyerVehicle/SubBottomBar/ChatButton
wait-text No app on this device can open this link 3
tap Canvas/BuyerVehicle/TopBar/BackButton
wait-screen Home 5
wait 3
links on
tap Canvas/BottomBar/ContactButton
wait 1
expect-no-text No app on this device can open this link
EOF2
[ "$(grep -c '^app: opened ' "$work/links.out")" = 1 ] || fail "the link with the programs back did not open once"
echo "links passed"
