#!/usr/bin/env bash
# Walks to the terms in the real program against the real simulator: the sign-up form's terms link,
# a first document that is no PDF (the error on the screen, then back), the terms again with the
# real document, zoomed in and out, scrolled, and back to the form with what was typed.
set -euo pipefail
source "$(dirname "$0")/drive_lib.sh"
sim_post "__sim/script" '{"endpoint": "media.localhost/terms/terms_pt_br.pdf", "replies": [{"kind": "raw", "text": "<html>busy</html>"}]}'
form=Canvas/Register/ScrollView/Viewport/Content/Content
run - >"$work/walk.out" 2>"$work/walk.err" <<EOF2 || fail "the terms walk failed"
wait-screen Home 20
wait-text KM 20
tap Canvas/BottomBar/LoginButton
wait-screen Login 5
tap Canvas/Login/Content/RegisterButton
wait-screen Register 5
tap $form/NameInputField
type Walker Trail
tap $form/AcceptTermsToggle/Button
wait-screen TermsConditions 5
wait-text The terms and conditions could not be opened. Go back and try again. 10
tap Canvas/TermsConditions/TopBar/BackButton
wait-screen Register 5
tap $form/AcceptTermsToggle/Button
wait-screen TermsConditions 5
wait-text 100% 10
expect-text Terms and conditions
wait 0.5
screenshot $work/top.png
tap Canvas/TermsConditions/ZoomIn
wait-text 150% 5
wait 0.5
screenshot $work/zoomed.png
tap Canvas/TermsConditions/ZoomOut
wait-text 100% 5
drag 225 650 225 150 0.4
wait 1
screenshot $work/scrolled.png
dump
tap Canvas/TermsConditions/TopBar/BackButton
wait-screen Register 5
expect-text Walker Trail
EOF2
grep -q "^screen: TermsConditions$" "$work/walk.out" || fail "no dump of the terms"
grep -q "The terms and conditions could not be opened" "$work/walk.out" && fail "the error still shows over the document"
for a in top zoomed scrolled; do [ -s "$work/$a.png" ] || fail "no screenshot $a"; done
cmp -s "$work/top.png" "$work/zoomed.png" && fail "zooming in changed nothing on the screen"
cmp -s "$work/top.png" "$work/scrolled.png" && fail "the drag did not scroll the document"
log=$(curl --silent --show-error --fail --cacert "$work/ca.pem" \
  --resolve "api.localhost:$port:127.0.0.1" "https://api.localhost:$port/__sim/log") || fail "no simulator log"
python3 - "$log" <<'PY' || fail "the requests are not the terms'"
import json, sys
log = json.loads(sys.argv[1])
asks = [e for e in log if e["endpoint"] == "App/getCurrentTerms"]
assert len(asks) == 2, asks
assert all(dict(e["form"])["language"] == "pt_br" for e in asks), asks
pdfs = [e for e in log if e["host"] == "media.localhost" and e["path"] == "/terms/terms_pt_br.pdf"]
assert len(pdfs) == 2, pdfs
PY
