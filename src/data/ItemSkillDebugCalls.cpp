/*
 * Registers the named debug calls that drive the inventory and the skill record. A handler reads
 * its arguments in order, closes them with Done, and only then fetches the object through Items or
 * Skills and passes the values on. Calls that ask something answer it as JSON, while most calls
 * that change something answer nullopt, meaning nothing to show. No state is kept here, so
 * whatever a call changes lives in the ItemData or SkillGameData it reached.
 */
#include "data/ItemSkillDebugCalls.h"

#include "data/ItemData.h"
#include "data/SkillGameData.h"
#include "platform/debug/DebugCalls.h"
#include "util/Util.h"

namespace {
using Json = std::optional<nlohmann::json>;
using SKILL_TYPE = SkillDefine::SKILL_TYPE;

// Looks the object up anew on every call, so handlers can be registered before an ItemData exists
// and never hold on to a stale one. When there is none, the throw ends the handler, which is why
// callers use the reference without a null check.
ItemData& Items() {
    ItemData* i = Util::GetItemData();
    if (i == nullptr) throw DebugCallError("there is no ItemData");
    return *i;
}

// The same contract as Items: looked up at call time, and a DebugCallError instead of a null
// pointer.
SkillGameData& Skills() {
    SkillGameData* s = Util::GetSkillData();
    if (s == nullptr) throw DebugCallError("there is no SkillGameData");
    return *s;
}

// Builds one JSON object with a member per skill type, keyed by the enumeration name, so the
// answer does not depend on the numeric order of the types.
nlohmann::json Points(const SkillGameData& s) {
    nlohmann::json j = nlohmann::json::object();
    // Walks the values from 0 up to but not including NUM, which marks the end and holds no
    // points. This needs the enumeration to stay contiguous from 0; a gap would ask for a type
    // that does not exist.
    for (int32_t t = 0; t < static_cast<int32_t>(SKILL_TYPE::NUM); ++t) {
        const auto type = static_cast<SKILL_TYPE>(t);
        j[std::string(EnumToName(type))] = s.GetExistSkillPoint(type);
    }
    return j;
}

// A call that takes no arguments.
template <class F>
void NoArgs(const char* name, F f) {
    // f is captured by value because the handler runs long after NoArgs has returned; a reference
    // to the parameter would dangle.
    DebugCalls::Register(name, [f](DebugArgs& a) -> Json {
        a.Done();
        return f();
    });
}
}  // namespace

