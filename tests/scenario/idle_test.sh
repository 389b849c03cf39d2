#!/usr/bin/env bash
# The real program, headless, left alone at "Home": once the screen has settled it runs no more
# frames (its frame trace stops growing while it waits), a posted reply or a due task still
# wakes it (it reaches "Home" at all), and it never maps the window, sound or PDF libraries,
# which live in modules loaded on first use.
set -euo pipefail
source "$(dirname "$0")/drive_lib.sh"

"$app" --config "$work/config.json" --headless --sim-port "$port" --print-screens --timeout 30 \
  --frame-trace "$work/frames.txt" >"$work/idle.out" 2>"$work/idle.err" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; stop_sim; rm -rf "$work"' EXIT
for _ in $(seq 1 200); do grep -q "^screen: Home$" "$work/idle.out" 2>/dev/null && break; sleep 0.1; done
grep -q "^screen: Home$" "$work/idle.out" || fail "Home did not open"
# The feed's pictures arrive and the screen settles.
sleep 4
before=$(wc -l <"$work/frames.txt")
[ "$before" -gt 0 ] || fail "no frame was traced"
sleep 3
after=$(wc -l <"$work/frames.txt")
# A frame loop at 60 frames a second would have run about 180 frames meanwhile.
[ $((after - before)) -le 6 ] || fail "the idle program ran $((after - before)) frames in 3 s"
maps="/proc/$pid/maps"
[ -r "$maps" ] || fail "the program ended early"
if grep -Eq "libSDL2|libpoppler|libpulse|libasound" "$maps"; then
  grep -E "libSDL2|libpoppler|libpulse|libasound" "$maps" | awk '{print $6}' | sort -u >&2
  fail "a headless run mapped the window, sound or PDF libraries"
fi
kill "$pid"
wait "$pid" 2>/dev/null || true
