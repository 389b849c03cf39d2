#!/usr/bin/env bash
# Drives the real program against the real simulator with a script on standard input: it opens
# the menu from home, reads what the screens show and takes a screenshot; a failing step stops
# the run with its line and a non-zero status; a bad script is refused before the start.
set -euo pipefail
source "$(dirname "$0")/drive_lib.sh"

run - >"$work/menu.out" 2>"$work/menu.err" <<EOF2 || fail "the menu walk failed"
# home, then the menu by its button, then back to home by the close button
wait-screen Home 20
expect-text Recent offers coming soon
tap Canvas/Home/Header/MenuButton
wait-screen Menu 5
dump
tap Canvas/Menu/CloseButton
wait-screen Home 5
screenshot $work/home.png
EOF2
python3 - "$work/menu.out" <<'PY' || fail "the dump does not show the menu"
import sys
lines = [l.rstrip("\n") for l in open(sys.argv[1])]
start = lines.index("screen: Menu")
shown = lines[start + 1:]
for entry in ["Menu", "About us", "How to buy", "How to sell", "Contact"]:
    assert entry in shown, (entry, shown)
assert shown.index("Menu") < shown.index("About us") < shown.index("How to buy"), shown
assert "menu" not in shown and "close" not in shown, shown  # icons are not texts
PY
head -c 8 "$work/home.png" | od -An -c | grep -q "P   N   G" || fail "no PNG screenshot"

printf 'wait-screen Home 20\n\nexpect-text Nothing of the kind\ndump\n' >"$work/bad.drive"
set +e
run "$work/bad.drive" >"$work/bad.out" 2>"$work/bad.err"
status=$?
set -e
[ "$status" -ne 0 ] || fail "a failed step ended the run with success"
grep -q '^drive: line 3: expect-text Nothing of the kind: no visible text contains "Nothing of the kind"$' "$work/bad.err" \
  || fail "the failed step is not reported with its line"
if grep -q "^screen: " "$work/bad.out"; then fail "the steps after the failed one ran"; fi

set +e
printf 'wait 1\nswipe left\n' | run - >"$work/parse.out" 2>"$work/parse.err"
status=$?
set -e
[ "$status" -eq 2 ] || fail "a bad script was not refused (status $status)"
grep -q 'drive script line 2: unknown step "swipe"' "$work/parse.err" || fail "the bad line is not named"
echo "scenario passed"
