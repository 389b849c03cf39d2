# Runs operator-sim for scripts and the real-program tests; sourced, not run.
# Expects $sim (the simulator program) and a `fail MESSAGE` function by the time it is used; makes
# the scratch folder $work, removed with the simulator stopped when the shell exits.
# start_sim OPTIONS... starts it and sets `port` and `sim_pid`; stop_sim ends it;
# write_sim_config SOURCE OUT writes the configuration SOURCE with this run's test CA.
sim_pid=""
work=$(mktemp -d)
trap 'stop_sim; rm -rf "$work"' EXIT

stop_sim() {
  if [ -n "$sim_pid" ]; then
    kill "$sim_pid" 2>/dev/null || true
    wait "$sim_pid" 2>/dev/null || true
    sim_pid=""
  fi
}

start_sim() {
  rm -f "$work/sim.out"
  "$sim" --port 0 --ca "$work/ca.pem" "$@" >"$work/sim.out" 2>"$work/sim.err" &
  sim_pid=$!
  port=""
  for _ in $(seq 1 100); do
    if [ -s "$work/sim.out" ] && read -r word value <"$work/sim.out" && [ "$word" = listening ]; then
      port="$value"
      break
    fi
    kill -0 "$sim_pid" 2>/dev/null || fail "the simulator stopped"
    sleep 0.1
  done
  [ -n "$port" ] || fail "the simulator did not report its port"
}

write_sim_config() {
  python3 - "$1" "$work/ca.pem" "$2" <<'PY'
import json, sys
config = json.load(open(sys.argv[1]))
config["tls"]["caFile"] = sys.argv[2]
json.dump(config, open(sys.argv[3], "w"), indent=2)
PY
}

# sign_in_sample_user FOLDER ID [SOURCE_DIR] saves a sample user of data/users.json as signed in
# under the app's data FOLDER: the record in Base64 as the user file, and the version file so the
# first-run wipe leaves it.
sign_in_sample_user() {
  mkdir -p "$1"
  python3 - "$1" "$2" "${3:-.}" <<'PY'
import base64, json, sys
user = next(u for u in json.load(open(sys.argv[3] + "/tools/operator-sim/data/users.json"))["users"] if u["id"] == int(sys.argv[2]))
user["password"] = ""
open(sys.argv[1] + "/" + base64.b64encode(b"user").decode() + ".json", "w").write(base64.b64encode(json.dumps(user).encode()).decode())
open(sys.argv[1] + "/" + base64.b64encode(b"version").decode() + ".json", "w").write("0")
PY
}
# sim_post PATH JSON posts to the control API; sim_form ENDPOINT -F name=value... is a REST call as
# the app sends it: a multipart form, one "-F name=value" an argument.
sim_post() { curl -sf --cacert "$work/ca.pem" -X POST "https://api.localhost:$port/$1" -d "$2" >/dev/null || fail "$1 refused"; }
sim_form() { local e="$1"; shift; curl -sf --cacert "$work/ca.pem" "https://api.localhost:$port/$e" "$@" >/dev/null || fail "$e refused"; }
