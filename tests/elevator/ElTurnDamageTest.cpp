// The closing blocks of every outcome (the passing turn, the cabin's damage, the countdowns),
// the application of the lines to the run record and the report text.
#include <nlohmann/json.hpp>

#include "ElRulesFixture.h"
#include "elevator/ElRulesDebugCalls.h"
#include "platform/debug/DebugCalls.h"

namespace elrules {
namespace {

using AT = Proc::ACTION_TYPE;

// Opens the block of the passing turn. It is expected even when each roll comes up 0, so a lone
// kTurn in a result means "the turn passed and cost nothing".
const Line kTurn = Text("ターンが進んだ。");

class TurnDamageTest : public RulesTest {};

// Feeds SetUpTimeDamege a scripted list of random draws and compares the lines it appends. The
// draws are consumed in a fixed order: hunger, water, stamina, the mind's check, cleanliness's
// check, then its amount if that check failed. Battery, illness and the roll for a new depression
// follow when they apply. A reordered or extra roll in the rules therefore shifts the later values
// and breaks these cases.
TEST_F(TurnDamageTest, TheTurnsLossesAndTheirGuards) {
    // The draws and the expected lines belong together: a loss that is skipped must also take no
    // draw. That is why the cases with earlier lines or a rest list fewer numbers than the five of
    // a plain turn.
    struct Case {
        const char* name;
        AT type;
        std::vector<Line> before;  // lines the action already has
        std::function<void(GameData&)> setup;
        std::vector<int> draws;
        std::vector<Line> added;
    };
    auto none = [](GameData&) {};
    auto flag12 = [](GameData& g) { g.SetEventFlag(F::CALL_SYOKAI_119_SUCCESE, true); };
    // In the first case 1 and 2 become hunger -1 and water -2, and the 0 for stamina yields no
    // line. The 29 passes the mind's check, which fails only above 30. The 71 fails cleanliness's
    // check, which holds up to 70, so the last 2 is drawn as its loss.
    const std::vector<Case> cases = {
        {"each loss drawn; 0 is dropped",
         AT::SAKEBU,
         {},
         flag12,
         {1, 2, 0, 29, 71, 2},
         {kTurn, Param(P::HUNGER, -1), Param(P::WATER, -2), Param(P::CLEAN, -2)}},
        {"the mind loses 1 when its check at 30 fails",
         AT::SAKEBU,
         {},
         flag12,
         {0, 0, 1, 31, 70},
         {kTurn, Param(P::ENERGY, -1), Param(P::SPIRIT, -1)}},
        {"lines of the action spare those parameters",
         AT::ITEM_USE,
         {Param(P::HUNGER, 5), Param(P::ENERGY, -1), Param(P::CLEAN, 1)},
         flag12,
         {1, 31},
         {kTurn, Param(P::WATER, -1), Param(P::SPIRIT, -1)}},
        {"and the others",
         AT::ITEM_USE,
         {Param(P::WATER, 2), Param(P::SPIRIT, 1)},
         flag12,
         {1, 1, 70},
         {kTurn, Param(P::HUNGER, -1), Param(P::ENERGY, -1)}},
        {"a rest loses no stamina to the turn",
         AT::REST,
         {},
         none,
         {2, 2, 30, 70},
         {kTurn, Param(P::HUNGER, -2), Param(P::WATER, -2)}},
        {"the battery drops on the fifth counted turn: 1 on a check at 90",
         AT::SAKEBU,
         {},
         [](GameData& g) { g.SetBatteryDownCount(5); },
         {0, 0, 0, 0, 0, 90},
         {kTurn, Param(P::BATTERY, -1)}},
        {"or 2",
         AT::SAKEBU,
         {},
         [](GameData& g) { g.SetBatteryDownCount(7); },
         {0, 0, 0, 0, 0, 91},
         {kTurn, Param(P::BATTERY, -2)}},
        {"not before",
         AT::SAKEBU,
         {},
         [](GameData& g) { g.SetBatteryDownCount(4); },
         {0, 0, 0, 0, 0},
         {kTurn}},
        {"a cold costs stamina, food and water, and may heal",
         AT::SAKEBU,
         {},
         [](GameData& g) {
             // The cold adds its own stamina, hunger and water losses as separate lines after
             // those of the turn. A parameter can therefore occur twice in one result, and the two
             // lines are not merged.
             g.SetPlayerCondition(PC::COLD);
             // Index 1 is the recovery counter of the cold. A turn adds 10 plus a draw, here 5, so
             // 85 reaches 100 and the cure is reported as Cond with +1. In the injury case below,
             // the draw of 0 brings no cure.
             g.m_nPlayerConditionRecoverNum[1] = 85;
         },
         {0, 0, 0, 0, 0, 1, 2, 1, 5},
         {kTurn, Text("風邪をひいている。"), Param(P::ENERGY, -1), Param(P::HUNGER, -2),
          Param(P::WATER, -1), Cond(PC::COLD, 1)}},
        {"an injury costs stamina",
         AT::SAKEBU,
         {},
         [](GameData& g) { g.SetPlayerCondition(PC::INJURY); },
         {0, 0, 0, 0, 0, 4, 0},
         {kTurn, Text("怪我をしている。"), Param(P::ENERGY, -4)}},
        {"depression costs the mind and water",
         AT::SAKEBU,
         {},
         [](GameData& g) {
             g.SetEventFlag(F::CALL_SYOKAI_119_SUCCESE, true);
             g.SetPlayerCondition(PC::DEPRESSION);
         },
         {0, 0, 0, 0, 0, 2, 39},
         {kTurn, Text("鬱状態になっている。"), Param(P::SPIRIT, -2), Param(P::WATER, -1)}},
        {"a low mind sinks into depression on a check at 50",
         AT::SAKEBU,
         {},
         [](GameData& g) { g.SetPlayerParam(P::SPIRIT, 3); },
         {0, 0, 0, 0, 0, 50},
         {kTurn, Cond(PC::DEPRESSION, -1)}},
        {"not above a quarter of the maximum",
         AT::SAKEBU,
         {},
         [](GameData& g) { g.SetPlayerParam(P::SPIRIT, 4); },
         {0, 0, 0, 0, 0},
         {kTurn}},
        {"not while the guard after a cure lasts",
         AT::SAKEBU,
         {},
         [](GameData& g) {
             // The same 3 that led to a roll at 50 two cases above. Only the guard differs here,
             // so the missing sixth draw shows that the guard suppresses the roll itself and not
             // just its line.
             g.SetPlayerParam(P::SPIRIT, 3);
             g.SetNoUtsuCount(1);
         },
         {0, 0, 0, 0, 0},
         {kTurn}},
    };
    // All cases share one test body, so Reset has to come before setup; otherwise conditions,
    // counters and flags of one case would leak into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        c.setup(*g);
        // Draws takes a list, so the values are queued one by one in the order in which the rules
        // will ask for them.
        for (int d : c.draws) Draws({d});
        Proc p;
        p.m_actionData.type = c.type;
        p.m_resultList = c.before;
        p.SetUpTimeDamege();
        // SetUpTimeDamege appends to m_resultList, so the lines the action already had are skipped
        // by their count and only the new tail is compared.
        EXPECT_LINES((std::vector<Line>(
                         p.m_resultList.begin() + static_cast<std::ptrdiff_t>(c.before.size()),
                         p.m_resultList.end())),
                     c.added);
        // Matching lines alone would not show a roll that is no longer made, for example one whose
        // result is dropped. Checking that the queue is empty catches it.
        ExpectDrawsUsed();
    }
    Reset();
    // A count of 6 is past the threshold of 5, so a sixth draw is made for the battery. The count
    // goes back to 0 in the same call that produces the drop, not when the lines are applied.
    g->SetBatteryDownCount(6);
    Draws({0, 0, 0, 0, 0, 0});
    Proc p;
    p.SetUpTimeDamege();
    EXPECT_EQ(g->m_BatteryDownCount, 0) << "the drop restarts the count";
}

// The cure exists only as a mark on the Proc while the player still has the condition, so the turn
// must look at both. Without the marks the cold and the depression would each add their text,
// losses and further draws.
TEST_F(TurnDamageTest, AConditionCuredByAnItemThisTurnCostsNothing) {
    g->SetPlayerCondition(PC::COLD);
    g->SetPlayerCondition(PC::DEPRESSION);
    g->SetPlayerParam(P::SPIRIT, 2);
    // Five zeros serve the turn's own losses and checks. The sixth serves the depression roll,
    // which is made because the mind is at 2, and a 0 passes that check at 50.
    Draws({0, 0, 0, 0, 0, 0});
    Proc p;
    p.m_isPlayerConditionRecover[1] = true;
    p.m_isPlayerConditionRecover[3] = true;
    p.SetUpTimeDamege();
    // Cured depression is treated as none: only the roll for a new one remains (and its line is
    // dropped, since the player still has it until the cure is applied).
    EXPECT_LINES(p.m_resultList, (std::vector<Line>{kTurn}));
    ExpectDrawsUsed();
}

// Runs SetRoomConditionDamage alone, without the turn's losses, over each cabin state. The draws
// again fix the order: in a fire the check for item 53 comes first, then stamina, mind and
// cleanliness.
TEST_F(TurnDamageTest, EveryCabinStateWithAndWithoutTheMaskAndTheBoots) {
    // isMask matters in the fire cases and isBoots in the flood cases. The energy value decides
    // whether the cold state also rolls for an illness: 4 does, 5 does not.
    struct Case {
        const char* name;
        R room;
        bool isMask, isBoots, hasItem53;
        int32_t energy;
        std::vector<int32_t> learnt;
        std::vector<int> draws;
        std::vector<Line> lines;
    };
    // Each of these texts opens the block of its cabin state and appears once, before the losses.
    // The normal state adds neither text nor loss.
    const Line cold = Text("気温が低いため、寒さを感じる。");
    const Line dust = Text("余震が発生したため、粉塵が飛散している。");
    const Line fire = Text("火事が発生しているため、煙が充満している。");
    const Line flood = Text("台風による大雨が入り込んでいるため、浸水している。");
    // Dust without item 53 takes no draw, since its losses are fixed. A fire draws the check even
    // when the item is absent, and 30 then changes nothing. With mask, item and a passed check the
    // stamina loss can only be 1, yet its draw is still consumed, so it must stay in the list.
    const std::vector<Case> cases = {
        {"normal: nothing", R::NONE, false, false, false, 10, {}, {}, {}},
        {"cold",
         R::COLD,
         false,
         false,
         false,
         10,
         {},
         {1, 2},
         {cold, Param(P::ENERGY, -1), Param(P::HUNGER, -2)}},
        {"cold and tired: a cold on a check at 50",
         R::COLD,
         false,
         false,
         false,
         4,
         {},
         {2, 1, 50},
         {cold, Param(P::ENERGY, -2), Param(P::HUNGER, -1), Cond(PC::COLD, -1)}},
        {"33% is not tired",
         R::COLD,
         false,
         false,
         false,
         5,
         {},
         {2, 1},
         {cold, Param(P::ENERGY, -2), Param(P::HUNGER, -1)}},
        {"skill 4 lowers the check to 25",
         R::COLD,
         false,
         false,
         false,
         4,
         {4},
         {2, 1, 26},
         {cold, Param(P::ENERGY, -2), Param(P::HUNGER, -1)}},
        {"dust",
         R::DUST,
         false,
         false,
         false,
         10,
         {},
         {},
         {dust, Param(P::ENERGY, -1), Param(P::SPIRIT, -2), Param(P::CLEAN, -1)}},
        {"dust with item 53 and a check at 30",
         R::DUST,
         false,
         false,
         true,
         10,
         {},
         {30},
         {dust, Param(P::SPIRIT, -1)}},
        {"dust with item 53, the check fails",
         R::DUST,
         false,
         false,
         true,
         10,
         {},
         {31},
         {dust, Param(P::ENERGY, -1), Param(P::SPIRIT, -2), Param(P::CLEAN, -1)}},
        {"fire without the mask: 2-4",
         R::FIRE,
         false,
         false,
         false,
         10,
         {},
         {30, 4, 1, 1},
         {fire, Param(P::ENERGY, -4), Param(P::SPIRIT, -1), Param(P::CLEAN, -1)}},
        {"fire with the mask: 1-2",
         R::FIRE,
         true,
         false,
         false,
         10,
         {},
         {30, 2, 0, 1},
         {fire, Param(P::ENERGY, -2), Param(P::CLEAN, -1)}},
        {"fire, no mask, item 53 and the check: 2-3",
         R::FIRE,
         false,
         false,
         true,
         10,
         {},
         {30, 3, 1, 0},
         {fire, Param(P::ENERGY, -3), Param(P::SPIRIT, -1)}},
        {"fire, item 53, the check fails: 2-4",
         R::FIRE,
         false,
         false,
         true,
         10,
         {},
         {31, 4, 0, 0},
         {fire, Param(P::ENERGY, -4)}},
        {"fire, mask and item 53 with the check: always 1",
         R::FIRE,
         true,
         false,
         true,
         10,
         {},
         {0, 1, 1, 1},
         {fire, Param(P::ENERGY, -1), Param(P::SPIRIT, -1), Param(P::CLEAN, -1)}},
        {"flood without boots: 2-4 and cleanliness",
         R::FLOOD,
         false,
         false,
         false,
         10,
         {},
         {4, 1, 1},
         {flood, Param(P::ENERGY, -4), Param(P::SPIRIT, -1), Param(P::CLEAN, -1)}},
        {"flood with boots: 1-3 and no cleanliness",
         R::FLOOD,
         false,
         true,
         false,
         10,
         {},
         {1, 1},
         {flood, Param(P::ENERGY, -1), Param(P::SPIRIT, -1)}},
    };
    // Energy is set before the call because the tiredness test reads the current value, not the
    // value after the cold's own loss. With 5 and a loss of 2 the player would end at 3, yet no
    // check is drawn.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        Flags({F::CALL_SYOKAI_119_SUCCESE});
        g->SetRoomCondition(c.room);
        g->SetKajiMask(c.isMask);
        g->SetTaihuuNagagutu(c.isBoots);
        Values({{P::ENERGY, c.energy}});
        for (int32_t id : c.learnt) Learn({id});
        if (c.hasItem53) {
            ItemTable([](std::vector<ConsuItemTable>&) {});
            Buy(53);
        }
        for (int d : c.draws) Draws({d});
        Proc p;
        p.SetRoomConditionDamage();
        EXPECT_LINES(p.m_resultList, c.lines);
        ExpectDrawsUsed();
    }
}

