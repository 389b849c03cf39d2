#!/usr/bin/env bash
# Walks the sign-up road in the real program against the real simulator: the bottom bar's sign-in
# entry, the form typed field by field, the review, the code of the SMS, the greeting and back
# home signed in. Neither the program's output nor the simulator's log holds the password.
set -euo pipefail
sim_args=(--sms-code 4821)
source "$(dirname "$0")/drive_lib.sh"
form=Canvas/Register/ScrollView/Viewport/Content/Content
"$app" --config "$work/config.json" --headless --sim-port "$port" --drive - >"$work/walk.out" 2>"$work/walk.err" <<EOF2 \
  || fail "the sign-up walk failed"
wait-screen Home 20
wait-text KM 20
tap Canvas/BottomBar/LoginButton
wait-screen Login 5
expect-text Sign in to your account
tap Canvas/Login/Content/RegisterButton
wait-screen Register 5
tap $form/NameInputField
type Walker Trail
tap $form/EmailInputField
type walker@example.com
tap $form/PasswordInputField
type walk-secret-9
tap $form/PhoneInputField
type 011987654321
tap $form/NextButton
wait-text Accept the terms and conditions to sign up. 5
tap $form/AcceptTermsToggle
tap $form/NextButton
wait-screen VerifyRegister 10
expect-text walker@example.com
expect-text 11987654321
expect-text ............
tap Canvas/VerifyRegister/ScrollView/Viewport/Content/Content/NextButton
wait-screen InsertCode 10
wait-text 11987654321 5
tap Canvas/InsertCode/ScrollView/Viewport/Content/Content/InputField
type 4821
wait-screen RegisteredAccount 10
expect-text Walker Trail
dump
tap Canvas/RegisteredAccount/Content/EnterButton
wait-screen Home 5
expect-text Profile
EOF2
grep -q "^screen: RegisteredAccount$" "$work/walk.out" || fail "no dump of the greeting"
grep -q "sms: code 4821" "$work/sim.out" || fail "the simulator did not show the code it sent"
log=$(curl --silent --show-error --fail --cacert "$work/ca.pem" \
  --resolve "api.localhost:$port:127.0.0.1" "https://api.localhost:$port/__sim/log") || fail "no simulator log"
python3 - "$log" <<'PY' || fail "the requests are not the sign-up's"
import json, sys
log = json.loads(sys.argv[1])
endpoints = [e["endpoint"] for e in log]
for e in ["User/check", "User/save", "User/sendValidateSMS", "User/validateCode"]:
    assert e in endpoints, (e, endpoints)
save = next(e for e in log if e["endpoint"] == "User/save")
form = dict(save["form"])
assert form["phone"] == "+5511987654321", form
assert form["password"] == "[hidden]", form
PY
for f in "$work"/*.out "$work"/*.err; do
  if grep -q "walk-secret-9" "$f"; then fail "the password is in $f"; fi
done
