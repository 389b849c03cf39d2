#!/usr/bin/env bash
# Drives the search in the real program against the real simulator: the search from the bottom
# bar, a brand, then a model on the page it moves on to, back to the search with the live count,
# then the result list with the same count; a vehicle opened from the list, and back to the list
# where it was left.
set -euo pipefail
source "$(dirname "$0")/drive_lib.sh"
P=Canvas/Search/ScrollView/Viewport/Content/SearchParamsContainer
run - >"$work/search.out" 2>"$work/search.err" <<EOF2 || fail "the search walk failed"
wait-screen Home 20
wait 1
tap Canvas/BottomBar/SearchButton
wait-screen Search 20
wait-text SEARCH VEHICLES ( 30
# the first count is being checked ("Checking results...") while the overlay holds taps
wait 5
tap $P/BrandCell/SelectButton
wait-screen SearchCheckbox 20
expect-text Filter by brand
tap-text Chevrolet
wait-screen SearchRadio 20
expect-text Filter by model
wait 1
tap-text Onix
wait-screen SearchCheckbox 20
expect-text Filter by version
wait 1
tap Canvas/SearchCheckbox/SelectAllButton
wait-screen Search 20
wait 2
dump
tap Canvas/Search/SearchButton
wait-screen SearchResult 20
wait 2
dump
screenshot $work/results.png
drag 225 600 225 420 0.4
wait 2
dump
tap-text Onix
wait-screen BuyerVehicle 20
wait-text km 20
wait 2
dump
tap Canvas/BuyerVehicle/TopBar/BackButton
wait-screen SearchResult 20
wait 2
dump
EOF2
python3 - "$work/search.out" <<'PY' || fail "the dumps do not show the search"
import re, sys
lines = [l.rstrip("\n") for l in open(sys.argv[1])]
# The dumps in order: search, result, result scrolled, vehicle, result again.
starts = [i for i, l in enumerate(lines) if l.startswith("screen: ")]
dumps = [(lines[a][len("screen: "):], lines[a + 1:b]) for a, b in zip(starts, starts[1:] + [len(lines)])]
assert [name for name, _ in dumps] == ["Search", "SearchResult", "SearchResult", "BuyerVehicle", "SearchResult"], dumps
(_, search), (_, result), (_, scrolled), (_, vehicle), (_, back) = dumps
assert "CHEVROLET" in search and "ONIX" in search, search
count = [int(m.group(1)) for l in search for m in [re.match(r"SEARCH VEHICLES \((\d+)\)$", l)] if m]
assert count and count[0] > 0, search
assert f"{count[0]} vehicles found" in result, (count, result)
assert "2 FILTERS APPLIED" in result, result
# The vehicle page shows the Onix tapped, with its price; back, the list shows what it showed.
assert scrolled != result, "the drag did not scroll the list"
tapped = next(l for l in scrolled if "Onix" in l)
price = next((l for l in vehicle if l.startswith("R$")), None)
assert tapped in vehicle and price in scrolled, (tapped, vehicle)
assert back == scrolled, (scrolled, back)
PY
head -c 8 "$work/results.png" | od -An -c | grep -q "P   N   G" || fail "no PNG screenshot"
echo "scenario passed"
