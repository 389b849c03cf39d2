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