// SetItemRemainData lowers the guard by one per call and stops at 0: from 2 it goes to 1, then 0,
// and the third call must not take it below.
TEST_F(TurnDamageTest, TheNoDepressionGuardCountsDown) {
    g->SetNoUtsuCount(2);
    Proc p;
    p.SetItemRemainData();
    EXPECT_EQ(g->GetNoUtsuCount(), 1);
    p.SetItemRemainData();
    p.SetItemRemainData();
    EXPECT_EQ(g->GetNoUtsuCount(), 0);
    EXPECT_TRUE(p.m_resultList.empty()) << "the guard counts down silently";
}

// A rest with a cold in a flooded cabin, from the draws to the report and the record.
class RestInAFloodTest : public RulesTest {
  protected:
    // The queue covers the whole of CreateResultProc, from the action through the turn and the
    // cold to the flood. The base SetUp must run first, as the lines after it work on the game
    // data it prepares.
    void SetUp() override {
        RulesTest::SetUp();
        Flags({F::CALL_SYOKAI_119_SUCCESE});
        g->SetPlayerCondition(PC::COLD);
        g->SetRoomCondition(R::FLOOD);
        g->SetBatteryDownCount(0);
        RealDraw(1.0);     // the rest: all of 15
        // The groups follow the order of the report. The final 0 is the flood's cleanliness loss,
        // which is why the report ends with the mind's line.
        Draws({1, 2,       // the room and the cold take 1 and 2 off it
               1, 2,       // turn: hunger, water
               80, 90, 1,  // turn: the mind's check fails, cleanliness's check fails and it loses 1
               2, 1, 1,    // the cold: stamina, hunger, water
               5,          // the cold's recovery: 10 + 5
               3, 1, 0});  // the flood: stamina, mind, cleanliness
    }
    // Fourteen lines, shared by both tests below so that the game's path and the debug call are
    // held to the same text. The recovery of the cold from 0 to 15 is not reported, as only a cure
    // produces a line.
    static constexpr const char* kReport =
        "何もせずに休憩した。\n"
        "<color=#0000ff>体力が5回復した。</color>\n"
        "ターンが進んだ。\n"
        "<color=#ff0000>満腹が1悪化した。</color>\n"
        "<color=#ff0000>水分が2悪化した。</color>\n"
        "<color=#ff0000>精神が1悪化した。</color>\n"
        "<color=#ff0000>清潔が1悪化した。</color>\n"
        "風邪をひいている。\n"
        "<color=#ff0000>体力が2悪化した。</color>\n"
        "<color=#ff0000>満腹が1悪化した。</color>\n"
        "<color=#ff0000>水分が1悪化した。</color>\n"
        "台風による大雨が入り込んでいるため、浸水している。\n"
        "<color=#ff0000>体力が3悪化した。</color>\n"
        "<color=#ff0000>精神が1悪化した。</color>\n";
};

