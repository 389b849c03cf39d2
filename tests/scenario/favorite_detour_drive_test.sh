#!/usr/bin/env bash
# The favourite that sends a signed-out buyer to sign in is saved when the detour ends, by a
# sign-in and by a sign-up: the vehicle page shows again and the home page then lists the vehicle
# among the favourites. Leaving the sign-in by back saves nothing.
set -euo pipefail
sim_args=(--sms-code 4821)
source "$(dirname "$0")/drive_lib.sh"
P=Canvas/BuyerVehicle
C=$P/ScrollView/Viewport/Content/Container
open_page_and_favorite() {
  cat <<EOF2
wait-screen Home 20
wait-text KM 20
wait 2
tap-text KM
wait-screen BuyerVehicle 10
wait-text km 10
wait 1
tap $C/Info1/ActionButtons/FavoriteButton
wait-screen Login 5
EOF2
}
{
  open_page_and_favorite
  cat <<EOF2
key back
wait-screen BuyerVehicle 5
wait-text km 10
tap $C/Info1/ActionButtons/FavoriteButton
wait-screen Login 5
tap Canvas/Login/Content/EmailInputField
type ana.souza@example.com
tap Canvas/Login/Content/PasswordInputField
type dev-senha-ana
tap Canvas/Login/Content/EnterButton
wait-screen BuyerVehicle 10
wait-text km 10
wait 2
tap $P/TopBar/LogoButton
wait-screen Home 5
wait-text Favorites 10
EOF2
} >"$work/signin.drive"
run "$work/signin.drive" >"$work/signin.out" 2>"$work/signin.err" || fail "the sign-in detour walk failed"

# What the app asked of the server: the page's vehicle made a favourite once, by the user who signed in.
check_favorite() {
  local log
  log=$(curl --silent --show-error --fail --cacert "$work/ca.pem" \
    --resolve "api.localhost:$port:127.0.0.1" "https://api.localhost:$port/__sim/log") || fail "no simulator log"
  python3 - "$log" "$1" <<'PY' || fail "the favourite of the detour was not saved: $1"
import json, sys
log, who = json.loads(sys.argv[1]), sys.argv[2]
pages = [dict(e["form"]) for e in log if e["endpoint"] == "Vehicle/getVehicle"]
adds = [dict(e["form"]) for e in log if e["endpoint"] == "Favorite/addFavorite"]
assert len(adds) == 1, adds
assert adds[0]["vehicle_id"] == pages[0]["vehicle_id"], (adds, pages[0])
if who != "any":
    assert adds[0]["user_id"] == who, adds
PY
}
check_favorite 1

# The same after a sign-up that starts on the sign-in screen.
sim_post __sim/reset '{}'
rm -rf "$work/data" "$work/cache"
form=Canvas/Register/ScrollView/Viewport/Content/Content
{
  open_page_and_favorite
  cat <<EOF2
tap Canvas/Login/Content/RegisterButton
wait-screen Register 5
tap $form/NameInputField
type Walker Trail
tap $form/EmailInputField
type walker@example.com
tap $form/PasswordInputField
type walk-secret-9
tap $form/PhoneInputField
type 11987654321
tap $form/AcceptTermsToggle
tap $form/NextButton
wait-screen VerifyRegister 10
tap Canvas/VerifyRegister/ScrollView/Viewport/Content/Content/NextButton
wait-screen InsertCode 10
tap Canvas/InsertCode/ScrollView/Viewport/Content/Content/InputField
type 4821
wait-screen RegisteredAccount 10
tap Canvas/RegisteredAccount/Content/EnterButton
wait-screen BuyerVehicle 10
wait-text km 10
wait 2
EOF2
} >"$work/signup.drive"
run "$work/signup.drive" >"$work/signup.out" 2>"$work/signup.err" || fail "the sign-up detour walk failed"
check_favorite any
echo "favourite detour passed"
