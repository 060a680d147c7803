// The action's own outcome lines: shouts, rests, calls, talks with their answers and trust
// bonus, item use, escape work and aftershocks.
#include <algorithm>
#include <functional>

#include "ElRulesFixture.h"

namespace elrules {
namespace {

using SK = NovelDef::NOVEL_SELECT_KIND;
using SA = NovelDef::NOVEL_SELECT_ANSWER;
using AT = Proc::ACTION_TYPE;

// Checks the lines that an action's outcome consists of, by feeding the calculation known random
// draws and comparing the result with a written list. A test sets the player's record, queues the
// draws in the order the action takes them, and runs Proc::SetUp; OwnLines then cuts the result
// down to the action's own part. Parameter gains come back as lines and are not yet applied to the
// record, whereas item uses, work progress, bonus marks and the room's state change during SetUp
// itself. Tables of cases call Reset first so that no case sees what the one before left.
class OutcomeTest : public RulesTest {
  protected:
    // Computes an outcome with the draws of its own lines fed; the closing blocks draw from the
    // stream, so only the own lines are compared.
    std::vector<Line> Own(Proc::ACTION_DATA data, std::initializer_list<int> draws,
                          Proc::NOVEL_SELECT_DATA select = {}) {
        Draws(draws);
        Proc p;
        p.m_novelSelect = select;
        p.SetUp(data);
        EXPECT_EQ(world.GetRandom().TakeError(), std::nullopt);
        return OwnLines(p);
    }
    // Works like Own for an item, given by its unique number and by whether one unit (isSetuyaku)
    // or the whole remainder is used. The draws come as a vector from the case tables and are
    // queued one at a time, since Draws takes a braced list.
    std::vector<Line> OwnItem(int32_t uniqueId, bool isSetuyaku, const std::vector<int>& draws) {
        for (int d : draws) Draws({d});
        Proc p;
        p.SetUp({AT::ITEM_USE, C::NONE, 0}, {uniqueId, isSetuyaku});
        EXPECT_EQ(world.GetRandom().TakeError(), std::nullopt);
        lastAll = p.m_resultList;
        return OwnLines(p);
    }
    // The complete list of the last OwnItem call, for checks on lines OwnLines leaves out, such as
    // the cold's, the medicine's countdown and the turn's.
    std::vector<Line> lastAll;

