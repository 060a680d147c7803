#!/usr/bin/env bash
# The elevator from the quake to the end of the typhoon, played turn by turn as a player would:
# the first night, 119 until it answers, 171, the first calls to the sister and Amano, the work on
# the hand rail, the door and the ceiling panel, the talks with Shikano once the door is open and
# with Kakogawa once he has spoken, rests, food and drink when they run low, and the skills the
# points pay for. The story then has to bring, by its own rules: the aftershock talk with Shikano,
# her third talk, the sister's call after it and Shikano's talk after that, Kakogawa's first
# words, the typhoon's approach (music taihuu_00, status SMALL), Bandou's warning call on the next
# turn, the arrival (BIG), the flood on the turn after (cabin FLOOD, scenario setting TAIHUU) with
# everything refused until Shikano is answered, and the typhoon's end (CLEAR).
#
# The game is driven one command at a time, so the player can look at the record before each
# turn and choose, like a person at the screen: rests, items, calls and skills go through the
# phone's own buttons and screens (so the phone's refusals apply), work and talks with Shikano
# through the cabin's arrows. The run record is kept at every turn where the story moved, printed
# as a table, and the checks at the end read those records.
#
# Luck: the run lives on the direct start's bag (the player's own picks and three co-workers'
# lists), and whether it lasts to the typhoon's end depends on the draws (cold spells,
# aftershocks, failed calls and work). Every seed from 1 to 8 gets there alive; should a change in
# the draws still starve the player on seed 3, seed 5 plays instead (TYPHOON_SEED="N ..." chooses
# others). Nothing is fed or set: every flag below is the rules' own doing.
. "$(dirname "$0")/lib.bash" "$1"
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"