// Follows one outcome through its three stages: CreateResultProc draws and builds the lines,
// ResultDataAnalyze turns them into text, and SetAddParamDisp writes them to the run record.
TEST_F(RestInAFloodTest, ComputesAppliesAndReports) {
    Proc* p = Proc::CreateResultProc({AT::REST, C::NONE, 0});
    ASSERT_NE(p, nullptr);
    // Checked before the report and the application, so all randomness must be used up at
    // creation. The later stages only work on the finished lines.
    ExpectDrawsUsed();
    EXPECT_EQ(g->m_nPlayerConditionRecoverNum[1], 15) << "recovery counters advance at once";
    EXPECT_EQ(g->GetPlayerParam(P::ENERGY), 10) << "nothing is applied before the numbers step";

    EXPECT_EQ(p->ResultDataAnalyze(), kReport);
    p->SetAddParamDisp();
    EXPECT_EQ(g->GetPlayerParam(P::ENERGY), 10) << "+5 -2 -3";
    EXPECT_EQ(g->GetPlayerParam(P::HUNGER), 28);
    EXPECT_EQ(g->GetPlayerParam(P::WATER), 27);
    EXPECT_EQ(g->GetPlayerParam(P::SPIRIT), 8);
    EXPECT_EQ(g->GetPlayerParam(P::CLEAN), 9);
    EXPECT_EQ(g->GetPlayerParam(P::LIFE), 60);
    // The stamina gain and losses cancel out: no rising number for it.
    EXPECT_EQ(p->m_addParamTotal, (std::array<int32_t, 8>{0, 0, -2, -3, 0, -2, -1, 0}));

    // A second call must change nothing, or hunger would fall from 28 to 26 here.
    p->SetAddParamDisp();
    EXPECT_EQ(g->GetPlayerParam(P::HUNGER), 28) << "the lines are applied once only";
}

