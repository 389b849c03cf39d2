#!/usr/bin/env bash
# Opens the real program's window on a virtual X display and clicks the button in its centre
# with xdotool; the click must switch the screen.
set -euo pipefail
app="$1"
scenes="$2"
out=$(mktemp)
trap 'rm -f "$out"; kill "${pid:-0}" 2>/dev/null || true' EXIT
export SDL_VIDEODRIVER=x11
"$app" --scenes "$scenes" --print-screens --until-screen Second --timeout 30 >"$out" 2>&1 &
pid=$!
# Waits for the window to be mapped (xdotool blocks on the X events), not for a fixed time.
win=$(timeout 20 xdotool search --sync --onlyvisible --name "Varko" 2>/dev/null | head -n 1 || true)
[ -n "${win:-}" ] || { echo "the window did not open"; cat "$out"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$win")"
# A mapped window may not have drawn its first frame yet on a loaded machine, and a click before
# that finds no button: click again until the screen switches or the program ends.
for _ in $(seq 1 20); do
  xdotool mousemove --window "$win" $((WIDTH / 2)) $((HEIGHT / 2)) click 1 2>/dev/null || true
  grep -q "screen: Second" "$out" && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.5
done
wait "$pid" || { echo "the program did not reach the second screen"; cat "$out"; exit 1; }
grep -q "screen: Second" "$out" || { cat "$out"; exit 1; }
