# The start of a real-program scenario; sourced with the program, the simulator and the source
# folder as arguments. Makes the scratch folder $work (the program's files stay under it), starts
# the simulator, writes its configuration to $work/config.json, and defines `fail MESSAGE`, which
# prints every output of the run and stops.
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

start_sim
write_sim_config "$source_dir/config/dev.json" "$work/config.json"
