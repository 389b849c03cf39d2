#!/usr/bin/env bash
# Walks every bottom-bar and menu entry of the real program against the real simulator: each one
# opens its screen or leaves the current one visible and working, and the back key never leaves
# a blank window. After every step the script dumps the screen; each dump must name a screen and
# show that screen's own texts.
set -euo pipefail
source "$(dirname "$0")/drive_lib.sh"

# A step, then a dump: "step: ..." lines let the check below name the step that went wrong.
steps=(
  "wait-screen Home 20|wait-text KM 20"
  "tap Canvas/BottomBar/SearchButton|wait-screen Search 5|wait-text ( 20"
  "key back"
  "tap Canvas/BottomBar/LoginButton|wait-screen Login 5"
  "key back|wait-screen Home 5|wait-text KM 20"
  "tap Canvas/BottomBar/ContactButton"
  "key back"
  "tap Canvas/BottomBar/HomeButton"
  "tap Canvas/Home/Header/MenuButton"
  "tap-text About us|wait-screen About 5|wait 3"
  "key back"
  "tap-text How to buy|wait-screen HowToBuy 5"
  "key back"
  "tap-text How to sell|wait-screen HowToSell 5"
  "key back"
  "tap-text Contact|wait-screen Contact 5"
  "key back"
  "tap Canvas/Menu/CloseButton|wait-screen Home 5|wait-text KM 20"
  "key back"
  "tap Canvas/BottomBar/AnnounceButton|wait-screen VehicleRegister 20|wait-text Vehicle data 5"
  "key back|wait-text Yes 5|tap-text Yes|wait-screen Home 5|wait-text KM 20"
)
{
  for s in "${steps[@]}"; do
    echo "${s//|/$'\n'}"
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
# A pair is either text: the bar shows the simulator's downloaded table once it has arrived.
own = {
    "Home": [("Home", "Start"), "I want to buy", ("Search", "Find"), "Sell", "Sign in", "Contact"],
    "Menu": ["Menu", "About us", "How to buy", "How to sell", "Contact"],
    "VehicleRegister": ["Sell your vehicle", "Vehicle data", "Next", "Start"],
}
# The screens each step may leave: a screen not built yet changes nothing (so the tap leaves the
# screen it was made on), back returns where the entry was opened from, and every screen shows
# texts of its own.
expected = [{"Home"}, {"Home", "Search"}, {"Home"},
            {"Login"}, {"Home"}, {"Home"}, {"Home"}, {"Home"}, {"Menu"},
            {"About"}, {"Menu"}, {"HowToBuy"}, {"Menu"}, {"HowToSell"}, {"Menu"}, {"Contact"}, {"Menu"},
            {"Home"}, {"Home"}, {"VehicleRegister"}, {"Home"}]
assert len(expected) == len(steps)
for step, dump, want in zip(steps, dumps, expected):
    screen, texts = dump[0], dump[1:]
    assert screen in want, f"after '{step}' the screen is {screen!r}, not one of {sorted(want)}"
    missing = [t for t in own.get(screen, []) if not any(x in texts for x in (t if isinstance(t, tuple) else (t,)))]
    assert not missing, f"after '{step}' {screen} does not show {missing}: {texts}"
    assert texts, f"after '{step}' {screen} shows no text"
PY
echo "walk passed"
