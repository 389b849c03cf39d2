# The set-up of a real-program walk; sourced, not run, by a test given the app, the simulator and
# the source folder as its arguments. Starts the simulator, writes its configuration and defines
# `fail MESSAGE` (prints every output of the run and ends it) and `run DRIVE-ARGS...` (the app
# headless against the simulator, in English, with its own data and cache folders). A test that
# needs simulator options sets the array `sim_args` before sourcing it.
app="$1"
sim="$2"
source_dir="$3"

source "$source_dir/scripts/lib/sim.sh"
export XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache" LANG=en_US.UTF-8

fail() {
  echo "FAIL: $*" >&2
  for f in "$work"/*.out "$work"/*.err; do [ -f "$f" ] && { echo "--- $f" >&2; cat "$f" >&2; }; done
  exit 1
}

start_sim "${sim_args[@]+"${sim_args[@]}"}"
write_sim_config "$source_dir/config/dev.json" "$work/config.json"
run() { "$app" --config "$work/config.json" --headless --sim-port "$port" --drive "$@"; }