// Only registers; no handler runs here, so neither object has to exist yet. Each name is the class
// and method it reaches, and the arguments come in that method's order.
void RegisterItemSkillDebugCalls() {
    // ---- ItemData
    NoArgs("ItemData.Init", []() -> Json {
        Items().Init();
        return std::nullopt;
    });
    NoArgs("ItemData.InitItemNowParamData", []() -> Json {
        Items().InitItemNowParamData();
        return std::nullopt;
    });
    // Answers the entry it added, or null when the id is not in the table.
    DebugCalls::Register("ItemData.SetBuyItemNowParamData", [](DebugArgs& a) -> Json {
        const int32_t itemId = a.Int();
        a.Done();
        ItemData& d = Items();
        // The setter's outcome is read from the size of the list. With 3 entries before and 4
        // after, back() is the new entry; with 3 and 3, nothing was added. This relies on new
        // entries being appended at the end.
        const size_t before = d.GetItemNowParamData().size();
        d.SetBuyItemNowParamData(itemId);
        // A JSON null is a real answer inside the optional, unlike the nullopt other handlers
        // return for having no answer at all.
        if (d.GetItemNowParamData().size() == before) return nlohmann::json(nullptr);
        return DebugFields::ToJson(d.GetItemNowParamData().back());
    });
    // Answers nothing whether or not the id was accepted, unlike the call above; IsExistFixedItem
    // can be asked afterwards.
    DebugCalls::Register("ItemData.SetBuyFixedItemNowParamData", [](DebugArgs& a) -> Json {
        const int32_t itemId = a.Int();
        a.Done();
        Items().SetBuyFixedItemNowParamData(itemId);
        return std::nullopt;
    });
    DebugCalls::Register("ItemData.IsExistFixedItem", [](DebugArgs& a) -> Json {
        const int32_t itemId = a.Int();
        a.Done();
        // The bool converts implicitly into a JSON true or false held by the optional.
        return Items().IsExistFixedItem(itemId);
    });
    DebugCalls::Register("ItemData.IsExistConsuItem", [](DebugArgs& a) -> Json {
        const int32_t itemId = a.Int();
        a.Done();
        return Items().IsExistConsuItem(itemId);
    });
    // Takes the unique key of a held entry, not an item id as the neighbouring calls do.
    DebugCalls::Register("ItemData.GetItemNowParamDataByUniqueKey", [](DebugArgs& a) -> Json {
        const int32_t key = a.Int();
        a.Done();
        return DebugFields::ToJson(Items().GetItemNowParamDataByUniqueKey(key));
    });
    DebugCalls::Register("ItemData.GetConsuItemData", [](DebugArgs& a) -> Json {
        const int32_t itemId = a.Int();
        a.Done();
        // The lookup gives a pointer, and null becomes a JSON null, so an id without a row is
        // answered rather than raised as an error.
        const ConsuItemTable* t = Items().GetConsuItemData(itemId);
        return t != nullptr ? DebugFields::ToJson(*t) : nlohmann::json(nullptr);
    });
    DebugCalls::Register("ItemData.GetFixedItemData", [](DebugArgs& a) -> Json {
        const int32_t itemId = a.Int();
        a.Done();
        const FixedItemTable* t = Items().GetFixedItemData(itemId);
        return t != nullptr ? DebugFields::ToJson(*t) : nlohmann::json(nullptr);
    });
    DebugCalls::Register("ItemData.AddItemNowParamRemainNum", [](DebugArgs& a) -> Json {
        // The arguments are read into locals one by one because C++ leaves the evaluation order of
        // function arguments unspecified; two a.Int() calls written inside the call could swap key
        // and num.
        const int32_t key = a.Int();
        const int32_t num = a.Int();
        a.Done();
        // No range is checked here, so a negative num reaches the method as given.
        Items().AddItemNowParamRemainNum(key, num);
        return std::nullopt;
    });
    NoArgs("ItemData.ConsuItemRotCheck", []() -> Json {
        Items().ConsuItemRotCheck();
        return std::nullopt;
    });
    DebugCalls::Register("ItemData.GetConsuItemDataToSetumeiText", [](DebugArgs& a) -> Json {
        const int32_t itemId = a.Int();
        // The caller chooses the flag; it is not taken from a held entry, so either variant can be
        // requested without owning the item.
        const bool isRot = a.Bool();
        a.Done();
        return Items().GetConsuItemDataToSetumeiText(itemId, isRot);
    });

    // ---- SkillGameData
    NoArgs("SkillGameData.Init", []() -> Json {
        Skills().Init();
        return std::nullopt;
    });
    // Answers the points held afterwards.
    DebugCalls::Register("SkillGameData.SetBySkillAndRemovePoint", [](DebugArgs& a) -> Json {
        const int32_t id = a.Int();
        a.Done();
        Skills().SetBySkillAndRemovePoint(id);
        // Answers the points of every type, because this handler only knows the skill id and not
        // which type it draws on.
        return Points(Skills());
    });
    DebugCalls::Register("SkillGameData.SetGetBySkill", [](DebugArgs& a) -> Json {
        const int32_t id = a.Int();
        a.Done();
        Skills().SetGetBySkill(id);
        return std::nullopt;
    });
    DebugCalls::Register("SkillGameData.RemoveBySkill", [](DebugArgs& a) -> Json {
        const int32_t id = a.Int();
        a.Done();
        Skills().RemoveBySkill(id);
        return std::nullopt;
    });
    NoArgs("SkillGameData.BySkillZero", []() -> Json {
        Skills().BySkillZero();
        return std::nullopt;
    });
    DebugCalls::Register("SkillGameData.IsExistSkill", [](DebugArgs& a) -> Json {
        const int32_t id = a.Int();
        a.Done();
        return Skills().IsExistSkill(id);
    });
    DebugCalls::Register("SkillGameData.IsPossibleGetSkill", [](DebugArgs& a) -> Json {
        const int32_t id = a.Int();
        a.Done();
        return Skills().IsPossibleGetSkill(id);
    });
    DebugCalls::Register("SkillGameData.GetSkillMasterData", [](DebugArgs& a) -> Json {
        const int32_t id = a.Int();
        a.Done();
        return DebugFields::ToJson(Skills().GetSkillMasterData(id));
    });
    DebugCalls::Register("SkillGameData.GetExistSkillPoint", [](DebugArgs& a) -> Json {
        const auto type = a.Enum<SKILL_TYPE>();
        a.Done();
        return Skills().GetExistSkillPoint(type);
    });
    DebugCalls::Register("SkillGameData.SetExistSkillPoint", [](DebugArgs& a) -> Json {
        const auto type = a.Enum<SKILL_TYPE>();
        // Passed on as given, negative values included; any limit has to come from SkillGameData
        // itself.
        const int32_t point = a.Int();
        a.Done();
        Skills().SetExistSkillPoint(type, point);
        return std::nullopt;
    });
    DebugCalls::Register("SkillGameData.AddExistSkillPoint", [](DebugArgs& a) -> Json {
        const auto type = a.Enum<SKILL_TYPE>();
        const int32_t point = a.Int();
        a.Done();
        Skills().AddExistSkillPoint(type, point);
        return std::nullopt;
    });
    DebugCalls::Register("SkillGameData.SetSortJoukyou", [](DebugArgs& a) -> Json {
        const auto joukyou = a.Enum<SkillGameData::SORT_JOUKYOU>();
        a.Done();
        Skills().SetSortJoukyou(joukyou);
        return std::nullopt;
    });
    // Switches one type per call, so a filter over several types takes several calls.
    DebugCalls::Register("SkillGameData.SetSortDataSkillType", [](DebugArgs& a) -> Json {
        const auto type = a.Enum<SKILL_TYPE>();
        const bool enable = a.Bool();
        a.Done();
        Skills().SetSortDataSkillType(type, enable);
        return std::nullopt;
    });
    DebugCalls::Register("SkillGameData.AddOkiniiri", [](DebugArgs& a) -> Json {
        const int32_t no = a.Int();
        a.Done();
        Skills().AddOkiniiri(no);
        return std::nullopt;
    });
    DebugCalls::Register("SkillGameData.DeleteOkiniiri", [](DebugArgs& a) -> Json {
        const int32_t no = a.Int();
        a.Done();
        Skills().DeleteOkiniiri(no);
        return std::nullopt;
    });
    DebugCalls::Register("SkillGameData.GetOkiniiriNo", [](DebugArgs& a) -> Json {
        // This is an index, whereas AddOkiniiri and DeleteOkiniiri take the no itself.
        const int32_t index = a.Int();
        a.Done();
        return Skills().GetOkiniiriNo(index);
    });
}
