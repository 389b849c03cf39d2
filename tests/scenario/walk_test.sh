#!/usr/bin/env bash
# Walks every bottom-bar and menu entry of the real program against the real simulator: each one
# opens its screen or leaves the current one visible and working, and the back key never leaves
# a blank window. After every step the script dumps the screen; each dump must name a screen and
# show that screen's own texts.
set -euo pipefail
source "$(dirname "$0")/drive_lib.sh"

# A step, then a dump: "step: ..." lines let the check below name the step that went wrong.
steps=(
  "wait-screen Home 20"
  "tap Canvas/BottomBar/SearchButton"
  "key back"
  "tap Canvas/BottomBar/AnnounceButton"
  "key back"
  "tap Canvas/BottomBar/LoginButton"
  "key back"
  "tap Canvas/BottomBar/ContactButton"
  "key back"
  "tap Canvas/BottomBar/HomeButton"
  "tap Canvas/Home/Header/MenuButton"
  "tap-text About us"
  "tap-text How to buy"
  "tap-text How to sell"
  "tap-text Contact"
  "key back"
  "tap Canvas/Home/Header/MenuButton"
  "tap Canvas/Menu/CloseButton"
  "key back"
)
{
  for s in "${steps[@]}"; do
    echo "$s"
    echo "wait 0.3"
    echo "dump"
  done
} >"$work/walk.drive"
"$app" --config "$work/config.json" --headless --sim-port "$port" --drive "$work/walk.drive" \
  >"$work/walk.out" 2>"$work/walk.err" || fail "the walk stopped"

python3 - "$work/walk.out" "${steps[@]}" <<'PY' || fail "a step left a dead end"
import sys
lines = [l.rstrip("\n") for l in open(sys.argv[1])]
steps = sys.argv[2:]
dumps, current = [], None
for l in lines:
    if l.startswith("screen: "):
        current = [l[len("screen: "):]]
        dumps.append(current)
    elif current is not None:
        current.append(l)
assert len(dumps) == len(steps), (len(dumps), len(steps))
# What each screen shows when it is visible and whole: its own texts and, where it has it, the bar.
own = {
    "Home": ["Home", "Recent offers coming soon", "Search", "Sell", "Sign in", "Contact"],
    "Menu": ["Menu", "About us", "How to buy", "How to sell", "Contact"],
}
# The screen each step leaves: screens not built yet change nothing, back from the menu is home.
expected = ["Home"] * 10 + ["Menu"] * 5 + ["Home", "Menu", "Home", "Home"]
for step, dump, want in zip(steps, dumps, expected):
    screen, texts = dump[0], dump[1:]
    assert screen == want, f"after '{step}' the screen is {screen!r}, not {want!r}"
    missing = [t for t in own[want] if t not in texts]
    assert not missing, f"after '{step}' {want} does not show {missing}: {texts}"
PY
echo "walk passed"
