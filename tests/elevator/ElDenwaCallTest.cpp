// Whether a dialled call or a talk gets through and which scene it plays: every branch, each
// rule overwriting the result of the earlier ones.
#include <functional>

#include "ElRulesFixture.h"
#include "elevator/ElActionData.h"
#include "elevator/ElRulesDebugCalls.h"
#include "platform/debug/DebugCalls.h"

namespace elrules {
namespace {

using SETTING = ScenarioData::SCENARIO_SETTING;
using Result = ElActionManager::DENWA_RESULT_DATA;

// The label of a phone call that plays nothing. It is a real string and not an empty one, because
// an empty label has its own meaning in the table below.
const std::string kNone = "ノベルは無し";
// Somebody spoken to directly who does not answer still gets a scene, while an unanswered phone
// call gives kNone.
const std::string kNoAnswer = "話しかけたが、応答しない:43";
// The names are handed over as the dialled text, so they must keep their exact spelling, including
// the full-width space.
const std::string kBandou = "坂東　毅";
const std::string kShikano = "鹿野　結子";
const std::string kAmano = "天野　新一";
const std::string kKakogawa = "加古川　信雄";

// One call: the text dialled, the state before it, the draws for the chance checks, and the result
// expected. The draw for the scene label is not listed in `draws`, because Run() adds it where it
// is needed.
struct CallCase {
    const char* name;
    std::string text;
    std::function<void(GameData&, ScenarioData&)> setup;
    std::vector<int> draws;
    bool isSuccese;
    // The expected scene; empty means the next conversation the scenario record would give.
    std::string lavel;
    // Read only when the label is empty; it names the character whose next conversation is
    // expected.
    C scenarioChara = C::NONE;
    // F::NUM stands for "no flag to check", so a row that leaves it out makes no statement about
    // flags.
    F setsFlag = F::NUM;
};

class DenwaCallTest : public RulesTest {
  protected:
    // One object serves all the rows of a test and is not rebuilt between them; Run() resets the
    // game state around it.
    ElActionData data;

