/*
 * Lets the debug runner call the turn rules by name, with arguments in and JSON out. The calls
 * share one piece of state, a question and answer kept in a slot of the game context.
 * SetNovelSelect fills it and the next CreateResultProc takes it out, so the two have to be sent
 * in that order.
 */
#include "elevator/ElRulesDebugCalls.h"

#include "elevator/ElActionData.h"
#include "elevator/ElActionResultProc.h"
#include "platform/debug/DebugCalls.h"
#include "platform/engine/Object.h"
#include "util/GameContext.h"
#include "util/Util.h"

namespace {
using Json = std::optional<nlohmann::json>;
using Proc = ElActionResultProc;

// Until the novel player hands over its answers, the runner sets the next outcome's question.
struct PendingSelectSlot {
    Proc::NOVEL_SELECT_DATA select;
};
// Hands back a reference into the context's slot, so assigning to it keeps the answer for a later
// call. Without a game context it throws, as there is nothing to refer to.
Proc::NOVEL_SELECT_DATA& PendingSelect() {
    GameContext* c = Util::GetGameContext();
    if (c == nullptr) throw DebugCallError("no game is running");
    return c->Slot<PendingSelectSlot>().select;
}

// A value without a name is given as its number, so the reply still tells which value it was.
template <class E>
nlohmann::json Name(E e) {
    const auto name = EnumToName(e);
    if (name.empty()) return static_cast<int32_t>(e);
    return std::string(name);
}

// One outcome line, with only the fields of its kind.
nlohmann::json LineToJson(const Proc::RESULT_DATA& d) {
    nlohmann::json j = nlohmann::json::object();
    // The first field that is set decides the kind: text wins over the rest, and an enum equal to
    // NUM counts as not set. oldParam is looked at only when playerParam is set.
    if (!d.text.empty()) {
        j["text"] = d.text;
    } else if (d.playerParam != ParamDef::PLAYER_PARAM::NUM) {
        j["playerParam"] = Name(d.playerParam);
        if (d.oldParam != ParamDef::PLAYER_PARAM::NUM) j["oldParam"] = Name(d.oldParam);
    } else if (d.playerCondition != ParamDef::PLAYER_CONDITION::NUM) {
        j["playerCondition"] = Name(d.playerCondition);
    } else if (d.skillType != SkillDefine::SKILL_TYPE::NUM) {
        j["skillType"] = Name(d.skillType);
    } else if (d.charaKind != CharaDefine::CHARA_KIND::NUM) {
        j["charaKind"] = Name(d.charaKind);
    } else if (d.isSagyou) {
        j["isSagyou"] = true;
    }
    j["addNum"] = d.addNum;
    return j;
}
}  // namespace

void RegisterRulesDebugCalls() {
    DebugCalls::Register("ElActionData.CheckEvent", [](DebugArgs& a) -> Json {
        a.Done();
        ElActionData data;
        const ElActionData::ACTION_SPECIAL_KIND kind = data.CheckEvent();
        return nlohmann::json{{"kind", Name(kind)}, {"action", Name(data.m_lastSetAction)}};
    });
    DebugCalls::Register("ElActionData.CheckDenwaCall", [](DebugArgs& a) -> Json {
        const std::string text = a.String();
        a.Done();
        ElActionData data;
        const ElActionManager::DENWA_RESULT_DATA r = data.CheckDenwaCall(text);
        return nlohmann::json{{"isSuccese", r.isSuccese}, {"novelLavel", r.novelLavel}};
    });
    DebugCalls::Register("ElActionResultProc.SetNovelSelect", [](DebugArgs& a) -> Json {
        Proc::NOVEL_SELECT_DATA s;
        s.kind = a.Enum<Proc::NOVEL_SELECT_KIND>();
        s.answer = a.Enum<Proc::NOVEL_SELECT_ANSWER>();
        a.Done();
        PendingSelect() = s;
        return std::nullopt;
    });
    DebugCalls::Register("ElActionResultProc.CreateResultProc", [](DebugArgs& a) -> Json {
        Proc::ACTION_DATA data;
        data.type = a.Enum<Proc::ACTION_TYPE>();
        data.m_charaKind = a.Enum<CharaDefine::CHARA_KIND>();
        data.num = a.Int();
        std::optional<ElActionManager::ITEM_USE_DATA> item;
        if (a.HasMore()) {
            ElActionManager::ITEM_USE_DATA d;
            d.m_uniqueId = a.Int();
            d.m_isSetuyaku = a.Bool();
            item = d;
        }
        a.Done();
        // Taken after the arguments are read and swapped for a default, so one answer serves one
        // outcome. It is used up even if the creation below returns null.
        const Proc::NOVEL_SELECT_DATA select =
            std::exchange(PendingSelect(), Proc::NOVEL_SELECT_DATA{});
        Proc* p = item ? Proc::CreateResultProc(data, *item, select)
                       : Proc::CreateResultProc(data, select);
        if (p == nullptr) throw DebugCallError("there is no world to create the outcome in");
        p->SetAddParamDisp();
        const std::string report = p->ResultDataAnalyze();
        nlohmann::json lines = nlohmann::json::array();
        for (const Proc::RESULT_DATA& d : p->m_resultList) lines.push_back(LineToJson(d));
        // The lines and the report are copied by now; p and its m_resultList must not be touched
        // after this.
        p->GetObject().Destroy();
        return nlohmann::json{{"lines", lines}, {"report", report}};
    });
}
