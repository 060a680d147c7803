#!/usr/bin/env bash
# A whole way in, as a player makes it, from an empty data folder: the title (the touch, new
# game), the difficulty window (NORMAL), the first-time walk-through of the brightness, camera
# and novel windows and the fiction notice, the player's room (its story on auto, a typed name
# that is not the default one, the quiz), the office (the boss's story, four co-workers' requests
# with the carousel turned by a finger between them, five own picks at the store, the last
# scene) and the elevator's first turn. Taps, drags and typed text only: no set, no flag, no
# call. Prints the run record: the name, the level, the maxima the answers gave, the inventory
# in hand-over order, each checked against the master tables on its own.
. "$(dirname "$0")/lib.bash" "$1"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
. "$(dirname "$0")/way_in.bash"
run_script "$WAY_IN_SCRIPT"
expect_code 0
printf '%s\n' "$OUT" | python3 -c '
import json, sys
quiz = json.load(open(sys.argv[1], encoding="utf-8"))["m_ParamInputMasterData"]
table = json.load(open(sys.argv[2], encoding="utf-8"))["peopleMasterData"]
consu = {r["id"]: r["nameText"] for r in json.load(open(sys.argv[3], encoding="utf-8"))["items"]}
rec = json.loads(sys.stdin.read().strip().splitlines()[-1])
g, p, items = rec["GameData"], rec["PeopleData"], rec["ItemData"]["m_itemNowParamData"]
kinds = ["COGNITION", "LIFE", "HUNGER", "WATER", "ENERGY", "SPIRIT", "CLEAN", "BATTERY"]
want = [0] * len(kinds)
for i, row in enumerate(quiz):
    s = "%02d" % (i % 2)
    if row["Plus" + s + "Num"] >= 0:
        want[kinds.index(row["Plus" + s + "Kind"])] += row["Plus" + s + "Num"]
    if row["Down" + s + "Num"] >= 0:
        want[kinds.index(row["Down" + s + "Kind"])] -= row["Down" + s + "Num"]
assert g["m_PlayerName"] == "佐藤\u3000一郎", g["m_PlayerName"]
assert g["m_gameLevel"] == "NORMAL", g["m_gameLevel"]
assert g["m_PlayerAddMaxParam"] == want, (g["m_PlayerAddMaxParam"], want)
assert g["m_PlayStatus"] == "BEFORE_QWAKE" and g["m_NowScene"] == "ELEVATOR", (g["m_PlayStatus"], g["m_NowScene"])
assert rec["SettingData"]["m_isSyokaiSettingEnd"] is True
accepted, picks = p["m_selectPeopleId"], p["m_MyBuyItemIdList"]
assert len(accepted) == 4 and len(set(accepted)) == 4, accepted
assert len(picks) == p["MY_ITEM_MAX"] == 5, picks
group = lambda i: p["m_peopleItemGourpKind"][i][-1]
wanted = lambda i: [table[i]["item%s%02d" % (group(i), s)] for s in range(5) if table[i]["item%s%02d" % (group(i), s)] >= 0]
expected = picks + [item for i in accepted for item in wanted(i)]
got = [e["itemId"] for e in items]
assert got == expected, (got, expected)
print("name:", g["m_PlayerName"])
print("level:", g["m_gameLevel"])
print("maxima the answers gave:", ", ".join("%s %+d" % (k, v) for k, v in zip(kinds, want) if v))
print("co-workers:", ", ".join("%s (%s)" % (table[i]["name"], group(i)) for i in accepted))
print("inventory:", ", ".join("%d %s" % (i, consu[i] if i in consu else "?") for i in got))
' "$ROOT/assets/data/quiz.json" "$ROOT/assets/data/coworkers.json" "$ROOT/assets/data/consu_items.json" \
  || fail "the run record is not what the taps gave: $OUT"