    void Run(const std::vector<CallCase>& cases) {
        for (const CallCase& c : cases) {
            SCOPED_TRACE(c.name);
            Reset();
            // Each of these five gets a chance of 50 before the row's setup runs, which is why a
            // draw of 50 gets through in the tables and 51 does not.
            for (K k : {K::DENWA_IMOUTO, K::DENWA_BANDOU, K::DENWA_AMANO, K::KAIWA_SHIKANO,
                        K::KAIWA_KAKOGAWA}) {
                g->SetActionKakuritu(k, 50);
            }
            c.setup(*g, *scenario);
            std::string expected = c.lavel;
            // Outside the typhoon and the fire the record picks the main or the sub series by a
            // draw: 0, the main one.
            const bool isLabelDraw =
                expected.empty() && scenario->m_ScenarioSetting == SETTING::NONE;
            // isLabelDraw has to be settled before this block, which fills `expected` and would
            // make the label look given.
            if (expected.empty()) {
                // The same record in a second object gives the label the call must have taken.
                ScenarioData reference;
                // The setting is the only part of the record that the setups change, so it is all
                // that is copied. A setup that alters more of the scenario would have to be
                // mirrored here too.
                reference.m_ScenarioSetting = scenario->m_ScenarioSetting;
                Draws({0});
                expected = reference.GetScenarioLabel(c.scenarioChara);
                // In the typhoon the reference takes no draw, so the 0 fed for it is still
                // waiting. Left there, it would be taken as the first draw of the call under test.
                world.GetRandom().ClearFed();
            }
            // The order counts: the call decides first whether it gets through and only then picks
            // a label, so the row's own draws go in before the 0 for the label.
            for (int d : c.draws) Draws({d});
            if (isLabelDraw) Draws({0});
            const Result r = data.CheckDenwaCall(c.text);
            EXPECT_EQ(r.isSuccese, c.isSuccese);
            EXPECT_EQ(r.novelLavel, expected);
            if (c.setsFlag != F::NUM) {
                EXPECT_TRUE(g->IsEventFlag(c.setsFlag)) << EnumToName(c.setsFlag);
            }
            // This also pins down which checks run at all: a value that stays unused shows that
            // the call left its expected path early.
            ExpectDrawsUsed();
        }
    }
};

// Sets the given flags and then runs `more`, if there is one, for state that is not a flag. The
// flags are copied into a vector because the returned lambda is run later, from Run().
auto With(std::initializer_list<F> flags,
          std::function<void(GameData&, ScenarioData&)> more = nullptr) {
    std::vector<F> v(flags);
    return [v, more](GameData& g, ScenarioData& s) {
        for (F f : v) g.SetEventFlag(f, true);
        if (more) more(g, s);
    };
}
// Has the signature of a setup, so rows name it directly without calling it. It sets no flags,
// which makes these rows show that the typhoon wins over the first-call and second-talk scenes.
void Typhoon(GameData&, ScenarioData& s) {
    s.SetScenarioSetting(SETTING::TAIHUU);
}

// 119 goes through stages held in flags. The first call plays its scene yet counts as a failure;
// later ones fail without a draw until DENPA_IN_SYOKAI_119_AFTER is set. From then on the progress
// decides: at 50 the call fails and takes one draw, at 100 it gets through. 171 depends on
// CALL_SYOKAI_119_SUCCESE_AFTER and plays once, because CALL_SUCCESE_171 bars the second time.
TEST_F(DenwaCallTest, OneOneNineAndOneSevenOne) {
    Run({
        {"the first call ever",
         "119",
         With({}),
         {},
         false,
         "初回の119番へ電話:24",
         C::NONE,
         F::SYOKAI_DENWA_CALL},
        {"no signal progress yet", "119", With({F::SYOKAI_DENWA_CALL}), {}, false, kNone},
        {"progress below 100: it grows, the call fails",
         "119",
         With({F::SYOKAI_DENWA_CALL, F::DENPA_IN_SYOKAI_119_AFTER},
              [](GameData& g, ScenarioData&) { g.m_n119SuccesePer = 50; }),
         {10},
         false,
         kNone},
        {"the first success",
         "119",
         With({F::SYOKAI_DENWA_CALL, F::DENPA_IN_SYOKAI_119_AFTER},
              [](GameData& g, ScenarioData&) { g.m_n119SuccesePer = 100; }),
         {},
         true,
         "電話して119に初めて繋がった:31",
         C::NONE,
         F::CALL_SYOKAI_119_SUCCESE},
        {"after it, 119 alone plays nothing",
         "119",
         With({F::SYOKAI_DENWA_CALL, F::DENPA_IN_SYOKAI_119_AFTER, F::CALL_SYOKAI_119_SUCCESE},
              [](GameData& g, ScenarioData&) { g.m_n119SuccesePer = 100; }),
         {},
         false,
         kNone},
        {"171 before 119 got through", "171", With({}), {}, false, kNone},
        {"171 once 119 got through",
         "171",
         With({F::CALL_SYOKAI_119_SUCCESE_AFTER}),
         {},
         true,
         "災害用伝言ダイヤル:33",
         C::NONE,
         F::CALL_SUCCESE_171},
        {"171 a second time",
         "171",
         With({F::CALL_SYOKAI_119_SUCCESE_AFTER, F::CALL_SUCCESE_171}),
         {},
         false,
         kNone},
        {"any other number", "110", With({F::CALL_SYOKAI_119_SUCCESE_AFTER}), {}, false, kNone},
    });
    // The progress that failed call added: 10 + 5 x (day 3 + 5 x NOON + turn 4).
    Reset();
    Flags({F::SYOKAI_DENWA_CALL, F::DENPA_IN_SYOKAI_119_AFTER});
    g->m_n119SuccesePer = 50;
    // This value goes straight into the progress, unlike the draws in the other tables that are
    // held against a chance.
    Draws({10});
    data.CheckDenwaCall("119");
    // With the day, time and turn that Reset() gives, this is 50 + 10 + 60 = 120. The sum is not
    // cut at 100.
    EXPECT_EQ(g->m_n119SuccesePer, 50 + 10 + 5 * (3 + 5 * 1 + 4));
}

TEST_F(DenwaCallTest, Bandou) {
    // The state in which 119 has already got through, so that dialling it plays nothing of its own
    // and a scene in these rows can come only from Bandou.
    const std::vector<F> reached{F::SYOKAI_DENWA_CALL, F::DENPA_IN_SYOKAI_119_AFTER,
                                 F::CALL_SYOKAI_119_SUCCESE};
    // Adds a row's flags to that state, enables the call to Bandou and optionally sets the
    // typhoon. The first row builds its state by hand because it needs everything except
    // SetActionEnable().
    auto bandou = [reached](std::initializer_list<F> more, bool isTyphoon = false) {
        std::vector<F> v(reached);
        v.insert(v.end(), more);
        return [v, isTyphoon](GameData& g, ScenarioData& s) {
            for (F f : v) g.SetEventFlag(f, true);
            g.m_n119SuccesePer = 100;
            g.SetActionEnable(K::DENWA_BANDOU, true);
            if (isTyphoon) s.SetScenarioSetting(SETTING::TAIHUU);
        };
    };
    // Dialling 119 reaches Bandou just as his name does. The story scenes come before his ordinary
    // conversation, but Shikano's death and Kakogawa's leaving take theirs away. The typhoon row
    // must stay last: the check after the table reads the state that the last row left behind.
    Run({
        {"not yet reachable",
         "119",
         [reached](GameData& g, ScenarioData&) {
             for (F f : reached) g.SetEventFlag(f, true);
             g.m_n119SuccesePer = 100;
         },
         {},
         false,
         kNone},
        {"his chance fails: the failure of 119 stands", "119", bandou({}), {51}, false, kNone},
        {"after Shikano's first talk",
         "119",
         bandou({F::SHIKANO_KAIWA_SYOKAI}),
         {50},
         true,
         "鹿野と会話後に坂東へ電話:51",
         C::NONE,
         F::BANDOU_KAIWA_SHIKANO_AFTER},
        {"not after her death",
         kBandou,
         bandou({F::SHIKANO_KAIWA_SYOKAI, F::SHIKANO_DEATH}),
         {0},
         true,
         "",
         C::BANDO_TUYOSHI},
        {"after Kakogawa's first talk",
         kBandou,
         bandou({F::SYOKAI_KAKOGAWA_KAIWA}),
         {0},
         true,
         "加古川と会話後に坂東へ電話:50",
         C::NONE,
         F::BANDOU_KAIWA_KAKOGAWA_AFTER},
        {"not after Kakogawa left",
         kBandou,
         bandou({F::SYOKAI_KAKOGAWA_KAIWA, F::KAKOGAWA_RIDATU}),
         {0},
         true,
         "",
         C::BANDO_TUYOSHI},
        {"after Shikano's pains",
         "119",
         bandou({F::SHIKANO_KAIWA_SYOKAI, F::BANDOU_KAIWA_SHIKANO_AFTER, F::SHIKANO_KAIWA_3}),
         {0},
         true,
         "鹿野がめっちゃお腹痛がって坂東へ電話:55",
         C::NONE,
         F::BANDOU_KAIWA_SHIKANO03_AFTER},
        {"otherwise his next conversation", kBandou, bandou({}), {0}, true, "", C::BANDO_TUYOSHI},
        {"in the typhoon, its conversation first",
         kBandou,
         bandou({F::SHIKANO_KAIWA_SYOKAI}, true),
         {0},
         true,
         "",
         C::BANDO_TUYOSHI},
    });
    EXPECT_FALSE(g->IsEventFlag(F::BANDOU_KAIWA_SHIKANO_AFTER))
        << "the typhoon's talk leaves the story scene for later";
}

// Each talk takes its chance first. Speaking to Shikano after her death plays a scene although
// isSuccese is false, so the label and the success mark have to be checked separately.
TEST_F(DenwaCallTest, TalksWithShikanoAndKakogawa) {
    // SHIKANO_KAIWA_2 is what moves her past the second talk: without it a successful draw gives
    // that scene, with it her ordinary conversation. The third talk needs the aftershock flag and
    // the sister's first call besides.
    Run({
        {"she does not answer", kShikano, With({}), {51}, false, kNoAnswer},
        {"the second talk",
         kShikano,
         With({}),
         {50},
         true,
         "鹿野との2回めの会話:42",
         C::NONE,
         F::SHIKANO_KAIWA_2},
        {"the third, after the aftershock talk and the sister's first call",
         kShikano,
         With({F::SHIKANO_KAIWA_2, F::QWAKE_AFTER_SHIKANO_FINISH, F::SYOKAI_SISTER_CALL}),
         {0},
         true,
         "鹿野との三回目の会話:52",
         C::NONE,
         F::SHIKANO_KAIWA_3},
        {"after the sister's advice",
         kShikano,
         With({F::SHIKANO_KAIWA_2, F::SISTER_KAIWA_SHIKANO03_AFTER}),
         {0},
         true,
         "鹿野がお腹めっちゃ痛がった後に妹に電話してその後に鹿野と会話:54",
         C::NONE,
         F::SHIKANO_KAIWA_SISTER_AFTER},
        {"otherwise her next conversation",
         kShikano,
         With({F::SHIKANO_KAIWA_2}),
         {0},
         true,
         "",
         C::SHIKANO_YUKO},
        {"in the typhoon", kShikano, Typhoon, {0}, true, "", C::SHIKANO_YUKO},
        {"after her death, the calling-out scenes",
         kShikano,
         With({F::SHIKANO_DEATH}),
         {0},
         false,
         "鹿野死亡後に鹿野に話しかけた1:51005"},
        {"Kakogawa answers", kKakogawa, With({}), {50}, true, "", C::KAKOGAWA_NOBUO},
        {"Kakogawa does not", kKakogawa, With({}), {51}, false, kNoAnswer},
    });
}

TEST_F(DenwaCallTest, TheSisterAndAmano) {
    // Both calls follow one pattern: the first that gets through plays a fixed scene and sets its
    // flag, and later rows set that flag beforehand to reach what comes after it. For the sister,
    // SHIKANO_KAIWA_3 or MOTHER_DEATH_END_SHIKANO then puts a story scene ahead of her next
    // conversation.
    Run({
        {"the sister does not pick up", "妹", With({}), {51}, false, kNone},
        {"the first call to the sister",
         "妹",
         With({}),
         {50},
         true,
         "妹への最初の電話:2701",
         C::NONE,
         F::SYOKAI_SISTER_CALL},
        {"about Shikano's pains",
         "妹",
         With({F::SYOKAI_SISTER_CALL, F::SHIKANO_KAIWA_3}),
         {0},
         true,
         "鹿野がめっちゃお腹痛がった後に妹に電話:53",
         C::NONE,
         F::SISTER_KAIWA_SHIKANO03_AFTER},
        {"after the mother's death and Shikano",
         "妹",
         With({F::SYOKAI_SISTER_CALL, F::MOTHER_DEATH_END_SHIKANO}),
         {0},
         true,
         "母親死亡連絡で鹿野と会話し妹に電話をかけた:21004",
         C::NONE,
         F::MOTHER_DEATH_AFTER_SISTER_CALL},
        {"otherwise her next conversation",
         "妹",
         With({F::SYOKAI_SISTER_CALL}),
         {0},
         true,
         "",
         C::SISTER},
        {"in the typhoon", "妹", Typhoon, {0}, true, "", C::SISTER},
        {"Amano does not pick up", kAmano, With({}), {51}, false, kNone},
        {"the first call to Amano",
         kAmano,
         With({}),
         {0},
         true,
         "天野への最初の電話:3701",
         C::NONE,
         F::SYOKAI_AMANO_CALL},
        {"otherwise his next conversation",
         kAmano,
         With({F::SYOKAI_AMANO_CALL}),
         {0},
         true,
         "",
         C::AMANO_SHINNICHI},
        {"in the typhoon", kAmano, Typhoon, {0}, true, "", C::AMANO_SHINNICHI},
    });
}

TEST_F(DenwaCallTest, TheDebugCalls) {
    // The calls have to be registered before Find() can return them by name; the pointer is
    // asserted before it is dereferenced.
    RegisterRulesDebugCalls();
    const DebugCalls::Call* call = DebugCalls::Find("ElActionData.CheckDenwaCall");
    ASSERT_NE(call, nullptr);
    DebugArgs first({"119"});
    // The debug call runs the real check on the fixture's game, so it has the same side effects as
    // dialling.
    EXPECT_EQ((*call)(first),
              (nlohmann::json{{"isSuccese", false}, {"novelLavel", "初回の119番へ電話:24"}}));

    const DebugCalls::Call* check = DebugCalls::Find("ElActionData.CheckEvent");
    ASSERT_NE(check, nullptr);
    // There is no Reset() in between, so CheckEvent works on the state the first call left, with
    // SYOKAI_DENWA_CALL set.
    DebugArgs none({});
    EXPECT_EQ((*check)(none),
              (nlohmann::json{{"kind", "NONE"}, {"action", "DENWA_119_SYOKAI_AFTER"}}));
    DebugArgs extra({"x"});
    // CheckEvent takes no arguments, and a surplus one is reported as an exception instead of
    // being ignored.
    EXPECT_THROW((*check)(extra), DebugCallError);
}

}  // namespace
}  // namespace elrules