    // Food 10-10 (3 uses), water 5-5 (3 uses), a mixed item 2-4 stamina with a cleanliness
    // loss of 1-2 and a cold cure at 40 (2 uses), and the medicine.
    void Items() {
        // Equal minimum and maximum make the food and water amounts fixed, but their draw is still
        // taken, so the cases feed a 10 or a 5 first.
        ItemTable([](std::vector<ConsuItemTable>& t) {
            t[10].effKind00 = P::HUNGER, t[10].effMinNum00 = 10, t[10].effMaxNum00 = 10;
            t[10].remainNum = 3, t[10].maxUseNum = 3;
            t[11].effKind00 = P::WATER, t[11].effMinNum00 = 5, t[11].effMaxNum00 = 5;
            t[11].remainNum = 3, t[11].maxUseNum = 3;
            t[12].effKind00 = P::ENERGY, t[12].effMinNum00 = 2, t[12].effMaxNum00 = 4;
            t[12].downKind00 = P::CLEAN, t[12].downMinNum00 = 1, t[12].downMaxNum00 = 2;
            t[12].cureKind00 = PC::COLD, t[12].curePer00 = 40;
            t[12].remainNum = 2, t[12].maxUseNum = 2;
            t[55].nameText = "下痢止め薬";
        });
        Values({{P::HUNGER, 20}, {P::WATER, 20}});
    }
};

TEST_F(OutcomeTest, SimpleActions) {
    // The first shout takes two draws: 2 is the stamina cost and 5 the cognition gain, which
    // becomes 6 with skill 10 learnt. The second takes one, as the presence was used up and
    // cognition is no longer drawn.
    g->SetKehai(true);
    Learn({10});
    EXPECT_LINES(Own({AT::SAKEBU, C::NONE, 0}, {2, 5}),
                 (std::vector<Line>{Text("助けを求めて、力いっぱい叫んだ。"), Param(P::ENERGY, -2),
                                    Param(P::COGNITION, 6)}));
    EXPECT_FALSE(g->IsKehai()) << "a presence is heard by one shout only";
    EXPECT_LINES(
        Own({AT::SAKEBU, C::NONE, 0}, {1}),
        (std::vector<Line>{Text("助けを求めて、力いっぱい叫んだ。"), Param(P::ENERGY, -1)}));

    g->SetBatteryDownCount(0);
    EXPECT_LINES(Own({AT::DENWA_NO_SUCCESE, C::NONE, 0}, {}),
                 (std::vector<Line>{Text("電話は繋がらなかった。")}));
    EXPECT_EQ(g->m_BatteryDownCount, 1);
    EXPECT_LINES(Own({AT::DENWA_171, C::NUM, 0}, {}),
                 (std::vector<Line>{Text("災害用伝言ダイヤルに電話をし、2人の伝言を聞いた。"),
                                    Param(P::SPIRIT, 1)}));
    EXPECT_EQ(g->m_BatteryDownCount, 2);
    EXPECT_LINES(Own({AT::KAIWA_NO_SUCCESE, C::KAKOGAWA_NOBUO, 0}, {}),
                 (std::vector<Line>{Text("加古川　信雄に話しかけたが、応答は無かった。")}));
    EXPECT_LINES(Own({AT::BATTERY_ZERO_NONE, C::NONE, 0}, {}),
                 (std::vector<Line>{Text("暗闇で何もできなかった。")}));
}

// The gain is the maximum (15 plus maxAdd) times the real draw, cut to a whole number and to the
// maximum; the room's and the condition's costs come off after that, and 1 is the floor.
TEST_F(OutcomeTest, RestScalesTheMaximumAndLosesToTheRoomAndConditions) {
    struct Case {
        const char* name;
        int32_t maxAdd;
        double r;
        R room;
        bool isCold;
        std::vector<int> draws;
        int32_t gain;
    };
    // Third case: 15 x 0.7 = 10.5 gives 10, less 2 and 1 leaves 7. Fourth: the maximum is 15 - 12
    // = 3, 3 x 0.7 = 2.1 gives 2, and less 2 and 2 would be -2, so 1 is reported.
    const std::vector<Case> cases = {
        {"0.7 of 15 is 10.5, truncated", 0, 0.7, R::NONE, false, {}, 10},
        {"1.1 of 15 is never above the maximum", 0, 1.1, R::NONE, false, {}, 15},
        {"a cabin state and a condition cost 1-2 each", 0, 0.7, R::COLD, true, {2, 1}, 7},
        {"but the gain is at least 1", -12, 0.7, R::DUST, true, {2, 2}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        g->SetPlayerAddMaxParam(P::ENERGY, c.maxAdd);
        // Starting from 0 leaves the whole maximum free, so the case sees only the limits it is
        // about.
        Values({{P::ENERGY, 0}});
        g->SetRoomCondition(c.room);
        if (c.isCold) g->SetPlayerCondition(PC::COLD);
        RealDraw(c.r);
        for (int d : c.draws) Draws({d});
        Proc p;
        p.SetUp({AT::REST, C::NONE, 0});
        EXPECT_LINES(OwnLines(p),
                     (std::vector<Line>{Text("何もせずに休憩した。"), Param(P::ENERGY, c.gain)}));
        EXPECT_EQ(world.GetRandom().TakeError(), std::nullopt);
    }
}

// A gain with no room left is dropped, not written as a line of 0. The search covers the whole
// result, so no other block may bring a stamina line either.
TEST_F(OutcomeTest, RestAtFullStaminaHasNoStaminaLineAtAll) {
    Values({{P::ENERGY, 15}});
    Proc p;
    p.SetUp({AT::REST, C::NONE, 0});
    EXPECT_FALSE(p.IsExistDataToKind(P::ENERGY)) << Describe(p.m_resultList);
}

// Draws for a talk run in the order trust, three skills, SPIRIT; the fixed COGNITION 1 of a phone
// talk takes none. SPIRIT stays at 10 from talk to talk because the lines are not applied here,
// which is why a draw of 6 is cut to 5 but the earlier 5 and 4 pass whole.
TEST_F(OutcomeTest, PhoneAndInPersonTalks) {
    g->SetBatteryDownCount(0);
    EXPECT_LINES(
        Own({AT::DENWA_SUCCESE, C::SISTER, 0}, {10, 27, 8, 9, 5}),
        (std::vector<Line>{
            Text("妹と電話で会話した。"), Trust(C::SISTER, 10), Skill(ST::TYPE_MEDICAL, 27),
            Skill(ST::TYPE_FIRST_AID, 8), Skill(ST::TYPE_WILLPOWER, 9), Param(P::COGNITION, 1),
            Text("外の人間と会話ができたことで、とても心が落ち着いた。"), Param(P::SPIRIT, 5)}));
    EXPECT_EQ(g->m_BatteryDownCount, 1) << "a phone talk drains the battery";

    // The action type is the same as for a call; the person decides that this is a talk at the
    // door, with the milder text, no cognition and no drain.
    EXPECT_LINES(
        Own({AT::DENWA_SUCCESE, C::SHIKANO_YUKO, 0}, {7, 26, 8, 7, 4}),
        (std::vector<Line>{
            Text("鹿野　結子と会話した。"), Trust(C::SHIKANO_YUKO, 7),
            Skill(ST::TYPE_WILLPOWER, 26), Skill(ST::TYPE_LUCKY, 8), Skill(ST::TYPE_MEDICAL, 7),
            Text("人と会話ができたことで、少し心が落ち着いた。"), Param(P::SPIRIT, 4)}));
    EXPECT_EQ(g->m_BatteryDownCount, 1) << "a talk at the door does not";

    EXPECT_LINES(
        Own({AT::DENWA_SUCCESE, C::AMANO_SHINNICHI, 0}, {5, 30, 10, 7, 6}),
        (std::vector<Line>{Text("天野　新一と電話で会話した。"), Trust(C::AMANO_SHINNICHI, 5),
                           Skill(ST::TYPE_LUCKY, 30), Skill(ST::TYPE_TECHNOLOGY, 10),
                           Skill(ST::TYPE_WILLPOWER, 7), Param(P::COGNITION, 1),
                           Text("外の人間と会話ができたことで、とても心が落ち着いた。"),
                           Param(P::SPIRIT, 5)}))
        << "SPIRIT 10 + 6 is cut to the maximum 15";

    scenario->m_isUtsuScenario = true;
    // The first draw, 10, stands in the trust's place: it is still taken although no trust line
    // comes of it, and the skills are not drawn at all. The 6 is SPIRIT, again cut to 5.
    EXPECT_LINES(
        Own({AT::DENWA_SUCCESE, C::BANDO_TUYOSHI, 0}, {10, 6}),
        (std::vector<Line>{Text("坂東　毅と電話で会話した。"),
                           Text("<color=#ff0000>鬱状態のため、正常な会話ができなかった。</color>"),
                           Param(P::COGNITION, 1),
                           Text("外の人間と会話ができたことで、とても心が落ち着いた。"),
                           Param(P::SPIRIT, 5)}));
    EXPECT_FALSE(scenario->m_isUtsuScenario) << "the depressed variant is read once";
    EXPECT_EQ(g->m_BatteryDownCount, 3)
        << "the sister, Amano, and a depressed talk with Bandou all drain it";

    // Each of the two story marks adds one blue line after the ordinary ones, so the last two
    // lines are compared; the size check guards the step back from the end.
    scenario->SetTaihuuSisterCall(true);
    scenario->SetKajiBandouCall(true);
    const std::vector<Line> own = Own({AT::DENWA_SUCCESE, C::SISTER, 0}, {10, 27, 8, 9, 5});
    ASSERT_GE(own.size(), 2u);
    EXPECT_LINES(
        (std::vector<Line>(own.end() - 2, own.end())),
        (std::vector<Line>{
            Text("<color=#0000ff>"
                 "レジ袋を靴にかぶせたことで、浸水による減少値が軽減されるようになった。</color>"),
            Text("<color=#0000ff>"
                 "ハンカチをマスク代わりにしたことで、火事の煙による減少値が軽減されるようになった"
                 "。</color>")}));
}

TEST_F(OutcomeTest, FavoursDoubleTrustOrWithholdItAndTheBonusAtOneHundred) {
    struct Case {
        const char* name;
        C chara;
        int32_t trust;
        bool bonusGot;
        std::vector<int32_t> learnt;
        Proc::NOVEL_SELECT_DATA select;
        std::vector<int> draws;
        std::vector<Line> own;  // after the talk text
    };
    const std::string kKakogawaSpirit = "人と会話ができたことで、少し心が落ち着いた。";
    const std::string kPhoneSpirit = "外の人間と会話ができたことで、とても心が落ち着いた。";
    // Trust is added in full for the bonus test but its line is cut at 100: 95 + 12 = 107 shows 5
    // and earns the bonus, 80 + 19 = 99 does not. A granted favour doubles the draw, so 80 + 2 x
    // 10 = 100 does. A refusal still takes the trust draw but gives nothing, so 95 stays below the
    // bonus. The bonus takes one more draw and triples it, 30 to 90 and 26 to 78; a case whose
    // bonus was already given feeds no such draw.
    const std::vector<Case> cases = {
        {"95 + 12 with skill 15: cut to 5, bonus judged on 107",
         C::BANDO_TUYOSHI,
         95,
         false,
         {15},
         {},
         {12, 25, 7, 7, 5, 30},
         {Trust(C::BANDO_TUYOSHI, 5), Skill(ST::TYPE_FIRST_AID, 25), Skill(ST::TYPE_MEDICAL, 7),
          Skill(ST::TYPE_TECHNOLOGY, 7), Param(P::COGNITION, 1), Text(kPhoneSpirit),
          Param(P::SPIRIT, 5), Text("坂東　毅の信頼度が100%になった。"),
          Skill(ST::TYPE_FIRST_AID, 90)}},
        {"the bonus comes once",
         C::BANDO_TUYOSHI,
         95,
         true,
         {},
         {},
         {12, 25, 7, 7, 5},
         {Trust(C::BANDO_TUYOSHI, 5), Skill(ST::TYPE_FIRST_AID, 25), Skill(ST::TYPE_MEDICAL, 7),
          Skill(ST::TYPE_TECHNOLOGY, 7), Param(P::COGNITION, 1), Text(kPhoneSpirit),
          Param(P::SPIRIT, 5)}},
        {"99 is no bonus",
         C::BANDO_TUYOSHI,
         80,
         false,
         {},
         {},
         {19, 25, 7, 7, 5},
         {Trust(C::BANDO_TUYOSHI, 19), Skill(ST::TYPE_FIRST_AID, 25), Skill(ST::TYPE_MEDICAL, 7),
          Skill(ST::TYPE_TECHNOLOGY, 7), Param(P::COGNITION, 1), Text(kPhoneSpirit),
          Param(P::SPIRIT, 5)}},
        {"a refused phone loan: no trust, no bonus",
         C::KAKOGAWA_NOBUO,
         95,
         false,
         {},
         {SK::KAKOGAWA_KEITAI_KASU, SA::SELECT_02},
         {10, 25, 7, 7, 3},
         {Skill(ST::TYPE_TECHNOLOGY, 25), Skill(ST::TYPE_FIRST_AID, 7), Skill(ST::TYPE_LUCKY, 7),
          Text(kKakogawaSpirit), Param(P::SPIRIT, 3)}},
        {"a granted phone loan doubles the trust",
         C::KAKOGAWA_NOBUO,
         20,
         false,
         {},
         {SK::KAKOGAWA_KEITAI_KASU, SA::SELECT_01},
         {10, 25, 7, 7, 3},
         {Trust(C::KAKOGAWA_NOBUO, 20), Skill(ST::TYPE_TECHNOLOGY, 25),
          Skill(ST::TYPE_FIRST_AID, 7), Skill(ST::TYPE_LUCKY, 7), Text(kKakogawaSpirit),
          Param(P::SPIRIT, 3), Text("加古川　信雄にスマートフォンを貸した。"),
          Param(P::BATTERY, -1)}},
        {"a doubled gain reaches the bonus",
         C::SHIKANO_YUKO,
         80,
         false,
         {},
         {SK::SHIKANO_NOMIMONO, SA::SELECT_01},
         {10, 25, 7, 7, 3, 26},
         {Trust(C::SHIKANO_YUKO, 20), Skill(ST::TYPE_WILLPOWER, 25), Skill(ST::TYPE_LUCKY, 7),
          Skill(ST::TYPE_MEDICAL, 7), Text(kKakogawaSpirit), Param(P::SPIRIT, 3),
          Text("鹿野　結子に飲み物を渡した。"), Param(P::WATER, -2),
          Text("鹿野　結子の信頼度が100%になった。"), Skill(ST::TYPE_WILLPOWER, 78)}},
        {"a refused drink",
         C::SHIKANO_YUKO,
         80,
         false,
         {},
         {SK::SHIKANO_NOMIMONO, SA::SELECT_02},
         {10, 25, 7, 7, 3},
         {Skill(ST::TYPE_WILLPOWER, 25), Skill(ST::TYPE_LUCKY, 7), Skill(ST::TYPE_MEDICAL, 7),
          Text(kKakogawaSpirit), Param(P::SPIRIT, 3)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        g->SetShinraido(c.chara, c.trust);
        g->SetCharaShinraidoBonusGot(c.chara, c.bonusGot);
        for (int32_t id : c.learnt) Learn({id});
        for (int d : c.draws) Draws({d});
        Proc p;
        p.m_novelSelect = c.select;
        p.SetUp({AT::DENWA_SUCCESE, c.chara, 0});
        std::vector<Line> own = OwnLines(p);
        ASSERT_FALSE(own.empty());
        own.erase(own.begin());
        EXPECT_LINES(own, c.own);
        EXPECT_EQ(world.GetRandom().TakeError(), std::nullopt);
        // A case is taken to earn the bonus when its own expected lines announce 100%, so the mark
        // and the text cannot drift apart in the table.
        const bool isBonus = std::any_of(c.own.begin(), c.own.end(), [](const Line& l) {
            return l.text.find("100%") != std::string::npos;
        });
        EXPECT_EQ(g->IsCharaShinraidoBonusGot(c.chara), c.bonusGot || isBonus)
            << "the bonus is marked at once";
    }
}

TEST_F(OutcomeTest, AnswersToTheScenesQuestions) {
    struct Case {
        SK kind;
        SA answer;
        std::vector<int> draws;
        std::vector<Line> tail;
    };
    const Line answered = Text("質問に回答した。");
    // Answers with a draw take it after the five of the talk itself. The battery answer (2) and
    // the lent phone (-1) are fixed amounts and take none. A refused loan adds no line at all, and
    // SELECT_NONE on KAKOGAWA_TAITYOU_03 still counts as answered.
    const std::vector<Case> cases = {
        {SK::SISTER_TAITYOU_00, SA::SELECT_01, {3}, {answered, Param(P::HUNGER, 3)}},
        {SK::SISTER_TAITYOU_00, SA::SELECT_02, {4}, {answered, Param(P::WATER, 4)}},
        {SK::BANDOU_TAITYOU_00, SA::SELECT_01, {5}, {answered, Param(P::ENERGY, 5)}},
        {SK::BANDOU_TAITYOU_00, SA::SELECT_02, {29}, {answered, Skill(ST::TYPE_FIRST_AID, 29)}},
        {SK::SISTER_TAITYOU_01, SA::SELECT_02, {5}, {answered, Param(P::SPIRIT, 1)}},
        {SK::SISTER_TAITYOU_02, SA::SELECT_03, {28}, {answered, Skill(ST::TYPE_MEDICAL, 28)}},
        {SK::AMANO_LUCKY_UP,
         SA::SELECT_01,
         {26},
         {Text("天野　新一が運を分けてくれたようだ。"), Skill(ST::TYPE_LUCKY, 26)}},
        {SK::AMANO_LUCKY_UP,
         SA::SELECT_02,
         {25},
         {Text("天野　新一が運を分けてくれたようだ。"), Skill(ST::TYPE_LUCKY, 25)}},
        {SK::KAKOGAWA_TAITYOU_02, SA::SELECT_01, {}, {answered, Param(P::BATTERY, 2)}},
        {SK::KAKOGAWA_TAITYOU_03,
         SA::SELECT_NONE,
         {28},
         {answered, Skill(ST::TYPE_TECHNOLOGY, 28)}},
        {SK::AMANO_TAITYOU_02, SA::SELECT_02, {4}, {answered, Param(P::CLEAN, 1)}},
        {SK::SHIKANO_KEITAI_KASU,
         SA::SELECT_01,
         {},
         {Text("鹿野　結子にスマートフォンを貸した。"), Param(P::BATTERY, -1)}},
        {SK::SHIKANO_KEITAI_KASU, SA::SELECT_02, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumToName(c.kind)) + " " + std::string(EnumToName(c.answer)));
        Reset();
        Draws({10, 25, 7, 7, 5});
        for (int d : c.draws) Draws({d});
        Proc p;
        p.m_novelSelect = {c.kind, c.answer};
        // The sister is called in each case, even for questions named after others: what an answer
        // gives depends on the question's kind and not on the person in the call.
        p.SetUp({AT::DENWA_SUCCESE, C::SISTER, 0});
        std::vector<Line> own = OwnLines(p);
        // The answer's lines follow the standard ones, which end with the calming text and its
        // gain.
        const auto calm = std::find(own.begin(), own.end(),
                                    Text("外の人間と会話ができたことで、とても心が落ち着いた。"));
        // calm + 2 steps over the text and its SPIRIT line. With a refusal that is already the
        // end, hence LE, and the tail is empty.
        ASSERT_LE(calm + 2, own.end());
        EXPECT_LINES((std::vector<Line>(calm + 2, own.end())), c.tail);
        EXPECT_EQ(world.GetRandom().TakeError(), std::nullopt);
    }
}

TEST_F(OutcomeTest, ItemUseThriftyAndLavish) {
    Items();
    struct Case {
        const char* name;
        int32_t itemId;
        bool isSetuyaku;
        int32_t usesLeftBefore;
        bool hasCold;
        std::vector<int> draws;
        std::vector<Line> own;
        int32_t usesLeftAfter;  // 0: the entry is gone
    };
    // Thrifty use spends one unit at the drawn amount. Lavish use spends all that remain,
    // multiplies the amount by units x 0.7, cuts toward zero and adds SPIRIT 1: 3 x 2 x 0.7 = 4.2
    // gives 4, and -2 x 2 x 0.7 = -2.8 gives -2. With one unit left the factor is skipped, or 10
    // would fall to 7. The cure is drawn last and succeeds at 40 or less; the final case shows it
    // is drawn even without a cold.
    const std::vector<Case> cases = {
        {"thrifty: one unit of 10-10 gives exactly 10",
         10,
         true,
         3,
         false,
         {10},
         {Text("品10を節約して使用した。"), Param(P::HUNGER, 10)},
         2},
        {"lavish: 10 x 3 x 0.7 = 21 and the mind",
         10,
         false,
         3,
         false,
         {10},
         {Text("品10を贅沢に使用した。"), Param(P::HUNGER, 21), Param(P::SPIRIT, 1)},
         0},
        {"lavish: 5 x 3 x 0.7 = 10.5 truncated",
         11,
         false,
         3,
         false,
         {5},
         {Text("品11を贅沢に使用した。"), Param(P::WATER, 10), Param(P::SPIRIT, 1)},
         0},
        {"lavish with one unit left: no multiplier, still the mind",
         10,
         false,
         1,
         false,
         {10},
         {Text("品10を贅沢に使用した。"), Param(P::HUNGER, 10), Param(P::SPIRIT, 1)},
         0},
        {"effect, down slot and a cure of a cold the player has",
         12,
         true,
         2,
         true,
         {3, -2, 40},
         {Text("品12を節約して使用した。"), Param(P::ENERGY, 3), Param(P::CLEAN, -2),
          Cond(PC::COLD, 1)},
         1},
        {"the cure check fails",
         12,
         true,
         2,
         true,
         {3, -1, 41},
         {Text("品12を節約して使用した。"), Param(P::ENERGY, 3), Param(P::CLEAN, -1)},
         1},
        {"lavish down slot: -2 x 2 x 0.7 truncates toward zero",
         12,
         false,
         2,
         false,
         {3, -2, 100},
         {Text("品12を贅沢に使用した。"), Param(P::ENERGY, 4), Param(P::CLEAN, -2),
          Param(P::SPIRIT, 1)},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        Items();
        if (c.hasCold) g->SetPlayerCondition(PC::COLD);
        const int32_t uid = Buy(c.itemId);
        // The call takes a difference, not a new total: from 3 uses to 1 it is given 1 - 3 = -2.
        items->AddItemNowParamRemainNum(
            uid, c.usesLeftBefore - items->FindItemNowParamData(uid)->remainNum);
        EXPECT_LINES(OwnItem(uid, c.isSetuyaku, c.draws), c.own);
        const auto* left = items->FindItemNowParamData(uid);
        EXPECT_EQ(left != nullptr ? left->remainNum : 0, c.usesLeftAfter);
        if (c.itemId == 12) {
            // A cure (even of a cold the player lacks) spares that condition's turn damage.
            const bool cured = c.draws.back() <= 40;
            EXPECT_EQ(std::count(lastAll.begin(), lastAll.end(), Text("風邪をひいている。")),
                      cured || !c.hasCold ? 0 : 1);
        }
    }
}

TEST_F(OutcomeTest, AStaleItemNumberUsesNothing) {
    Items();
    const int32_t uid = Buy(10);
    EXPECT_TRUE(OwnItem(uid + 7, true, {}).empty())
        << "no other entry may stand in for the chosen one";
    EXPECT_EQ(items->FindItemNowParamData(uid)->remainNum, 3);
    ASSERT_FALSE(lastAll.empty());
    EXPECT_EQ(lastAll.front(), Text("ターンが進んだ。")) << "the turn still passes";
}

TEST_F(OutcomeTest, RottenFoodAndTheMedicineCountdown) {
    Items();
    Flags({F::CALL_SYOKAI_119_SUCCESE});
    // Buys a fresh item per call and marks it rotten. It relies on Buy adding the new entry at the
    // end of the list, since the mark goes to back().
    auto rotten = [&] {
        const int32_t uid = Buy(10);
        items->m_itemNowParamData.back().isLot = true;
        return uid;
    };
    const Line use = Text("品10を節約して使用した。");
    const Line rot = Text("品10は腐っていた。");
    // After the food's own 10 comes the check, which passes at 90 or less, and then the losses for
    // LIFE, HUNGER, WATER and SPIRIT in that order. A failed check takes no further draws, so the
    // 91 below ends the list.
    EXPECT_LINES(
        OwnItem(rotten(), true, {10, 90, 1, 3, 2, 1}),
        (std::vector<Line>{use, Param(P::HUNGER, 10), rot, Param(P::LIFE, -1), Param(P::HUNGER, -3),
                           Param(P::WATER, -2), Param(P::SPIRIT, -1)}));
    EXPECT_LINES(OwnItem(rotten(), true, {10, 91}),
                 (std::vector<Line>{use, Param(P::HUNGER, 10), rot}))
        << "the check at 90 failed";
    Learn({16});
    EXPECT_LINES(OwnItem(rotten(), true, {10, 71}),
                 (std::vector<Line>{use, Param(P::HUNGER, 10), rot}))
        << "skill 16 lowers the check to 70";

    // The medicine: the turn it is taken says nothing of the countdown; the next five turns
    // count 4, 3, 2, 1, then it wears off, and rotten food is harmless in all five.
    const int32_t medicine = Buy(55);
    EXPECT_LINES(
        OwnItem(medicine, true, {}),
        (std::vector<Line>{Text(
            "下痢止め薬を使用したことで、これから5ターンは腐ったものを飲食しても平気になった。")}));
    EXPECT_EQ(g->GetGeridomeRemain(), 5);
    EXPECT_EQ(std::count_if(lastAll.begin(), lastAll.end(),
                            [](const Line& l) { return l.text.starts_with("下痢止め薬の効果"); }),
              0)
        << "no countdown on the turn it is taken";
    // The fifth text belongs to a turn that is still protected: the count reaches 0 during it, yet
    // the rotten food does no harm until the next one.
    const std::vector<std::string> counts{
        "下痢止め薬の効果は残り4ターンだ。", "下痢止め薬の効果は残り3ターンだ。",
        "下痢止め薬の効果は残り2ターンだ。", "下痢止め薬の効果は残り1ターンだ。",
        "下痢止め薬の効果が切れた。"};
    for (const std::string& count : counts) {
        SCOPED_TRACE(count);
        // Only the food's draw is fed: under the medicine neither the check nor the losses are
        // drawn.
        EXPECT_LINES(OwnItem(rotten(), true, {10}),
                     (std::vector<Line>{use, Param(P::HUNGER, 10), rot,
                                        Text("下痢止め薬の効果で腐っていても平気だった。")}));
        EXPECT_EQ(lastAll.back(), Text(count));
    }
    EXPECT_EQ(g->GetGeridomeRemain(), 0);
    // The check drawn as 0 passes. LIFE and SPIRIT are drawn as 0 and get no line, so the two
    // losses of 1 are all that shows.
    EXPECT_LINES(OwnItem(rotten(), true, {10, 0, 0, 1, 1, 0}),
                 (std::vector<Line>{use, Param(P::HUNGER, 10), rot, Param(P::HUNGER, -1),
                                    Param(P::WATER, -1)}))
        << "unprotected again";
}

TEST_F(OutcomeTest, EscapeWork) {
    struct Case {
        const char* name;
        int32_t num;
        int32_t sintyoku;
        std::vector<int32_t> learnt;
        bool isInjured;
        std::vector<int> draws;
        std::vector<Line> own;
        int32_t sintyokuAfter;
        // The flag the case should set; NUM matches none of the three checked below, so it means
        // none is set.
        F flag;
    };
    // num picks the job: 0 the hand rail, 1 the door, 2 the ceiling panel. A success draws the
    // check, the progress, the skill and the stamina cost; a failure draws the check and the cost,
    // with skill 24's own check between them. The Work line shows the full gain while the stored
    // progress stops at 100: 90 + 12 = 102 is kept as 100, and 85 + 10 + 10 = 105 likewise. A
    // failure leaves the progress at 30 and teaches nothing.
    const std::vector<Case> cases = {
        {"the hand rail comes off",
         0,
         90,
         {},
         false,
         {60, 12, 8, 3},
         {Text("手すりを取り外す作業を進めた。"), Work(12), Skill(ST::TYPE_TECHNOLOGY, 8),
          Text("手すりを取り外すことができた。", 101), Param(P::ENERGY, -3)},
         100,
         F::GET_TESURI},
        {"the door moves but holds",
         1,
         50,
         {},
         false,
         {0, 10, 7, 2},
         {Text("ドアをこじ開ける作業を進めた。"), Work(10), Skill(ST::TYPE_TECHNOLOGY, 7),
          Param(P::ENERGY, -2)},
         60,
         F::NUM},
        {"the door opens a little",
         1,
         99,
         {},
         false,
         {0, 10, 7, 2},
         {Text("ドアをこじ開ける作業を進めた。"), Work(10), Skill(ST::TYPE_TECHNOLOGY, 7),
          Text("少しだけドアをこじ開けることができた。", 101), Param(P::ENERGY, -2)},
         100,
         F::SUCCESE_DOOR_KOJIAKE},
        {"skill 25 adds 10; progress is capped at 100",
         2,
         85,
         {25},
         false,
         {10, 10, 9, 2},
         {Text("天井板を撤去する作業を進めた。"), Work(20), Skill(ST::TYPE_TECHNOLOGY, 9),
          Text("天井板を撤去することができた。", 101), Param(P::ENERGY, -2)},
         100,
         F::SUCCESE_TENJOU_SAGYOU},
        {"a failure injures",
         0,
         30,
         {},
         false,
         {61, 3},
         {Text("手すりを取り外す作業に失敗した。"), Cond(PC::INJURY, -1), Param(P::ENERGY, -3)},
         30,
         F::NUM},
        {"skill 24 spares the injury on a check at 10",
         0,
         30,
         {24},
         false,
         {61, 10, 2},
         {Text("手すりを取り外す作業に失敗した。"), Param(P::ENERGY, -2)},
         30,
         F::NUM},
        {"skill 24 whose check fails",
         0,
         30,
         {24},
         false,
         {61, 11, 2},
         {Text("手すりを取り外す作業に失敗した。"), Cond(PC::INJURY, -1), Param(P::ENERGY, -2)},
         30,
         F::NUM},
        {"no second injury",
         2,
         30,
         {},
         true,
         {61, 2},
         {Text("天井板を撤去する作業に失敗した。"), Param(P::ENERGY, -2)},
         30,
         F::NUM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        // All three jobs get a rate of 60, which makes a draw of 60 the last success and 61 the
        // first failure.
        for (K k : {K::ACTION_TOTTE, K::ACTION_DOOR, K::ACTION_GAREKI}) g->SetActionKakuritu(k, 60);
        g->SetSagyouSintyoku(c.sintyoku);
        for (int32_t id : c.learnt) Learn({id});
        if (c.isInjured) g->SetPlayerCondition(PC::INJURY);
        for (int d : c.draws) Draws({d});
        EXPECT_LINES(Own({AT::SAGYOU, C::NONE, c.num}, {}), c.own);
        EXPECT_EQ(g->GetSagyouSintyoku(), c.sintyokuAfter) << "progress is added at once";
        for (F f : {F::GET_TESURI, F::SUCCESE_DOOR_KOJIAKE, F::SUCCESE_TENJOU_SAGYOU}) {
            EXPECT_EQ(g->IsEventFlag(f), f == c.flag) << EnumToName(f);
        }
        EXPECT_EQ(items->IsExistFixedItem(4), c.flag == F::GET_TESURI)
            << "the hand rail joins the special items";
    }
}

TEST_F(OutcomeTest, AnAftershockRaisesDustAndMayInjureTheTired) {
    struct Case {
        const char* name;
        int32_t energy;
        std::vector<int32_t> learnt;
        std::vector<int> draws;
        bool isInjury;
    };
    // The maximum is 15, so a third is 5: at 4 the injury is checked, at exactly 5 no draw is
    // taken. The check passes at 70 or less, or at 50 or less with skill 24, which is why 51
    // spares the player.
    const std::vector<Case> cases = {
        {"below a third of the stamina, a check at 70", 4, {}, {70}, true},
        {"the check fails", 4, {}, {71}, false},
        {"a third exactly is not below it", 5, {}, {}, false},
        {"skill 24 lowers the check to 50", 4, {24}, {51}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        Values({{P::ENERGY, c.energy}});
        for (int32_t id : c.learnt) Learn({id});
        for (int d : c.draws) Draws({d});
        Proc p;
        p.SetUp({AT::QWAKE, C::NONE, 0});
        std::vector<Line> expected{Text("余震が発生した。"),
                                   Text("<color=#ff0000>室内環境が粉塵状態になった。</color>")};
        if (c.isInjury) expected.push_back(Cond(PC::INJURY, -1));
        EXPECT_LINES(OwnLines(p), expected);
        EXPECT_EQ(g->GetRoomCondition(), R::DUST) << "at once, before the lines are applied";
        EXPECT_EQ(world.GetRandom().TakeError(), std::nullopt);
        // The cabin's damage of this very turn is already the dust's.
        EXPECT_EQ(std::count(p.m_resultList.begin(), p.m_resultList.end(),
                             Text("余震が発生したため、粉塵が飛散している。")),
                  1);
    }
}

}  // namespace
}  // namespace elrules