// The debug call takes its arguments as strings and runs the outcome in one go, so the record is
// already changed when it returns. The calls have to be registered before Find can return one.
TEST_F(RestInAFloodTest, TheDebugCallPrintsTheLinesAndTheReport) {
    RegisterRulesDebugCalls();
    const DebugCalls::Call* call = DebugCalls::Find("ElActionResultProc.CreateResultProc");
    ASSERT_NE(call, nullptr);
    DebugArgs args({"REST", "NONE", "0"});
    const std::optional<nlohmann::json> out = (*call)(args);
    ASSERT_TRUE(out.has_value());
    ExpectDrawsUsed();
    EXPECT_EQ((*out)["report"], kReport);
    ASSERT_EQ((*out)["lines"].size(), 14u);
    EXPECT_EQ((*out)["lines"][1], (nlohmann::json{{"playerParam", "ENERGY"}, {"addNum", 5}}));
    EXPECT_EQ((*out)["lines"][7], (nlohmann::json{{"text", "風邪をひいている。"}, {"addNum", 0}}));
    EXPECT_EQ(g->GetPlayerParam(P::WATER), 27) << "the call applies the outcome";
    // The removal of the object is deferred, so the pending destructions have to be flushed before
    // the lookup can show that it is gone.
    world.FlushDestroyed();
    EXPECT_EQ(world.Find("ActionResultObj"), nullptr) << "and removes its object";
}

