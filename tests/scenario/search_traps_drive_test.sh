#!/usr/bin/env bash
# The search's traps, walked in the real program against the real simulator, each checked on what
# the buyer sees:
# - back from the search screen goes where the buyer came from, never to a vehicle page closed
#   before (home feed, a vehicle, its back button, the search from the bottom bar, back: home);
# - the price slider and the price row tell the same range after a drag of the slider;
# - the brand list comes in the catalogue's order (by name) and opens without the keyboard over it;
# - a vocabulary load that fails while the buyer leaves the search is asked again on return, so
#   the brand page is not empty; unreadable vocabulary replies do not keep the overlay up; a count
#   that never answers holds the overlay no longer than its limit, and back works after.
set -euo pipefail
source "$(dirname "$0")/drive_lib.sh"
P=Canvas/Search/ScrollView/Viewport/Content/SearchParamsContainer

# 1. The back stack, the price range and the brand list.
run - >"$work/walk.out" 2>"$work/walk.err" <<EOF2 || fail "the search walk failed"
wait-screen Home 20
wait-text KM 20
wait 2
tap-text KM
wait-screen BuyerVehicle 10
wait-text km 10
tap Canvas/BuyerVehicle/TopBar/BackButton
wait-screen Home 5
wait-text KM 5
tap Canvas/BottomBar/SearchButton
wait-screen Search 20
wait-text SEARCH VEHICLES ( 30
wait 3
key back
wait 1
wait-screen Home 5
wait-text KM 5

tap Canvas/BottomBar/SearchButton
wait-screen Search 20
wait 3
tap $P/BrandCell/SelectButton
wait-screen SearchCheckbox 20
wait 1
dump
screenshot $work/brands.png
tap Canvas/SearchCheckbox/TopBar/BackButton
wait-screen Search 10
wait 3
drag 30 356 150 356 0.5
wait 3
dump
EOF2
python3 - "$work/walk.out" "$work/brands.png" "$source_dir/tests/scenario" <<'PY' || fail "the search walk shows a trap"
import re, sys
sys.path.insert(0, sys.argv[3])
from png import png
lines = [l.rstrip("\n").replace("\xa0", " ") for l in open(sys.argv[1])]
starts = [i for i, l in enumerate(lines) if l.startswith("screen: ")]
dumps = [(lines[a][len("screen: "):], lines[a + 1:b]) for a, b in zip(starts, starts[1:] + [len(lines)])]
assert [name for name, _ in dumps] == ["SearchCheckbox", "Search"], [name for name, _ in dumps]
(_, brands), (_, search) = dumps
# The price row and the slider's two labels show one range.
row = next((m for l in search for m in [re.fullmatch(r"R\$ ([\d.]+)  to R\$ ([\d.]+)", l)] if m), None)
assert row, search
low, high = row.groups()
at = search.index("Price range")
assert search[at + 1:at + 3] == [f"R$ {low}", f"R$ {high}"], (row.group(0), search[at:at + 3])
# The brands in the order of their names.
names = [l for l, n in zip(brands, brands[1:]) if re.fullmatch(r"\(\d+\)", n)]
assert len(names) > 7 and names == sorted(names, key=str.lower), names
# No keyboard over the list: the lower half of the page shows the list, not the keyboard's grey.
w, h, rows = png(sys.argv[2])
samples = [rows[y][x] for y in range(h // 2, h - 80, 4) for x in range(0, w, 8)]
grey = sum(1 for r, g, b in samples if 200 <= r <= 215 and 205 <= g <= 220 and 212 <= b <= 226)
assert grey < len(samples) // 20, (grey, len(samples))
PY

# 2. A vocabulary load that fails while the buyer leaves the search (the second answer arrives
# when the search is hidden), then the search again: the brand page lists the brands.
sim_post __sim/script '{"endpoint": "Search/getFullSearchCategoryInfo", "replies": [{"kind": "status", "status": 500, "text": "down"}, {"kind": "delay", "ms": 3000, "then": {"kind": "status", "status": 500, "text": "down"}}]}'
run - >"$work/lost.out" 2>"$work/lost.err" <<EOF2 || fail "the vocabulary lost on leaving the search is not asked again"
wait-screen Home 20
wait-text KM 20
tap Canvas/BottomBar/SearchButton
wait-screen Search 20
wait 1.5
tap Canvas/Search/BottomBar/HomeButton
wait-screen Home 5
wait 6
tap Canvas/BottomBar/SearchButton
wait-screen Search 20
wait-text SEARCH VEHICLES ( 30
wait 3
tap $P/BrandCell/SelectButton
wait-screen SearchCheckbox 20
wait-text Chevrolet 10
EOF2

# 3. Unreadable vocabulary replies: the overlay goes and back leaves the search.
sim_post __sim/script '{"endpoint": "Search/getFullSearchCategoryInfo", "replies": [{"kind": "garbage"}, {"kind": "garbage"}, {"kind": "garbage"}, {"kind": "garbage"}, {"kind": "garbage"}, {"kind": "garbage"}, {"kind": "garbage"}, {"kind": "garbage"}, {"kind": "garbage"}, {"kind": "garbage"}]}'
run - >"$work/garbage.out" 2>"$work/garbage.err" <<EOF2 || fail "unreadable vocabulary replies hold the search"
wait-screen Home 20
wait-text KM 20
tap Canvas/BottomBar/SearchButton
wait-screen Search 20
wait-text SEARCH VEHICLES ( 30
wait 3
expect-no-text Checking results
key back
wait-screen Home 5
wait-text KM 5
EOF2
sim_post __sim/reset '{}'

# 4. A count that does not answer: the overlay is gone after its limit and back works.
sim_post __sim/script '{"endpoint": "Search/getSearchInfo", "replies": [{"kind": "delay", "ms": 40000}]}'
run - >"$work/stall.out" 2>"$work/stall.err" <<EOF2 || fail "a stalled count holds the search's overlay"
wait-screen Home 20
wait-text KM 20
tap Canvas/BottomBar/SearchButton
wait-screen Search 20
wait 2
wait-text Checking results 5
wait 11
expect-no-text Checking results
key back
wait-screen Home 5
EOF2
echo "scenario passed"