# The player, run on one seed: writes the records and a turn log into the folder given, and exits
# with 3 when the player dies on the way (the bag did not last), 1 on any other fault.
play() {
python3 - "$BIN" "$1" "$ROOT" "$2" <<'PY'
import json, os, re, subprocess, sys

BIN, DATA, ROOT, SEED = sys.argv[1:5]
records = open(os.path.join(DATA, "records.jsonl"), "w")
turn_log = open(os.path.join(DATA, "turns.txt"), "w")

# Event flag names as the game numbers them.
header = open(os.path.join(ROOT, "src/data/GameData.h")).read()
header = header[header.index("enum class EVENT_FLAG"):]
FLAG = {m.group(1): int(m.group(2)) for m in re.finditer(r"^\s+([A-Z0-9_]+) = (\d+),", header[:header.index("};")], re.M)
        if m.group(1) != "NUM" and not m.group(1).startswith("DUMMY")}


class Game:
    """The game binary with its script fed line by line; `ask` reads the one line a command prints."""

    def __init__(self):
        self.err = open(os.path.join(DATA, "stderr.txt"), "w+")
        self.proc = subprocess.Popen([BIN, "--headless", "--seed", SEED, "--data-dir", DATA, "--script", "-"],
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.err, text=True, bufsize=1)

    def send(self, *lines):
        for line in lines:
            self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def ask(self, line):
        self.send(line)
        reply = self.proc.stdout.readline()
        if not reply:
            self.proc.wait()
            self.err.seek(0)
            sys.exit("the game stopped after %r: %s" % (line, self.err.read()[-1500:]))
        return json.loads(reply)

    def dump(self, *names):
        return self.ask("dump " + " ".join(names))

    def close(self):
        self.proc.stdin.close()
        code = self.proc.wait()
        if code != 0:
            self.err.seek(0)
            sys.exit("the game exited with %d: %s" % (code, self.err.read()[-1500:]))


G = Game()
# The player's own settings: every scene skipped at the fastest pace, so the run is quick.
G.send("set SettingData.m_bNovelSkip true", "set SettingData.m_bNovelAllSkip true",
       "set SettingData.m_skipStatus LEVEL3", "set SettingData.m_bLastMessageSkipCancel false")
G.send(*open(os.path.join(ROOT, "tests/fixtures/elevator/after_quake.txt")).read().splitlines())

PHONE = "GameMainObj/SumahoUiCanvas"
REPORTS = []      # the text of every turn report, in order
INCOMING = []     # incoming calls answered
PLAYED = []       # every turn: the clock before it, the action, its reports
ANSWERS_GIVEN = []
params = [0] * 8  # the player's parameters as last seen

# What a player short of food and battery answers: what feeds, waters or rests him, and nothing
# given away. The first answer unless named here.
SECOND_ANSWER = {"KAKOGAWA_KEITAI_KASU", "SHIKANO_NOMIMONO", "SHIKANO_KEITAI_KASU", "SHIKANO_TAITYOU_00",
                 "KAKOGAWA_TAITYOU_00", "SISTER_TAITYOU_03", "BANDOU_TAITYOU_01"}


def answer(kind):
    if kind == "SISTER_TAITYOU_00":  # hungry or thirsty
        return 0 if params[2] <= params[3] else 1
    if kind == "KAKOGAWA_TAITYOU_02":  # water, or battery
        return 1 if params[3] < 30 else 0
    return 1 if kind in SECOND_ANSWER else 0


def settle(limit=40000):
    """Runs frames until the game waits for the player, doing on the way what the screen asks:
    choices in scenes, the report of a spent turn, a ringing phone, the confirmation of a work or talk."""
    n = 0
    while n < limit:
        d = G.dump("ElMainProc", "ElActionManager", "novel", "SumahoCanvasProc")
        main, man, novel, phone = d["ElMainProc"], d["ElActionManager"], d["novel"], d["SumahoCanvasProc"]
        if novel["state"] == "SELECT":
            k = answer(novel["selectKind"])
            ANSWERS_GIVEN.append((novel["selectKind"], k))
            G.send("call ZnNovelMain.Choose %d" % k)
        elif man["m_step"] in ("GAME_OVER_NOVEL", "SCENE_CHANGE_WAIT"):
            g = G.dump("GameData")["GameData"]
            print("seed %s: the player did not live through it: day %d %s %d, parameters %s"
                  % (SEED, *clock(g), g["m_PlayerParam"]), file=sys.stderr)
            sys.exit(3)
        elif man["m_step"] == "RESULT_DISP_WAIT":
            G.send("until exists GameMainObj/ResultDispCanvas max 40000", "frames 12")
            REPORTS.append(G.ask("call Ui.GetText GameMainObj/ResultDispCanvas/Window/Text"))
            G.send("tap GameMainObj/ResultDispCanvas/Window/CloseBtn", "until gone GameMainObj/ResultDispCanvas max 3000")
        elif man["m_step"] == "TYAKUSIN_OUTOU_WAIT":
            INCOMING.append(man["m_tyakusinKind"])
            G.send("until exists %s/OutouBtn max 3000" % PHONE, "frames 5", "tap %s/OutouBtn" % PHONE)
        elif man["m_step"] == "SOLO_ACTION_WAIT":
            G.send("until exists GameMainObj/ActionSoloWindow max 3000", "frames 30", "until novel-idle max 40000",
                   "frames 5", "tap GameMainObj/ActionSoloWindow/Window/YesBtn", "frames 2")
        elif (main["m_step"] == "IDLE" and man["m_step"] == "NONE" and man["m_actionKind"] == "NONE"
              and not main["m_isQwake"] and not main["m_isArrowBtnStack"] and phone["m_step"] == "NONE"):
            return
        G.send("frames 10")
        n += 10
    sys.exit("the game never came back to the player: %s" % d)


# ---- the player's fingers: one action each

def phone_up():
    if G.dump("SumahoCanvasProc")["SumahoCanvasProc"]["m_status"] == "SUMAHO":
        return  # still up after a refusal
    G.send("tap %s/OpenBtn" % PHONE, "frames 2")
    settle()  # the first opening brings the phone's tutorial
    d = G.dump("SumahoCanvasProc", "ElMainProc", "ElActionManager")
    if d["SumahoCanvasProc"]["m_status"] != "SUMAHO":
        sys.exit("the phone did not come up: %s, last line %r" % (d, last_line()))


def rest():
    phone_up()
    G.send("tap %s/Gamen/RestBtn" % PHONE, "until exists GameMainObj/PopUpWindow max 300", "frames 20",
           "tap GameMainObj/PopUpWindow/Window/YesBtn")
    settle()


def use_item(index):
    """Thrifty use of the consumable at this place in the bag (plates of four)."""
    phone_up()
    G.send("tap %s/Gamen/ItemBtn" % PHONE, "frames 30", "until gone GameMainObj/TutorialObj max 20000",
           "until novel-idle max 20000", "frames 10",
           "tap GameMainObj/ItemCanvas/Window/List/Content/ItemPlate%d/ItemBtn%d" % (index // 4, index % 4), "frames 5",
           "tap GameMainObj/ItemCanvas/Window/UseBtn", "until exists GameMainObj/ItemCanvas/ItemKakuninPopup max 100",
           "frames 20", "tap GameMainObj/ItemCanvas/ItemKakuninPopup/Window/SetuyakuBtn")
    settle()


def action_window(want_list):
    phone_up()
    G.send("tap %s/Gamen/ActionBtn" % PHONE, "until exists GameMainObj/ActionCanvas max 300", "frames 12",
           "until novel-idle max 20000")
    if (G.dump("GameData")["GameData"]["m_actionDispType"] == "ACTION_LIST") != want_list:
        G.send("tap GameMainObj/ActionCanvas/Window/KirikaeBtn", "frames 2", "until novel-idle max 20000", "frames 2")


SISTER, BANDOU, AMANO = "妹", "坂東　毅", "天野　新一"
CALL_PLATE = {SISTER: 1, BANDOU: 2, AMANO: 3}
KAKOGAWA_PLATE = 5


def call(who):
    """A person from the action list, or a number typed on the dialer."""
    if who in CALL_PLATE:
        action_window(True)
        G.send("tap GameMainObj/ActionCanvas/Window/ActionList/ActionPlate%d" % CALL_PLATE[who], "frames 2")
    else:
        action_window(False)
        keys = "GameMainObj/ActionCanvas/Window/Dayal/Keys/Key"
        shown = G.ask("call Ui.GetText GameMainObj/ActionCanvas/Window/Dayal/NumText")
        G.send(*["tap %s13" % keys] * len(shown))  # clear what the dialer remembers
        G.send(*["tap %s%s" % (keys, c) for c in who], "tap %s14" % keys, "frames 2")
    settle()


def talk_kakogawa():
    """Through the phone's action list, which goes straight to the talk without asking."""
    action_window(True)
    G.send("tap GameMainObj/ActionCanvas/Window/ActionList/ActionPlate%d" % KAKOGAWA_PLATE, "frames 2")
    settle()


def phone_down():
    if G.dump("SumahoCanvasProc")["SumahoCanvasProc"]["m_status"] == "SUMAHO":
        G.send("tap %s/OpenBtn" % PHONE, "frames 2")
        settle()


def touch(arrow):
    phone_down()
    G.send("call ElMainProc.TouchArrow " + arrow, "frames 2")
    settle()


SKILLS = {}
SKILL_TYPES = ["MEDICAL", "FIRST_AID", "LUCKY", "WILLPOWER", "TECHNOLOGY"]
LEARNT = []


def learn_skills():
    """Every skill the points already pay for. The skill screen's filter shows only what can be
    learnt, in the table's order; the first is selected when the screen opens, later ones by a tap."""
    if not SKILLS:
        SKILLS.update({i: G.ask("call SkillGameData.GetSkillMasterData %d" % i) for i in range(30)})

    def learnable():
        sk = G.dump("SkillGameData")["SkillGameData"]
        have, points = set(sk["m_NowParamSkill"]), sk["m_existPoint"]
        affordable = [i for i, m in sorted(SKILLS.items()) if i not in have
                      and all(points[t] >= m["point_" + name] for t, name in enumerate(SKILL_TYPES))]
        return sk, have, [i for i in affordable if G.ask("call SkillGameData.IsPossibleGetSkill %d" % i)]

    sk, have, can = learnable()
    if not can:
        return
    expected = can[0]
    now_open = False  # the first plate shown is selected as the screen opens
    screen = "GameMainObj/SkillCanvas"
    phone_up()
    G.send("tap %s/Gamen/SkillBtn" % PHONE, "until exists %s max 100" % screen, "frames 12",
           "until gone GameMainObj/TutorialObj max 20000", "until novel-idle max 20000", "frames 5")
    if sk["m_SortData_joukyou"] != "KANOU":
        G.send("tap %s/Window/SortBtn" % screen, "until exists %s/SortWindowObj max 100" % screen, "frames 20",
               "tap %s/SortWindowObj/Panel/Joukyou3" % screen, "frames 2",
               "tap %s/SortWindowObj/Panel/CloseBtn" % screen, "until gone %s/SortWindowObj max 100" % screen, "frames 2")
    while can:
        if now_open:  # the selection stays on the plate just learnt, which the filter now hides
            G.send("tap %s/Window/List/Content/SkillPlate%d" % (screen, expected), "frames 2")
        now_open = True
        G.send("tap %s/Window/GetBtn" % screen, "until exists GameMainObj/PopUpWindow max 100", "frames 12",
               "tap GameMainObj/PopUpWindow/Window/YesBtn",
               "until exists %s/GetWindow/Window/CloseBtn max 600" % screen, "frames 12",
               "tap %s/GetWindow/Window/CloseBtn" % screen, "until gone %s/GetWindow/Window/CloseBtn max 100" % screen,
               "frames 2")
        _, now, can = learnable()
        if now != have | {expected}:
            sys.exit("the skill screen did not learn skill %d: had %s, now %s" % (expected, sorted(have), sorted(now)))
        LEARNT.append(expected)
        have = now
        expected = can[0] if can else None
    G.send("tap %s/Window/CloseBtn" % screen, "until gone %s max 100" % screen)


def shout():
    G.send("call ElActionManager.SetAction SAKEBU_BTN", "until exists GameMainObj/PopUpWindow max 3000", "frames 20",
           "tap GameMainObj/PopUpWindow/Window/YesBtn")
    settle()


def last_line():
    backlog = G.ask("call ZnNovelMain.Backlog")
    return backlog[-1]["text"] if backlog else ""


# ---- the player's head: what to do with this turn

MASTER = {}


def item_for(param, bag, day, rotten_too=False):
    """(place, about to go off, most it gives) of the item to use for a parameter: whatever goes
    off first; rotten food only when starving."""
    best = None
    for i, e in enumerate(bag):
        if e["itemId"] not in MASTER:
            MASTER[e["itemId"]] = G.ask("call ItemData.GetConsuItemData %d" % e["itemId"])
        m = MASTER[e["itemId"]]
        if m["effKind00"] != param or (e["isLot"] and not rotten_too):
            continue
        key = (e["isLot"], m["rotDayNum"] == 0, m["rotDayNum"])
        if best is None or key < best[0]:
            best = (key, i, m["rotDayNum"] != 0 and not e["isLot"] and day >= m["rotDayNum"], m["effMaxNum00"])
    return None if best is None else best[1:]


plan = {"kakogawa_talked": False, "storm_calls": set()}


def waiting_shikano(g):
    """Shikano waits for an answer: the game refuses everything else, the phone included."""
    f = lambda name: g["m_eventFlag"][FLAG[name]]
    return ((f("TAIHUU_FLOOD_START") and not f("TAIHUU_SHIKANO_KAIWA")) or (f("TAIHUU_END") and not f("TAIHUU_END_SHIKANO_KAIWA"))
            or (f("QWAKE_AFTER_SHIKANO_KAIWA") and not f("QWAKE_AFTER_SHIKANO_FINISH")))


def choose(g, s, bag, waiting_kakogawa):
    f = lambda name: g["m_eventFlag"][FLAG[name]]
    _, LIFE, HUNGER, WATER, ENERGY, SPIRIT, CLEAN, BATTERY = g["m_PlayerParam"]
    chance = g["m_ActionKakuritu"]
    day = g["m_nNowDay"]
    # Whoever waits for an answer comes first: the game refuses everything else.
    if waiting_kakogawa:
        return ("touch", "ELEVATOR_PANEL")
    if waiting_shikano(g):
        return ("touch", "SHIKANO")
    shikano = f("SHIKANO_KAIWA_SYOKAI")
    kakogawa = g["m_ActionEnable"][5]
    # The phone refuses rest and items in a flooded cabin; warned of the typhoon, fill up first.
    flood = f("TAIHUU_FLOOD_START") and not f("TAIHUU_END")
    warned = f("TAIHUU_BANDOU_CALL") and not f("TAIHUU_FLOOD_START")
    drink = food = starving = None
    if not flood:
        drink, food, starving = item_for("WATER", bag, day), item_for("HUNGER", bag, day), item_for("HUNGER", bag, day, True)

    def someone():
        # Whoever is likeliest to answer; the phone costs battery, so the two in the building first.
        options = []
        if shikano:
            options.append((chance[4] + 15, ("touch", "SHIKANO")))
        if kakogawa:
            options.append((chance[5] + 15, ("kakogawa",)))
        if f("CALL_SUCCESE_171") and BATTERY > 15:
            options += [(chance[1], ("call", SISTER)), (chance[3], ("call", AMANO)), (chance[2], ("call", BANDOU))]
        return max(options)[1] if options else ("call", "119")

    # Staying alive: a parameter at 0 passes its losses on to LIFE.
    if ENERGY <= 4 and not flood:
        return ("rest",)
    if SPIRIT <= 6 and f("CALL_SYOKAI_119_SUCCESE"):
        return someone()
    if WATER <= 12 and drink:
        return ("item", drink[0])
    if HUNGER <= 12 and food:
        return ("item", food[0])
    if HUNGER <= 8 and starving:
        return ("item", starving[0])
    if food and food[1] and HUNGER <= 50 - food[2]:  # eaten before it goes off
        return ("item", food[0])
    # The story, in the order it opens.
    goal = None
    if not f("SYOKAI_DENWA_CALL"):
        goal = ("call", "119")  # the phone offers nothing else before the first call
    elif not g["m_bDenpaOn"]:
        goal = ("rest",)
    elif not f("CALL_SYOKAI_119_SUCCESE"):
        goal = ("call", "119")
    elif not f("CALL_SYOKAI_119_SUCCESE_AFTER"):
        goal = None
    elif not f("CALL_SUCCESE_171"):
        goal = ("call", "171")
    elif not f("SYOKAI_SISTER_CALL"):
        goal = ("call", SISTER)
    elif not f("SYOKAI_AMANO_CALL"):
        goal = ("call", AMANO)
    elif not f("GET_TESURI"):
        goal = ("work", "HAND_RAIL", 6)
    elif not f("SUCCESE_DOOR_KOJIAKE"):
        goal = ("work", "ELEVATOR_DOOR", 7)
    elif not f("SHIKANO_KAIWA_2"):
        goal = ("touch", "SHIKANO")
    elif not f("SUCCESE_TENJOU_SAGYOU"):
        goal = ("work", "WOOD_PANEL", 8)
    elif f("QWAKE_AFTER_SHIKANO_FINISH") and not f("SHIKANO_KAIWA_3"):
        goal = ("touch", "SHIKANO")
    elif f("SHIKANO_KAIWA_3") and not f("SISTER_KAIWA_SHIKANO03_AFTER"):
        goal = ("call", SISTER)
    elif f("SISTER_KAIWA_SHIKANO03_AFTER") and not f("SHIKANO_KAIWA_SISTER_AFTER"):
        goal = ("touch", "SHIKANO")
    elif kakogawa and not plan["kakogawa_talked"]:
        goal = ("kakogawa",)
    elif s["m_ScenarioSetting"] == "TAIHUU" and SISTER not in plan["storm_calls"]:
        goal = ("call", SISTER)  # her typhoon call: plastic bags over the shoes
    elif s["m_ScenarioSetting"] == "TAIHUU" and BANDOU not in plan["storm_calls"]:
        goal = ("call", BANDOU)
    if goal and goal[0] == "work":
        # A failed piece of work injures: work only at a fair chance, else rest first.
        return ("touch", goal[1]) if chance[goal[2]] >= 75 else ("rest",)
    if goal:
        return goal
    # Waiting for the story: fill up, rest, talk.
    if warned:
        if WATER < 44 and drink:
            return ("item", drink[0])
        if HUNGER < 44 and food:
            return ("item", food[0])
        if ENERGY < 14:
            return ("rest",)
    if WATER < 40 and drink:
        return ("item", drink[0])
    if HUNGER < 40 and food:
        return ("item", food[0])
    if ENERGY < 11 and not flood:
        return ("rest",)
    if not shikano:
        return ("rest",)
    return someone()


def do(action, g, s):
    if action[0] == "rest":
        rest()
    elif action[0] == "item":
        use_item(action[1])
    elif action[0] == "call":
        if s["m_ScenarioSetting"] == "TAIHUU":
            plan["storm_calls"].add(action[1])
        call(action[1])
    elif action[0] == "kakogawa":
        plan["kakogawa_talked"] = True
        talk_kakogawa()
    elif action[0] == "touch":
        touch(action[1])


# ---- the run

def clock(g):
    return (g["m_nNowDay"], g["m_nNowTime"], g["m_nNowTurn"])


def bgm():
    return G.ask("call SoundManager.GetSourceState BGM")


def emit(at, **extra):
    d = G.dump("GameData", "ScenarioData")
    g = d["GameData"]
    on = sorted(name for name, i in FLAG.items() if g["m_eventFlag"][i])
    rec = {"at": at, "clock": clock(g), "flags": on, "GameData": g, "ScenarioData": d["ScenarioData"], "bgm": bgm(), **extra}
    records.write(json.dumps(rec, ensure_ascii=False) + "\n")
    records.flush()
    return rec


def check_refusal(arrow, expect_line, what):
    """The story waits for Shikano: the cabin's arrow, the shout button and the phone all refuse,
    and no turn passes."""
    before = clock(G.dump("GameData")["GameData"])
    touch(arrow)
    by_arrow = last_line()
    G.send("call ElActionManager.SetAction SAKEBU_BTN", "frames 2")
    settle()
    by_shout = last_line()
    G.send("tap %s/OpenBtn" % PHONE, "frames 2")
    settle()
    by_phone = last_line()
    after = G.dump("GameData", "SumahoCanvasProc")
    emit("refusal " + what, arrow_line=by_arrow, shout_line=by_shout, phone_line=by_phone, expected=expect_line,
         phone_status=after["SumahoCanvasProc"]["m_status"], clock_before=before, clock_after=clock(after["GameData"]))


touch("ELEVATOR_PANEL")
touch("ELEVATOR_DOOR")
shout()
watched = ("m_eventFlag", "m_RoomCondition", "m_TaihuuData_m_TaihuuStatus", "m_MainBgmKind")
last_key = None
checked = set()
for turn in range(1, 260):
    d = G.dump("GameData", "ScenarioData", "ItemData", "ElActionManager")
    g, s = d["GameData"], d["ScenarioData"]
    params[:] = g["m_PlayerParam"]
    f = lambda name: g["m_eventFlag"][FLAG[name]]
    key = tuple(json.dumps(g[k]) for k in watched) + (s["m_ScenarioSetting"],)
    if key != last_key:
        emit("turn %d" % turn, turn=turn)
        last_key = key
    if f("GAME_OVER") or f("BATTERY_ZERO"):
        break
    if f("TAIHUU_FLOOD_START") and not f("TAIHUU_SHIKANO_KAIWA") and "flood" not in checked:
        checked.add("flood")
        G.send("until exists ElevatorObj/Suimen max 2")  # the water is in the cabin
        check_refusal("ELEVATOR_PANEL", "鹿野さんの様子を確認しないと……！", "in the flood")
    if f("TAIHUU_SHIKANO_KAIWA") and not f("TAIHUU_END") and "flood rest" not in checked:
        checked.add("flood rest")
        phone_up()
        G.send("tap %s/Gamen/RestBtn" % PHONE, "frames 2")
        settle()
        emit("rest in the flood", line=last_line(), expected="浸水しているから、今は無理だ……。")
    if f("TAIHUU_END") and not f("TAIHUU_END_SHIKANO_KAIWA") and "end" not in checked:
        checked.add("end")
        G.send("until gone ElevatorObj/Suimen max 2")  # and gone again
        check_refusal("ELEVATOR_PANEL", "……鹿野さんの様子を確認しないと……", "after the typhoon")
    if f("TAIHUU_END_SHIKANO_KAIWA"):
        break
    waiting_kakogawa = d["ElActionManager"]["m_isKakogawaSyokaiWait"]
    if f("SYOKAI_DENWA_CALL") and not waiting_kakogawa and not waiting_shikano(g):
        learn_skills()  # costs no turn
    action = choose(g, s, d["ItemData"]["m_itemNowParamData"], waiting_kakogawa)
    n_reports = len(REPORTS)
    do(action, g, s)
    PLAYED.append({"clock": clock(g), "action": action, "reports": REPORTS[n_reports:]})
    turn_log.write("%3d day %d %-6s %2d  LIFE..CLEAN %s %s %-5s %s\n" % (
        turn, g["m_nNowDay"], g["m_nNowTime"], g["m_nNowTurn"], g["m_PlayerParam"][1:7],
        "".join(c[0] for c in g["m_PlayerCondition"]), g["m_RoomCondition"], action))
    for r in REPORTS[n_reports:]:
        turn_log.write("      | " + r.replace("\n", " / ") + "\n")
    turn_log.flush()
emit("end", played=PLAYED, incoming=INCOMING, answers=ANSWERS_GIVEN, learnt=LEARNT,
     stderr=[l for l in open(os.path.join(DATA, "stderr.txt")).read().splitlines() if "no clip" not in l])
G.close()
PY
}

# Seed 3 first; should a change in the draws starve the player there, seed 5 plays instead.
for SEED in ${TYPHOON_SEED:-3 5}; do
  RUN="$DATA/seed$SEED"
  mkdir -p "$RUN"
  play "$RUN" "$SEED"
  CODE=$?
  [ "$CODE" = 3 ] || break
done
[ "$CODE" = 0 ] || fail "the run stopped (seed $SEED): $(tail -n 25 "$RUN/turns.txt")"

python3 - "$RUN/records.jsonl" <<'PY' || fail "the typhoon run (seed $SEED): $(tail -n 40 "$RUN/turns.txt")"
import json, sys
recs = [json.loads(l) for l in open(sys.argv[1])]
turns = [r for r in recs if r["at"].startswith("turn ")]
at = {r["at"]: r for r in recs}
end = at["end"]
TIMES = {"MORNING": 0, "NOON": 1, "NIGHT": 2}
tick = lambda c: (c[0] - 1) * 30 + TIMES[c[1]] * 10 + c[2]   # turns since the run began


def first(flag):
    """The first record with the flag set."""
    for r in turns:
        if flag in r["flags"]:
            return r
    raise AssertionError("%s was never set (last flags: %s)" % (flag, turns[-1]["flags"]))


def status(r):
    return r["GameData"]["m_TaihuuData_m_TaihuuStatus"]


# The run record at the turns where the story moved: what was new, and the cabin and typhoon.
seen = set()
for r in recs:
    g = r["GameData"]
    print("%-26s day %d %-7s %2d  LIFE %2d  %-5s typhoon %d  %-6s %-9s %s" % (
        r["at"], r["clock"][0], r["clock"][1], r["clock"][2], g["m_PlayerParam"][1], g["m_RoomCondition"], status(r),
        r["ScenarioData"]["m_ScenarioSetting"], g["m_MainBgmKind"], " ".join(f for f in r["flags"] if f not in seen)))
    seen.update(r["flags"])


# The player lived through it all, and the phone with him.
for r in recs:
    g = r["GameData"]
    assert g["m_PlayerParam"][1] > 0 and "GAME_OVER" not in r["flags"] and "BATTERY_ZERO" not in r["flags"], r["at"]

# The story in the order it opens. The first row is in strictly later turns each (each is a turn
# check or a spent turn after the last); within a row the flags may come in one turn.
chain = ["CALL_SYOKAI_119_SUCCESE", "CALL_SUCCESE_171", "GET_TESURI", "SUCCESE_DOOR_KOJIAKE", "SHIKANO_KAIWA_2",
         "SUCCESE_TENJOU_SAGYOU", "SYOKAI_KAKOGAWA_KAIWA", "TAIHUU_00_NOVEL", "TAIHUU_BANDOU_CALL", "TAIHUU_COME",
         "TAIHUU_FLOOD_START", "TAIHUU_END"]
ticks = [tick(first(f)["clock"]) for f in chain]
assert ticks == sorted(ticks) and len(set(ticks)) == len(ticks), list(zip(chain, ticks))
for before, after in [("SUCCESE_DOOR_KOJIAKE", "SHIKANO_KAIWA_SYOKAI"), ("SUCCESE_TENJOU_SAGYOU", "SHIKANO_TE_TUNAGU_NOVEL"),
                      ("QWAKE_AFTER_SHIKANO_FLAG", "QWAKE_AFTER_SHIKANO_KAIWA"),
                      ("QWAKE_AFTER_SHIKANO_KAIWA", "QWAKE_AFTER_SHIKANO_FINISH"),
                      ("QWAKE_AFTER_SHIKANO_FINISH", "SHIKANO_KAIWA_3"), ("SHIKANO_KAIWA_3", "SISTER_KAIWA_SHIKANO03_AFTER"),
                      ("SISTER_KAIWA_SHIKANO03_AFTER", "SHIKANO_KAIWA_SISTER_AFTER"),
                      ("SHIKANO_KAIWA_SISTER_AFTER", "TAIHUU_00_NOVEL"), ("SYOKAI_SISTER_CALL", "SYOKAI_KAKOGAWA_KAIWA"),
                      ("SYOKAI_AMANO_CALL", "SYOKAI_KAKOGAWA_KAIWA"), ("SHIKANO_KAIWA_2", "QWAKE_AFTER_SHIKANO_FLAG"),
                      ("TAIHUU_FLOOD_START", "TAIHUU_SHIKANO_KAIWA"), ("TAIHUU_END", "TAIHUU_END_SHIKANO_KAIWA")]:
    assert tick(first(before)["clock"]) <= tick(first(after)["clock"]), (before, after)
# Bandou calls on the very next turn after the approach, and the flood comes on the turn after the arrival.
assert tick(first("TAIHUU_BANDOU_CALL")["clock"]) == tick(first("TAIHUU_00_NOVEL")["clock"]) + 1
assert tick(first("TAIHUU_FLOOD_START")["clock"]) == tick(first("TAIHUU_COME")["clock"]) + 1
assert end["incoming"].count("TAIHUU_BANDOU") == 1, end["incoming"]

# Each stage of the typhoon: its status, music, cabin and scenario setting, and the counters.
approach, warning, arrival = first("TAIHUU_00_NOVEL"), first("TAIHUU_BANDOU_CALL"), first("TAIHUU_COME")
flood, answered, over = first("TAIHUU_FLOOD_START"), first("TAIHUU_SHIKANO_KAIWA"), first("TAIHUU_END")
assert status(approach) == 1 and approach["GameData"]["m_MainBgmKind"] == "TAIHUU_00", approach["GameData"]["m_MainBgmKind"]
assert approach["bgm"]["clip"].endswith("/taihuu_00"), approach["bgm"]
assert approach["GameData"]["m_TaihuuSyokaiCount"] > 10 and approach["GameData"]["m_TaihuuData_m_TaihuuComeCount"] == 0
assert status(warning) == 2, status(warning)
assert status(arrival) == 3 and arrival["GameData"]["m_MainBgmKind"] == "TAIHUU_01", arrival["GameData"]["m_MainBgmKind"]
assert arrival["bgm"]["clip"].endswith("/taihuu_01"), arrival["bgm"]
assert arrival["GameData"]["m_TaihuuData_m_TaihuuComeCount"] > 3
assert status(flood) == 4 and flood["GameData"]["m_RoomCondition"] == "FLOOD", flood["GameData"]["m_RoomCondition"]
assert flood["ScenarioData"]["m_ScenarioSetting"] == "TAIHUU", flood["ScenarioData"]["m_ScenarioSetting"]
assert status(answered) == 5, status(answered)
in_flood = [r for r in turns if "TAIHUU_FLOOD_START" in r["flags"] and "TAIHUU_END" not in r["flags"]]
assert all(r["GameData"]["m_RoomCondition"] == "FLOOD" and r["ScenarioData"]["m_ScenarioSetting"] == "TAIHUU"
           for r in in_flood), [(r["at"], r["GameData"]["m_RoomCondition"]) for r in in_flood]
assert status(over) == 6 and over["GameData"]["m_RoomCondition"] == "NONE", over["GameData"]["m_RoomCondition"]
assert over["ScenarioData"]["m_ScenarioSetting"] == "NONE" and over["GameData"]["m_MainBgmKind"] == "DEFAULT"
assert 8 <= over["GameData"]["m_TaihuuData_m_TaihuuEndCount"] <= 10, over["GameData"]["m_TaihuuData_m_TaihuuEndCount"]

# The counters behind it: each runs only in its stretch of the story, by at most one a turn, and
# the flood's by exactly one a turn.
def counter(r, name):
    return r["GameData"][name]


kakogawa = first("SYOKAI_KAKOGAWA_KAIWA")
stretches = [("m_KakogawaCount", "SHIKANO_TE_TUNAGU_NOVEL", "SYOKAI_KAKOGAWA_KAIWA", 10),
             ("m_TaihuuSyokaiCount", "SYOKAI_KAKOGAWA_KAIWA", "TAIHUU_00_NOVEL", 10),
             ("m_TaihuuData_m_TaihuuComeCount", "TAIHUU_BANDOU_CALL", "TAIHUU_COME", 3)]
for name, opens, fires, over_ in stretches:
    start, done = tick(first(opens)["clock"]), first(fires)
    assert all(counter(r, name) == 0 for r in turns if opens not in r["flags"]), name
    assert over_ < counter(done, name) <= tick(done["clock"]) - start, (name, counter(done, name))
    assert all(counter(r, name) == counter(done, name) for r in turns if fires in r["flags"]), name
assert counter(over, "m_TaihuuData_m_TaihuuEndCount") == tick(over["clock"]) - tick(flood["clock"])

# Until Shikano is answered, the arrows and the phone give the waiting line and no turn passes;
# in the flood the phone gives neither rest nor food.
for what in ("in the flood", "after the typhoon"):
    r = at["refusal " + what]
    assert r["arrow_line"] == r["expected"] and r["shout_line"] == r["expected"] and r["phone_line"] == r["expected"], r
    assert r["phone_status"] == "d3D_INPUT" and r["clock_before"] == r["clock_after"], r
r = at["rest in the flood"]
assert r["line"] == r["expected"], r

# Every turn spent in the flood reports the water; the sister's typhoon call gives the boots.
flood_turns = [p for p in end["played"] if tick(flood["clock"]) <= tick(p["clock"]) < tick(over["clock"]) and p["reports"]]
assert flood_turns and all("浸水している" in " ".join(p["reports"]) for p in flood_turns), flood_turns
# (Her call gets through only by chance; when it did, the boots are on, and only then.)
boots_line = any("レジ袋を靴にかぶせた" in rep for p in end["played"] for rep in p["reports"])
assert end["GameData"]["m_isTaihuuNagagutu"] == boots_line, boots_line

# No scene on the way was missing, broken or used an unknown command.
faults = [l for l in end["stderr"] if "scene" in l or "unknown command" in l]
assert not faults, faults
print("the typhoon run: %d turns to day %d %s" % (len(end["played"]), end["clock"][0], end["clock"][1]))
PY
