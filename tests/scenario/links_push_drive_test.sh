#!/usr/bin/env bash
# Links and pushes in the real program against the real simulator: the app runs headless at
# "Home"; a second `varko-app --open-link` hands it a vehicle link through its socket and ends at
# once, and the running app opens that vehicle's page; then a push for another user, tapped, is
# refused with its toast. A link given to a program that finds no running instance is held by it.
set -euo pipefail
source "$(dirname "$0")/drive_lib.sh"
socket="$work/run/links.sock"
sign_in_sample_user "$work/data/varko-app" 1 "$source_dir"

link=$(curl -sf --cacert "$work/ca.pem" -X POST "https://api.localhost:$port/__sim/links" \
  -d '{"channel": "vehicle", "metadata": {"vehicle_id": "1003"}}' | python3 -c 'import json,sys; print(json.load(sys.stdin)["url"])')
[ -n "$link" ] || fail "no link"

cat >"$work/links.drive" <<EOF2
wait-screen Home 20
wait-text KM 20
wait-screen BuyerVehicle 30
wait-text Civic 10
dump
wait 2
tap Canvas/BuyerVehicle/TopBar/BackButton
wait-screen Home 10
wait-text another user 30
dump
EOF2
"$app" --config "$work/config.json" --headless --sim-port "$port" --print-screens --link-socket "$socket" \
  --drive "$work/links.drive" >"$work/links.out" 2>"$work/links.err" &
app_pid=$!
for _ in $(seq 1 300); do grep -q "^screen: Home$" "$work/links.out" 2>/dev/null && break; sleep 0.1; done
grep -q "^screen: Home$" "$work/links.out" || fail "Home did not open"
sleep 1
"$app" --open-link "$link" --link-socket "$socket" >"$work/second.out" 2>"$work/second.err" || fail "the link was not handed over"
grep -q "link handed to the running instance" "$work/second.out" || fail "the second run did not hand the link over"

# Back at "Home" (the second time it opens), the push: the app's token reached the server after
# start-up.
for _ in $(seq 1 400); do [ "$(grep -c "^screen: Home$" "$work/links.out")" -ge 2 ] && break; sleep 0.1; done
[ "$(grep -c "^screen: Home$" "$work/links.out")" -ge 2 ] || fail "the vehicle page was not left"
sent=0
for _ in $(seq 1 100); do
  sent=$(curl -sf --cacert "$work/ca.pem" -X POST "https://api.localhost:$port/__sim/push" \
    -d '{"user_id": 1, "opened": true, "data": {"type": "sale_contract", "vehicleId": "1003", "userId": "2", "notificationId": "9"}}' |
    python3 -c 'import json,sys; print(json.load(sys.stdin)["sent"])')
  [ "$sent" -gt 0 ] && break
  sleep 0.2
done
[ "$sent" -gt 0 ] || fail "the server knows no push token of the signed-in user"
wait "$app_pid" || fail "the walk failed"

python3 - "$work/links.out" <<'PY' || fail "the dumps do not show the vehicle and the refusal"
import sys
lines = [l.rstrip("\n") for l in open(sys.argv[1])]
page = lines.index("screen: BuyerVehicle")
assert any("Civic" in l for l in lines[page:]), lines
assert any("another user" in l for l in lines), lines
PY

# Nobody listens on this socket: the program holds the link itself and opens it after start-up.
cat >"$work/cold.drive" <<EOF2
wait-screen BuyerVehicle 30
wait-text Civic 10
EOF2
"$app" --config "$work/config.json" --headless --sim-port "$port" --link-socket "$work/other/links.sock" \
  --open-link "$link" --drive "$work/cold.drive" >"$work/cold.out" 2>"$work/cold.err" || fail "a cold link did not open its page"
echo "links and pushes walk: 1 passed, 0 failed"