// The lines are applied in list order, and the order of the two LIFE lines matters: -70 first
// stops at 0 and +5 then gives 5. Cond with +1 removes a condition and with -1 adds it.
TEST_F(TurnDamageTest, ApplicationOfEveryKindOfLine) {
    g->SetPlayerCondition(PC::DEPRESSION);
    g->SetShinraido(C::AMANO_SHINNICHI, 30);
    g->m_nPlayerConditionRecoverNum[2] = 40;
    Proc p;
    p.m_resultList = {Text("テキスト", 101),
                      Param(P::LIFE, -70),
                      Cond(PC::DEPRESSION, 1),
                      Cond(PC::INJURY, -1),
                      Skill(ST::TYPE_LUCKY, 9),
                      Trust(C::AMANO_SHINNICHI, -5),
                      Work(20),
                      Param(P::LIFE, 5)};
    p.SetAddParamDisp();
    EXPECT_EQ(g->GetPlayerParam(P::LIFE), 5) << "clamped at 0 by the first line, then +5";
    EXPECT_FALSE(g->IsPlayerCondition(PC::DEPRESSION));
    EXPECT_EQ(g->GetNoUtsuCount(), 7) << "seven turns without a new depression";
    EXPECT_TRUE(g->IsPlayerCondition(PC::INJURY));
    EXPECT_EQ(g->m_nPlayerConditionRecoverNum[2], 0)
        << "a new condition starts its recovery from 0";
    EXPECT_EQ(skills->GetExistSkillPoint(ST::TYPE_LUCKY), 9);
    EXPECT_EQ(g->GetShinraido(C::AMANO_SHINNICHI), 25);
    // The total sums the lines as written, -70 + 5, and ignores the clamp, so it can differ from
    // the real change of the parameter.
    EXPECT_EQ(p.m_addParamTotal[1], -65);
}

