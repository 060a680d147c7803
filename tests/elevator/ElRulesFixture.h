#pragma once
// A world with the persistent data object, a mid-game NORMAL run and exact draws for the rules.
#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "data/ItemData.h"
#include "data/ScenarioData.h"
#include "data/SkillGameData.h"
#include "elevator/ElActionResultProc.h"
#include "platform/engine/World.h"
#include "scenes/GameBoot.h"
#include "util/Util.h"

namespace elrules {

using P = ParamDef::PLAYER_PARAM;
using PC = ParamDef::PLAYER_CONDITION;
using R = ParamDef::ROOM_CONDITION;
using T = ParamDef::TIME_KIND;
using C = CharaDefine::CHARA_KIND;
using ST = SkillDefine::SKILL_TYPE;
using F = GameData::EVENT_FLAG;
using K = ActionListPlate::ACTION_LIST_KIND;
using Proc = ElActionResultProc;
using Line = ElActionResultProc::RESULT_DATA;

// Line builders, so that expected line lists read like the report.
inline Line Text(const std::string& s, int32_t n = 0) {
    Line l;
    l.text = s;
    l.addNum = n;
    return l;
}
inline Line Param(P p, int32_t n, P old = P::NUM) {
    Line l;
    l.playerParam = p;
    l.addNum = n;
    l.oldParam = old;
    return l;
}
inline Line Cond(PC c, int32_t n) {
    Line l;
    l.playerCondition = c;
    l.addNum = n;
    return l;
}
inline Line Skill(ST s, int32_t n) {
    Line l;
    l.skillType = s;
    l.addNum = n;
    return l;
}
inline Line Trust(C c, int32_t n) {
    Line l;
    l.charaKind = c;
    l.addNum = n;
    return l;
}
inline Line Work(int32_t n) {
    Line l;
    l.isSagyou = true;
    l.addNum = n;
    return l;
}

inline std::string Describe(const Line& l) {
    std::string s = "{";
    if (!l.text.empty()) s += "text \"" + l.text + "\" ";
    if (l.playerParam != P::NUM) s += "param " + std::string(EnumToName(l.playerParam)) + " ";
    if (l.oldParam != P::NUM) s += "old " + std::string(EnumToName(l.oldParam)) + " ";
    if (l.playerCondition != PC::NUM)
        s += "condition " + std::string(EnumToName(l.playerCondition)) + " ";
    if (l.skillType != ST::NUM) s += "skill " + std::string(EnumToName(l.skillType)) + " ";
    if (l.charaKind != C::NUM) s += "trust " + std::string(EnumToName(l.charaKind)) + " ";
    if (l.isSagyou) s += "work ";
    return s + std::to_string(l.addNum) + "}";
}

inline std::string Describe(const std::vector<Line>& lines) {
    std::string s;
    for (const Line& l : lines) s += Describe(l) + "\n";
    return s;
}

class RulesTest : public ::testing::Test {
  protected:
    World world;
    GameData* g = nullptr;
    ItemData* items = nullptr;
    SkillGameData* skills = nullptr;
    ScenarioData* scenario = nullptr;

    void SetUp() override {
        GameBoot::RegisterComponents();
        GameBoot::CreateGameDataObject(world);
        g = Util::GetGameData();
        items = Util::GetItemData();
        skills = Util::GetSkillData();
        scenario = Util::GetScenarioData();
        ASSERT_NE(g, nullptr);
        ASSERT_NE(items, nullptr);
        ASSERT_NE(skills, nullptr);
        ASSERT_NE(scenario, nullptr);
        Base();
    }

    // Back to the base state between the rows of a table.
    void Reset() {
        g->Init();
        skills->Init();
        scenario->Init();
        items->Init();
        world.GetRandom().ClearFed();
        (void)world.GetRandom().TakeError();
        Base();
    }

    void Base() {
        // A NORMAL run in the middle of day 3: maxima LIFE 80, HUNGER/WATER 50, the rest 15
        // (BATTERY and COGNITION 100); every value well inside its range.
        g->SetGameLavel(ParamDef::GAME_LEVEL::NORMAL);
        g->SetPlayStatus(GameData::PLAY_STATUS::AFTER_QWAKE);
        g->SetNowDay(3);
        g->SetNowTime(T::NOON);
        g->SetNowTurn(4);
        g->SetSumahoDenpaOn(true);
        Values({{P::COGNITION, 20},
                {P::LIFE, 60},
                {P::HUNGER, 30},
                {P::WATER, 30},
                {P::ENERGY, 10},
                {P::SPIRIT, 10},
                {P::CLEAN, 10},
                {P::BATTERY, 50}});
    }

    void Values(std::initializer_list<std::pair<P, int32_t>> values) {
        for (const auto& [p, v] : values) g->SetPlayerParam(p, v);
    }
    void Flags(std::initializer_list<F> flags) {
        for (F f : flags) g->SetEventFlag(f, true);
    }
    void Learn(std::initializer_list<int32_t> ids) {
        for (int32_t id : ids) skills->SetGetBySkill(id);
    }
    // The next integer draws of the game's one stream of chance.
    void Draws(std::initializer_list<int> values) {
        for (int v : values) world.GetRandom().Feed({static_cast<double>(v), true, 0});
    }
    void RealDraw(double v) { world.GetRandom().Feed({v, false, 0}); }
    // Every fed draw was taken, and each fitted the range it was drawn for.
    void ExpectDrawsUsed() {
        EXPECT_EQ(world.GetRandom().FedRemaining(), 0u) << "draws left over";
        const auto error = world.GetRandom().TakeError();
        EXPECT_FALSE(error.has_value()) << *error;
        world.GetRandom().ClearFed();
    }

    // A consumable table in which record i has id i and does nothing, except what `edit` sets.
    template <class Edit>
    void ItemTable(Edit edit) {
        ConsuItemMasterData data;
        for (int32_t i = 0; i < ConsuItemMasterData::CONSU_ITEM_MIN_NUM; ++i) {
            ConsuItemTable t;
            t.id = i;
            t.nameText = "品" + std::to_string(i);
            t.remainNum = 1;
            t.maxUseNum = 1;
            data.mConsuItemMasterData.push_back(t);
        }
        for (int32_t i = 0; i < ConsuItemMasterData::FIXED_ITEM_MIN_NUM; ++i) {
            data.mFixedItemMasterData.push_back({i, "特殊" + std::to_string(i), ""});
        }
        edit(data.mConsuItemMasterData);
        items->SetMasterData(data);
    }
    // Buys one entry of the item and answers its unique number.
    int32_t Buy(int32_t itemId) {
        items->SetBuyItemNowParamData(itemId);
        return items->GetItemNowParamData().back().uniqueNo;
    }

    // The action's own lines: everything before the turn text.
    static std::vector<Line> OwnLines(const Proc& p) {
        std::vector<Line> out;
        for (const Line& l : p.m_resultList) {
            if (l.text == "ターンが進んだ。") break;
            out.push_back(l);
        }
        return out;
    }
};

}  // namespace elrules

// Lines print as the report's fields, not as bytes.
inline void PrintTo(const ElActionResultProc::RESULT_DATA& l, std::ostream* os) {
    *os << elrules::Describe(l);
}

#define EXPECT_LINES(actual, expected)                                      \
    EXPECT_EQ(actual, expected) << "got:\n"                                 \
                                << elrules::Describe(actual) << "wanted:\n" \
                                << elrules::Describe(expected)
