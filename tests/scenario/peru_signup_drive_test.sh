#!/usr/bin/env bash
# Peru's sign-up in the real program against the real simulator: the user types the national
# mobile number (9 digits) and the app adds the calling code; a shorter number is refused under
# its field.
set -euo pipefail
sim_args=(--country PE --sms-code 4821)
source "$(dirname "$0")/drive_lib.sh"
form=Canvas/Register/ScrollView/Viewport/Content/Content
run - >"$work/walk.out" 2>"$work/walk.err" <<EOF2 || fail "the Peruvian sign-up walk failed"
wait-screen Home 20
wait-text KM 20
tap Canvas/BottomBar/LoginButton
wait-screen Login 5
tap Canvas/Login/Content/RegisterButton
wait-screen Register 5
tap $form/NameInputField
type Rosa Quispe
tap $form/EmailInputField
type rosa@example.com
tap $form/PasswordInputField
type rosa-secret-5
tap $form/AcceptTermsToggle
tap $form/PhoneInputField
type 98765432
tap $form/NextButton
wait-text Enter your full phone number 5
tap $form/PhoneInputField
type 1
tap $form/NextButton
wait-screen VerifyRegister 10
expect-text 987654321
tap Canvas/VerifyRegister/ScrollView/Viewport/Content/Content/NextButton
wait-screen InsertCode 10
tap Canvas/InsertCode/ScrollView/Viewport/Content/Content/InputField
type 4821
wait-screen RegisteredAccount 10
expect-text Rosa Quispe
EOF2
log=$(curl --silent --show-error --fail --cacert "$work/ca.pem" \
  --resolve "api.localhost:$port:127.0.0.1" "https://api.localhost:$port/__sim/log") || fail "no simulator log"
python3 - "$log" <<'PY' || fail "the phone was not sent as the calling code and the national number"
import json, sys
log = json.loads(sys.argv[1])
saves = [dict(e["form"]) for e in log if e["endpoint"] == "User/save"]
assert len(saves) == 1, saves
assert saves[0]["phone"] == "+51987654321", saves[0]
sms = [dict(e["form"]) for e in log if e["endpoint"] == "User/sendValidateSMS"]
assert sms and sms[-1].get("phone", "+51987654321") == "+51987654321", sms
PY
echo "peru sign-up passed"
