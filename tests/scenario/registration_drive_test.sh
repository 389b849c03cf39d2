#!/usr/bin/env bash
# Walks the registration wizard in the real program against the real simulator: a signed-in seller
# enters from the bottom bar, walks to the owner step, leaves by back and comes back through the
# pending list at the step reached. Then the simulator stops: the next button shows the connection
# window, and when the simulator is back on the same port the window ends by itself, the owner step
# is shown again and the registration is sent with what it held.
set -euo pipefail
source "$(dirname "$0")/drive_lib.sh"
sign_in_sample_user "$work/data/varko-app" 3 "$source_dir"

next() { echo "tap Canvas/VehicleRegister/ScrollView/Viewport/Content/$1/Container/ButtonContainer/NextButton"; echo "wait 1.5"; }
{
  echo "wait-screen Home 20"; echo "wait-text KM 20"; echo "wait 1"
  echo "tap Canvas/BottomBar/AnnounceButton"
  echo "wait-screen VehicleRegister 20"; echo "wait-text Vehicle data 10"; echo "wait 1"
  echo "expect-text not available"
  next VehicleInfoCell; next PriceSimulationCell; next AdditionalInfoCell
  echo "wait-text Step 4 of 10 5"
  echo "tap Canvas/VehicleRegister/TopBar/BackButton"
  echo "wait-screen Home 10"; echo "wait-text KM 20"; echo "wait 1"
  echo "tap Canvas/BottomBar/AnnounceButton"
  echo "wait-screen PendingVehicleRegister 20"; echo "wait-text Step 4 - Owner details 20"
  echo "tap-text Step 4 - Owner details"
  echo "wait-screen VehicleRegister 20"; echo "wait-text Step 4 of 10 20"; echo "wait 1"
  echo "dump"
  # The simulator stops here (the shell below sees the wizard's check after the list).
  echo "wait 5"
  next OwnerInfoCell
  echo "wait-text No connection 20"
  echo "dump"
  # ... and starts again on the same port.
  echo "wait 6"
  echo "wait-text Step 4 of 10 20"
  echo "expect-no-text No connection"
  echo "dump"
} >"$work/wizard.drive"

run "$work/wizard.drive" >"$work/wizard.out" 2>"$work/wizard.err" &
app_pid=$!
saves() { curl -sf --cacert "$work/ca.pem" "https://api.localhost:$port/__sim/saves" || echo "[]"; }
# The second pending list: the wizard is resumed from it (it waits 5 s before the next button).
resumed() {
  curl -sf --cacert "$work/ca.pem" "https://api.localhost:$port/__sim/log" | python3 -c '
import json, sys
names = [r.get("endpoint") for r in json.load(sys.stdin)]
listed = [i for i, n in enumerate(names) if n == "VehicleRegister/getAllActiveRegisters"]
sys.exit(0 if len(listed) >= 2 else 1)'
}
for _ in $(seq 1 400); do
  resumed && break
  kill -0 "$app_pid" 2>/dev/null || fail "the walk ended before the wizard was resumed"
  sleep 0.1
done
sleep 2.5
# A crash, so that no kept connection is served on.
kill -KILL "$sim_pid"
wait "$sim_pid" 2>/dev/null || true
sleep 7
"$sim" --port "$port" --ca "$work/ca.pem" >"$work/sim2.out" 2>"$work/sim2.err" &
sim_pid=$!
wait "$app_pid" || fail "the walk failed"

python3 - "$work/wizard.out" <<'PY' || fail "the wizard does not show what it should"
import sys
lines = [l.rstrip("\n") for l in open(sys.argv[1])]
dumps, current = [], None
for l in lines:
    if l.startswith("screen: "):
        current = [l[len("screen: "):]]
        dumps.append(current)
    elif current is not None:
        current.append(l)
resumed, down, back = [d for d in dumps if d[0] == "VehicleRegister"][-3:]
assert "Step 4 of 10" in resumed and "Next" in resumed, resumed
assert "No connection" in down, down
assert "Step 4 of 10" in back and "No connection" not in back and "Owner details" in back, back
PY
# The simulator that came back was sent the registration as the wizard held it.
curl -sf --cacert "$work/ca.pem" "https://api.localhost:$port/__sim/log" | python3 -c '
import json, sys
puts = [r for r in json.load(sys.stdin) if r.get("endpoint") == "VehicleRegister/saveVehicleRegisterInfo"]
assert puts, "no save reached the simulator once it was back"
data = json.loads(puts[0]["body"])["register_data"]
assert data["current_step"] == 4 and data["id"] > 0, data
' || fail "the registration was not saved when the simulator came back"
echo "wizard walk passed"