// The sign of the number picks the colour: blue for a gain, red for a loss, none for a text with
// 0. For a plain text such as ±101 the number serves only as colour and is not printed. The third
// argument of Param names the cause, which changes the sentence to one about hunger being 0.
TEST_F(TurnDamageTest, ReportTextsAndColours) {
    Proc p;
    p.m_resultList = {Text("普通の文。"),
                      Text("手すりを取り外すことができた。", 101),
                      Text("赤い文。", -101),
                      Param(P::LIFE, -2, P::HUNGER),
                      Param(P::COGNITION, 1),
                      Param(P::BATTERY, -2),
                      Param(P::BATTERY, 2),
                      Cond(PC::COLD, -1),
                      Cond(PC::INJURY, 1),
                      Skill(ST::TYPE_TECHNOLOGY, 8),
                      Trust(C::SISTER, 12),
                      Trust(C::SISTER, -3),
                      Work(15)};
    EXPECT_EQ(p.ResultDataAnalyze(),
              "普通の文。\n"
              "<color=#0000ff>手すりを取り外すことができた。</color>\n"
              "<color=#ff0000>赤い文。</color>\n"
              "<color=#ff0000>満腹が0なので、生命が2悪化した。</color>\n"
              "<color=#0000ff>自分のことが世間に少し認知されたようだ。</color>\n"
              "<color=#ff0000>スマートフォンのバッテリー残量が2%減った。</color>\n"
              "<color=#0000ff>スマートフォンのバッテリー残量が2%増えた。</color>\n"
              "<color=#ff0000>風邪になった。</color>\n"
              "<color=#0000ff>怪我が回復した。</color>\n"
              "<color=#0000ff>技術のスキルポイントを8取得した。</color>\n"
              "<color=#0000ff>妹の信頼度が12上がった。</color>\n"
              "<color=#ff0000>妹の信頼度が3下がった。</color>\n"
              "<color=#0000ff>作業の進捗率が15上がった。</color>\n");
}

// The parent object is created and tagged before the call, so that CreateResultProc can attach its
// new object to it.
TEST_F(TurnDamageTest, CreateResultProcPlacesItsObjectUnderTheScenesTop) {
    Object* top = world.CreateObject("GameObjTop");
    top->SetTag("GameObjTop");
    Proc* p = Proc::CreateResultProc({AT::BATTERY_ZERO_NONE, C::NONE, 0});
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetObject().GetParent(), top);
    EXPECT_EQ(p->GetObject().GetName(), "ActionResultObj");
    // An ASSERT, because the next two checks index the list and must not run on a shorter one.
    // Only the first two lines are compared; losses may follow them.
    ASSERT_GE(p->m_resultList.size(), 2u);
    EXPECT_EQ(p->m_resultList[0], Text("暗闇で何もできなかった。"));
    EXPECT_EQ(p->m_resultList[1], kTurn) << "every outcome has the turn text";
}

}  // namespace
}  // namespace elrules
