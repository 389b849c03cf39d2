#!/usr/bin/env bash
# Whole-process start-up of the built application against the local simulator, splash wait 0:
# wall time to the first frame (headless), of a program that only starts and exits linking the
# same libraries (build/bench/startup_floor), of one that also links the window, sound and PDF
# libraries the application linked before they moved into modules (build/bench/startup_floor_all),
# and to "Home"; peak RSS at "Home" headless and in
# a window under Xvfb. Each figure is the median of RUNS runs (default 5) under /usr/bin/time -v,
# the programs interleaved. Usage: [APP=program] [RUNS=n] bench/startup.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${1:-build}"
RUNS="${RUNS:-5}"
APP="${APP:-$BUILD/bin/varko-app}"
FLOOR="$BUILD/bench/startup_floor"
FLOOR_ALL="$BUILD/bench/startup_floor_all"
for f in "$APP" "$FLOOR" "$FLOOR_ALL" "$BUILD/bin/operator-sim" /usr/bin/time; do
  [ -x "$f" ] || { echo "missing $f (build with the bench preset options first)" >&2; exit 1; }
done

WORK="$(mktemp -d)"
trap 'kill "$SIM_PID" 2>/dev/null || true; rm -rf "$WORK"' EXIT
coproc SIM { exec "$BUILD/bin/operator-sim" --port 0 --ca "$WORK/ca.pem"; }
read -r word port <&"${SIM[0]}"
[ "$word" = "listening" ] || { echo "operator-sim did not start" >&2; exit 1; }
python3 - "$WORK" <<'PY'
import json, sys
work = sys.argv[1]
config = json.load(open("config/dev.json"))
config["splashScreenSeconds"] = 0
config["tls"]["caFile"] = work + "/ca.pem"
config["storage"] = {"persistentRoot": work + "/persistent", "temporaryRoot": work + "/cache"}
json.dump(config, open(work + "/config.json", "w"))
PY
RUN=("$APP" --config "$WORK/config.json" --sim-port "$port")

# measure NAME COMMAND...: one run; appends "ms rss_kb cpu_ms" to $WORK/NAME.
measure() {
  local name="$1"; shift
  local start end
  start=${EPOCHREALTIME/./}
  /usr/bin/time -v -o "$WORK/time.txt" "$@" >/dev/null 2>"$WORK/err.txt" || {
    echo "$name failed:" >&2; cat "$WORK/err.txt" >&2; exit 1; }
  end=${EPOCHREALTIME/./}
  local rss user sys
  rss=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$WORK/time.txt")
  user=$(awk -F': ' '/User time/ {print $2}' "$WORK/time.txt")
  sys=$(awk -F': ' '/System time/ {print $2}' "$WORK/time.txt")
  echo "$(( end - start )) $rss $(awk -v u="$user" -v s="$sys" 'BEGIN {printf "%d", (u + s) * 1000}')" >>"$WORK/$name"
}

median() {  # median of column $2 of file $1
  sort -n -k"$2" "$1" | awk -v c="$2" '{v[NR] = $c} END {if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}

# One X server without a GPU for all window runs, so that only the application is measured.
WINDOW=0
if command -v Xvfb >/dev/null; then
  for display in $(seq 90 99); do
    [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ] || break
  done
  Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.05; done
  [ -e "/tmp/.X11-unix/X$display" ] && WINDOW=1
fi
trap 'kill "$SIM_PID" ${XVFB_PID:-} 2>/dev/null || true; rm -rf "$WORK"' EXIT
for _ in $(seq "$RUNS"); do
  measure floor "$FLOOR"
  measure floor_all "$FLOOR_ALL"
  measure first "${RUN[@]}" --headless --frames 1
  measure home "${RUN[@]}" --headless --until-screen Home --timeout 20
  if [ "$WINDOW" = 1 ]; then
    DISPLAY=":$display" measure window "${RUN[@]}" --until-screen Home --timeout 20
  fi
done

report() {  # NAME LABEL
  printf '%-34s %8.1f ms wall  %6d ms cpu  %7.1f MB peak RSS\n' "$2" \
    "$(echo "$(median "$WORK/$1" 1) / 1000" | bc -l)" "$(median "$WORK/$1" 3)" \
    "$(echo "$(median "$WORK/$1" 2) / 1024" | bc -l)"
}
echo "medians of $RUNS runs"
report floor "start and exit (floor)"
report floor_all "start and exit, all libraries"
report first "headless, to the first frame"
report home "headless, to \"Home\""
[ "$WINDOW" = 1 ] && report window "window (Xvfb), to \"Home\""
floor=$(median "$WORK/floor" 1); first=$(median "$WORK/first" 1)
printf 'first frame / floor = %.2f (target at most 1.50)\n' "$(echo "$first / $floor" | bc -l)"
floor_all=$(median "$WORK/floor_all" 1)
printf 'first frame / floor with all libraries = %.2f (target at most 1.00)\n' "$(echo "$first / $floor_all" | bc -l)"
printf 'peak RSS at "Home", headless = %.1f MB (target at most 35)\n' "$(echo "$(median "$WORK/home" 2) / 1024" | bc -l)"
if [ "$WINDOW" = 1 ]; then
  printf 'peak RSS at "Home", window = %.1f MB (target at most 60)\n' "$(echo "$(median "$WORK/window" 2) / 1024" | bc -l)"
fi
