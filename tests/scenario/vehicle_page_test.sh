#!/usr/bin/env bash
# Walks the vehicle page in the real program against the real simulator: from the home feed a
# cell (its mileage reads "KM", the page's "km") opens the page, which shows that vehicle's data;
# the safety section opens on a tap of its header; next shows another vehicle; back returns to the
# home feed.
set -euo pipefail
source "$(dirname "$0")/drive_lib.sh"
# The page's texts as a Brazilian buyer reads them.
export LANG=pt_BR.UTF-8
# The feed lists vehicles for sale only (the sample's sold one has no chat button), so the walk
# reads the same whatever order the feed is shuffled into.
sim_post "__sim/script" '{"endpoint": "Search/getLastVehicles", "replies": [{"kind": "record", "body": {"values": [{"id": 1002, "nome": ""}, {"id": 1003, "nome": ""}, {"id": 1004, "nome": ""}, {"id": 1006, "nome": ""}, {"id": 1007, "nome": ""}, {"id": 1008, "nome": ""}]}}]}'

run - >"$work/page.out" 2>"$work/page.err" <<EOF2 || fail "the vehicle page walk failed"
wait-screen Home 20
wait-text KM 20
wait 2
tap-text KM
wait-screen BuyerVehicle 10
wait-text Segurança 10
wait 1
dump
drag 225 650 225 450 0.4
wait 1
tap-text Segurança
wait 3
dump
tap Canvas/BuyerVehicle/SubBottomBar/ButtonsContainer/NextButton
wait-screen BuyerVehicle 5
wait 4
dump
screenshot $work/page.png
tap Canvas/BuyerVehicle/TopBar/BackButton
wait-screen Home 5
EOF2
python3 - "$work/page.out" <<'PY' || fail "the dump does not show the vehicle page"
import sys
lines = [l.rstrip("\n") for l in open(sys.argv[1])]
pages = [i for i, l in enumerate(lines) if l == "screen: BuyerVehicle"]
assert len(pages) == 3, lines
first, opened, second = lines[pages[0] + 1:pages[1]], lines[pages[1] + 1:pages[2]], lines[pages[2] + 1:]
# A tap on a section's header opens its item rows, between it and the next section.
assert opened.index("Conforto") - opened.index("Segurança") > 1, opened
for shown in (first, second):
    assert any(l.startswith("R$") for l in shown), shown
    assert any(l.endswith(" km") for l in shown), shown
    assert "Conversar" in shown, shown
assert first != second, "next showed the same page"
PY
[ -s "$work/page.png" ] || fail "no screenshot of the page"
echo "vehicle page walk: 1 passed, 0 failed"
