#!/usr/bin/env bash
# Walks the buyer's onboarding in the real program against the real simulator: the home page's buy
# choice, the pager by its next button and by swipes, the information window, and the hand-over to
# sign-in at its end. The narration clips of the panels were fetched from the media host.
set -euo pipefail
source "$(dirname "$0")/drive_lib.sh"
pager=Canvas/BuyerOnBoard/Pager/Viewport/Content
run - >"$work/walk.out" 2>"$work/walk.err" <<EOF2 || fail "the onboarding walk failed"
wait-screen Home 20
wait-text KM 20
wait 2
tap Canvas/Home/ScrollView/Viewport/Content/Choice/BuyChoiceButton
wait-screen BuyerOnBoard 5
expect-text Inspected cars
tap $pager/-0/InfoButton
wait-text The inspection 2
tap Canvas/BuyerOnBoard/InfoWindow/Window/OkButton
wait 0.3
tap $pager/-0/Button
wait-text See every detail 2
wait 1
drag 400 400 50 400 0.3
wait-text Talk to the seller 2
wait 1
drag 400 400 50 400 0.3
wait-text Sign in to your account 2
wait 1
dump
tap $pager/LastPanel/Button
wait-screen Login 5
expect-text Sign in to your account
key back
wait-screen BuyerOnBoard 5
expect-text Inspected cars
key back
wait-screen Home 5
EOF2
grep -q "^screen: BuyerOnBoard$" "$work/walk.out" || fail "no dump of the last panel"
log=$(curl --silent --show-error --fail --cacert "$work/ca.pem" \
  --resolve "media.localhost:$port:127.0.0.1" "https://media.localhost:$port/__sim/log") || fail "no simulator log"
python3 - "$log" <<'PY' || fail "the narration clips were not fetched"
import json, sys
paths = [e["path"] for e in json.loads(sys.argv[1]) if e["host"].startswith("media.localhost")]
for i in range(4):
    assert "/onboarding/audio/buyer_onboarding_%d.ogg" % i in paths, paths
PY
