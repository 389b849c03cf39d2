#!/usr/bin/env bash
# Starts the real simulator and the real program: a normal start reaches "Home" after the
# start-up requests; with a newer version on the server the program stops on "UpdateApp".
set -euo pipefail
app="$1"
sim="$2"
source_dir="$3"

source "$source_dir/scripts/lib/sim.sh"

# The program keeps its files under these folders: never the user's own.
export XDG_DATA_HOME="$work/data"
export XDG_CACHE_HOME="$work/cache"

fail() {
  echo "FAIL: $*" >&2
  for f in "$work"/*.out "$work"/*.err; do
    [ -f "$f" ] && { echo "--- $f" >&2; cat "$f" >&2; }
  done
  exit 1
}

sim_log() {
  curl --silent --show-error --fail --cacert "$work/ca.pem" \
    --resolve "api.localhost:$port:127.0.0.1" "https://api.localhost:$port/__sim/log"
}

# The configuration of this build with the simulator's CA of this run.
write_sim_config "$source_dir/config/dev.json" "$work/config.json"

start_sim
"$app" --config "$work/config.json" --headless --print-screens --until-screen Home --timeout 20 \
  --sim-port "$port" >"$work/home.out" 2>"$work/home.err" || fail "the program did not reach Home"
python3 - "$work/home.out" <<'PY' || fail "the screens are not Splash then Home"
import sys
screens = [l.strip() for l in open(sys.argv[1]) if l.startswith("screen: ")]
assert "screen: Splash" in screens and "screen: Home" in screens, screens
assert screens.index("screen: Splash") < screens.index("screen: Home"), screens
PY
sim_log >"$work/log.json" || fail "the simulator's log could not be read"
python3 - "$work/log.json" <<'PY' || fail "the start-up requests are wrong"
import json, sys
requests = json.load(open(sys.argv[1]))
startup = ["App/getLatestVersionAndroid", "User/getDevice", "User/app_translation"]
seen = [r["endpoint"] for r in requests if r.get("endpoint") in startup]
assert seen == startup, seen
device = next(r for r in requests if r.get("endpoint") == "User/getDevice")
names = [pair[0] for pair in device["form"]]
values = dict((pair[0], pair[1]) for pair in device["form"])
expected = ["uuid", "device_name", "device_os_type", "device_os_version", "device_model",
            "processor_type", "processor_frequency", "processor_count", "memory_size",
            "user_id", "app_version"]
if "device_model" not in names:
    expected.remove("device_model")
assert [n for n in names if n in expected] == expected, names
assert names[:len(expected)] == expected, names
assert values["user_id"] == "-1", values["user_id"]
assert values["device_os_type"] == "1", values["device_os_type"]
PY

stop_sim
rm -rf "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
start_sim --latest-version 99.0
"$app" --config "$work/config.json" --headless --print-screens --until-screen UpdateApp --timeout 20 \
  --sim-port "$port" >"$work/update.out" 2>"$work/update.err" || fail "the program did not reach UpdateApp"
grep -q "^screen: UpdateApp" "$work/update.out" || fail "no UpdateApp screen"
if grep -q "^screen: Home" "$work/update.out"; then fail "Home opened although an update is required"; fi
sim_log >"$work/log.json" || fail "the simulator's log could not be read"
python3 - "$work/log.json" <<'PY' || fail "the version check is missing"
import json, sys
requests = json.load(open(sys.argv[1]))
seen = [r["endpoint"] for r in requests if r.get("endpoint")]
assert seen and seen[0] == "App/getLatestVersionAndroid", seen
PY
echo "scenario passed"
