// The admission check every outcome line goes through: skill bonuses, the cut to the room
// left, and the redirect of exhausted parameters.
#include <functional>

#include "ElRulesFixture.h"
#include "definitions/WordStrings.h"

namespace elrules {
namespace {

// One outcome line offered to the check. `draws` are the random values in the order the check
// takes them, and an empty `out` means the line is dropped altogether.
struct AdmitCase {
    const char* name;
    std::function<void(GameData&, SkillGameData&)> setup;
    Line in;
    std::vector<int> draws;
    std::vector<Line> out;
};

class AdmissionTest : public RulesTest {
  protected:
    // Each row gets a fresh game state and a new Proc, so its result list holds only what this
    // single AddResultData() call admitted. The list is compared as a whole, since one line
    // offered can come out as none, one or two.
    void Run(const std::vector<AdmitCase>& cases) {
        for (const AdmitCase& c : cases) {
            SCOPED_TRACE(c.name);
            Reset();
            c.setup(*g, *skills);
            for (int d : c.draws) Draws({d});
            Proc p;
            p.AddResultData(c.in.text, c.in.playerParam, c.in.playerCondition, c.in.addNum,
                            c.in.skillType, c.in.charaKind, c.in.isSagyou);
            EXPECT_LINES(p.m_resultList, c.out);
            // A value left over means that a skill check the row counts on never took place, even
            // if the resulting lines happen to match.
            ExpectDrawsUsed();
        }
    }
};

// Builds a row's setup: parameters first, then learnt skills, then event flags. An
// initializer_list does not own its elements, so they are copied into vectors which the returned
// lambda keeps by value. Set({}) leaves the state of Reset() unchanged.
auto Set(std::initializer_list<std::pair<P, int32_t>> values,
         std::initializer_list<int32_t> learnt = {}, std::initializer_list<F> flags = {}) {
    std::vector<std::pair<P, int32_t>> v(values);
    std::vector<int32_t> l(learnt);
    std::vector<F> f(flags);
    return [v, l, f](GameData& g, SkillGameData& s) {
        for (const auto& [p, n] : v) g.SetPlayerParam(p, n);
        for (int32_t id : l) s.SetGetBySkill(id);
        for (F flag : f) g.SetEventFlag(flag, true);
    };
}

// The line admitted in front of a clean loss that is passed on; the rows expect it before the loss
// itself.
const std::string kCleanZero = "清潔が0なので、精神が減っていく。";

// A loss of an exhausted parameter moves on: hunger and cognition to life, clean to spirit, and
// from there to life if spirit is at 0 too. The last argument of Param names the parameter that
// passed the loss to life, so clean reaching life through spirit is recorded under SPIRIT. A clean
// loss that stops at spirit carries no such mark.
TEST_F(AdmissionTest, LossesOfExhaustedParametersAndTheirSkills) {
    // A check succeeds up to and including its limit: skill 0 turns -2 into -1 on 30 but not on
    // 31, skill 8 holds on 3 and fails on 4. Skill 23 takes two values, the check and then the
    // gain, so {2, 2} gives +2 and {0, 1} gives +1. For the battery its check uses up a value and
    // the line is still dropped. Cutting comes after the redirect: a passed loss of 2 with life at
    // 1 becomes -1.
    Run({
        {"hunger at 0 passes its loss to life",
         Set({{P::HUNGER, 0}}),
         Param(P::HUNGER, -2),
         {},
         {Param(P::LIFE, -2, P::HUNGER)}},
        {"skill 0 shrinks the passed loss on a check at 30",
         Set({{P::HUNGER, 0}}, {0}),
         Param(P::HUNGER, -2),
         {30},
         {Param(P::LIFE, -1, P::HUNGER)}},
        {"skill 0 whose check fails",
         Set({{P::HUNGER, 0}}, {0}),
         Param(P::HUNGER, -2),
         {31},
         {Param(P::LIFE, -2, P::HUNGER)}},
        {"skill 6 stops the passed loss on a check at 2",
         Set({{P::HUNGER, 0}}, {6}),
         Param(P::HUNGER, -2),
         {2},
         {}},
        {"the passed loss takes only what life has left",
         Set({{P::HUNGER, 0}, {P::LIFE, 1}}),
         Param(P::HUNGER, -2),
         {},
         {Param(P::LIFE, -1, P::HUNGER)}},
        {"skill 8 saves hunger before any redirect",
         Set({{P::HUNGER, 0}}, {8}),
         Param(P::HUNGER, -2),
         {3},
         {}},
        {"skill 8 whose check fails",
         Set({{P::HUNGER, 0}}, {8}),
         Param(P::HUNGER, -2),
         {4},
         {Param(P::LIFE, -2, P::HUNGER)}},
        {"skill 9 saves water", Set({{P::WATER, 0}}, {9}), Param(P::WATER, -1), {0}, {}},
        {"cognition at 0 passes to life",
         Set({{P::COGNITION, 0}}),
         Param(P::COGNITION, -1),
         {},
         {Param(P::LIFE, -1, P::COGNITION)}},
        {"clean at 0 before the first 119 success: no line at all",
         Set({{P::CLEAN, 0}}),
         Param(P::CLEAN, -2),
         {},
         {}},
        {"clean at 0 afterwards wears the mind",
         Set({{P::CLEAN, 0}}, {}, {F::CALL_SYOKAI_119_SUCCESE}),
         Param(P::CLEAN, -2),
         {},
         {Text(kCleanZero), Param(P::SPIRIT, -2)}},
        {"clean and spirit at 0 reach life",
         Set({{P::CLEAN, 0}, {P::SPIRIT, 0}}, {}, {F::CALL_SYOKAI_119_SUCCESE}),
         Param(P::CLEAN, -2),
         {},
         {Text(kCleanZero), Param(P::LIFE, -2, P::SPIRIT)}},
        {"skill 3 shrinks the clean loss before it is passed on",
         Set({{P::CLEAN, 0}, {P::SPIRIT, 5}}, {3}, {F::CALL_SYOKAI_119_SUCCESE}),
         Param(P::CLEAN, -2),
         {30},
         {Text(kCleanZero), Param(P::SPIRIT, -1)}},
        {"spirit never drops before the first 119 success", Set({}), Param(P::SPIRIT, -3), {}, {}},
        {"spirit at 0 before it passes nothing to life",
         Set({{P::SPIRIT, 0}}),
         Param(P::SPIRIT, -1),
         {},
         {}},
        {"spirit drops afterwards",
         Set({}, {}, {F::CALL_SYOKAI_119_SUCCESE}),
         Param(P::SPIRIT, -3),
         {},
         {Param(P::SPIRIT, -3)}},
        {"skill 2 shrinks a spirit loss",
         Set({}, {2}, {F::CALL_SYOKAI_119_SUCCESE}),
         Param(P::SPIRIT, -3),
         {0},
         {Param(P::SPIRIT, -2)}},
        {"life at 0 takes no further loss", Set({{P::LIFE, 0}}), Param(P::LIFE, -3), {}, {}},
        {"life at 0 with skill 23 gains 1-2 instead",
         Set({{P::LIFE, 0}}, {23}),
         Param(P::LIFE, -3),
         {2, 2},
         {Param(P::LIFE, 2)}},
        {"life at 0 with skill 23 whose check fails",
         Set({{P::LIFE, 0}}, {23}),
         Param(P::LIFE, -3),
         {3},
         {}},
        {"hunger at 0 with skill 23 gains instead of passing on",
         Set({{P::HUNGER, 0}}, {23}),
         Param(P::HUNGER, -2),
         {0, 1},
         {Param(P::HUNGER, 1)}},
        {"battery at 0 is dropped, skill 23 or not",
         Set({{P::BATTERY, 0}}, {23}),
         Param(P::BATTERY, -1),
         {0},
         {}},
        {"battery at 0 without skills", Set({{P::BATTERY, 0}}), Param(P::BATTERY, -2), {}, {}},
        {"skill 28 saves the battery on a check at 2",
         Set({}, {28}),
         Param(P::BATTERY, -2),
         {2},
         {}},
        {"skill 1 shrinks a loss of 1 to nothing", Set({}, {1}), Param(P::ENERGY, -1), {30}, {}},
        {"a loss is cut to what is left",
         Set({{P::ENERGY, 2}}),
         Param(P::ENERGY, -5),
         {},
         {Param(P::ENERGY, -2)}},
        {"an amount of 0 is dropped", Set({}), Param(P::ENERGY, 0), {}, {}},
    });
}

TEST_F(AdmissionTest, GainsAreCutToTheRoomLeftAfterTheirSkills) {
    // Wraps Set() for skills that depend on the time of day. The time is set last, over whatever
    // the fixture starts with.
    auto at = [](T time, std::initializer_list<std::pair<P, int32_t>> values,
                 std::initializer_list<int32_t> learnt) {
        // The inner setup is captured by value in the lambda returned, so it outlives this call.
        auto base = Set(values, learnt);
        return [base, time](GameData& g, SkillGameData& s) {
            base(g, s);
            g.SetNowTime(time);
        };
    };
    // The bonus is added before the cut. Energy at 14 with a gain of 1 and skill 7 would reach 16,
    // but the maximum of 15 leaves room for 1, so the line reads 1 and not 2. Hunger at 48 of 50
    // turns 5 into 2, and life at 78 turns 5 into 2 because its maximum here is 80. With no room
    // left the line disappears instead of showing 0.
    Run({
        {"a gain is cut to the room left",
         Set({{P::HUNGER, 48}}),
         Param(P::HUNGER, 5),
         {},
         {Param(P::HUNGER, 2)}},
        {"a gain at the maximum is dropped", Set({{P::HUNGER, 50}}), Param(P::HUNGER, 5), {}, {}},
        {"the maximum follows the level's addition",
         Set({{P::LIFE, 78}}),
         Param(P::LIFE, 5),
         {},
         {Param(P::LIFE, 2)}},
        {"skill 21 adds to food in the morning",
         at(T::MORNING, {}, {21}),
         Param(P::HUNGER, 3),
         {},
         {Param(P::HUNGER, 4)}},
        {"skill 21 does nothing at night",
         at(T::NIGHT, {}, {21}),
         Param(P::HUNGER, 3),
         {},
         {Param(P::HUNGER, 3)}},
        {"skill 22 adds to water at night",
         at(T::NIGHT, {}, {22}),
         Param(P::WATER, 3),
         {},
         {Param(P::WATER, 4)}},
        {"skill 7 adds to stamina", Set({}, {7}), Param(P::ENERGY, 2), {}, {Param(P::ENERGY, 3)}},
        {"skill 18 adds to the mind",
         Set({}, {18}),
         Param(P::SPIRIT, 2),
         {},
         {Param(P::SPIRIT, 3)}},
        {"the skill bonus is cut as well",
         Set({{P::ENERGY, 14}}, {7}),
         Param(P::ENERGY, 1),
         {},
         {Param(P::ENERGY, 1)}},
    });
}

TEST_F(AdmissionTest, TrustConditionsSkillPointsAndWork) {
    // Sets the trust of the sister only, so the rows that use it have to offer lines for
    // C::SISTER. The skill ids are copied for the same reason as in Set().
    auto trust = [](int32_t t, std::initializer_list<int32_t> learnt) {
        std::vector<int32_t> l(learnt);
        return [t, l](GameData& g, SkillGameData& s) {
            g.SetShinraido(C::SISTER, t);
            for (int32_t id : l) s.SetGetBySkill(id);
        };
    };
    // Gives the player one condition; rows without it use Set({}) for a player who has none of
    // those tested.
    auto has = [](PC c) { return [c](GameData& g, SkillGameData&) { g.SetPlayerCondition(c); }; };
    // Trust runs from 0 to 100: at 95, a gain of 12 plus 10 from skill 15 is cut from 22 to 5, and
    // at 5 a loss of 8 is cut to 5. Skill 15 acts on gains alone. For conditions an amount of 1 is
    // a cure and -1 a new condition, and a line that would change nothing is dropped. Skill 11
    // works on whole numbers: 27 points become 29, since 29.7 is truncated, and 10 become 11.
    Run({
        {"trust 95 with 12 and skill 15 is cut to 5",
         trust(95, {15}),
         Trust(C::SISTER, 12),
         {},
         {Trust(C::SISTER, 5)}},
        {"trust below the top keeps its gain",
         trust(40, {}),
         Trust(C::SISTER, 12),
         {},
         {Trust(C::SISTER, 12)}},
        {"skill 15 adds 10 to a gain",
         trust(40, {15}),
         Trust(C::SISTER, 12),
         {},
         {Trust(C::SISTER, 22)}},
        {"trust at 100 gains nothing", trust(100, {}), Trust(C::SISTER, 5), {}, {}},
        {"a trust loss stops at 0", trust(5, {}), Trust(C::SISTER, -8), {}, {Trust(C::SISTER, -5)}},
        {"no trust left to lose", trust(0, {}), Trust(C::SISTER, -3), {}, {}},
        {"skill 15 does not soften a loss",
         trust(50, {15}),
         Trust(C::SISTER, -3),
         {},
         {Trust(C::SISTER, -3)}},
        {"a cure of a condition the player has",
         has(PC::COLD),
         Cond(PC::COLD, 1),
         {},
         {Cond(PC::COLD, 1)}},
        {"a cure of a condition the player lacks", Set({}), Cond(PC::COLD, 1), {}, {}},
        {"a new condition the player already has", has(PC::INJURY), Cond(PC::INJURY, -1), {}, {}},
        {"a new condition", Set({}), Cond(PC::INJURY, -1), {}, {Cond(PC::INJURY, -1)}},
        {"skill 11 adds a tenth to skill points, truncated",
         Set({}, {11}),
         Skill(ST::TYPE_TECHNOLOGY, 27),
         {},
         {Skill(ST::TYPE_TECHNOLOGY, 29)}},
        {"skill 11 on ten points",
         Set({}, {11}),
         Skill(ST::TYPE_LUCKY, 10),
         {},
         {Skill(ST::TYPE_LUCKY, 11)}},
        {"skill points without skill 11",
         Set({}),
         Skill(ST::TYPE_TECHNOLOGY, 27),
         {},
         {Skill(ST::TYPE_TECHNOLOGY, 27)}},
        {"work progress is admitted as it is", Set({}), Work(15), {}, {Work(15)}},
        {"a text line is admitted as it is", Set({}), Text("テキスト"), {}, {Text("テキスト")}},
    });
}

}  // namespace
}  // namespace elrules
