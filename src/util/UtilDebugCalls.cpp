/*
 * Registers named debug calls that read and change the run's state, and the data components that
 * can be dumped as records. Each handler takes its arguments from DebugArgs, calls into Util,
 * GameData or a UI component, and returns a JSON value, or nullopt when there is nothing to
 * report. Objects are looked up when a call runs, not when it is registered, so registration needs
 * no world. A missing GameData or UI target is raised as DebugCallError by the helpers Game() and
 * At().
 */
#include "util/UtilDebugCalls.h"

#include "data/GameData.h"
#include "data/ItemData.h"
#include "data/SkillGameData.h"
#include "data/TmpData.h"
#include "platform/debug/DebugCalls.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "util/Util.h"

namespace {
using Json = std::optional<nlohmann::json>;
using P = ParamDef::PLAYER_PARAM;

// Throws instead of returning null, so handlers can use the reference without a check of their
// own.
GameData& Game() {
    GameData* g = Util::GetGameData();
    if (g == nullptr) throw DebugCallError("there is no GameData");
    return *g;
}

// Registers a call on GameData that takes no arguments.
// A component on the object at a path from the root, for the UI probes.
template <class T>
T& At(DebugArgs& a) {
    const std::string path = a.String();
    a.Done();
    World* w = Util::GetWorld();
    // A missing world is treated like a missing object, so both end in the same "no object" error
    // with the path.
    Object* o = w ? w->Find(path) : nullptr;
    if (o == nullptr) throw DebugCallError("no object " + path);
    T* t = o->GetComponent<T>();
    if (t == nullptr) throw DebugCallError(path + " has no " + std::string(T::kTypeName));
    return *t;
}

// The handler keeps its own copy of f, since it outlives this function, and fetches GameData anew
// at each call. The argument list is closed with Done() before f runs, so f never sees the
// arguments.
template <class F>
void OnGame(const char* name, F f) {
    DebugCalls::Register(name, [f](DebugArgs& a) -> Json {
        a.Done();
        return f(Game());
    });
}
}  // namespace

void RegisterFoundationDebugCalls() {
    // A getter is handed over instead of a pointer, because the component may not exist yet or may
    // be replaced later; it can return nullptr.
    DebugRecords::RegisterVisitable<GameData>("GameData", [] { return Util::GetGameData(); });
    DebugRecords::RegisterVisitable<TmpData>("TmpData", [] { return Util::GetTmpData(); });
    DebugRecords::RegisterVisitable<ItemData>("ItemData", [] { return Util::GetItemData(); });
    DebugRecords::RegisterVisitable<SkillGameData>("SkillGameData",
                                                   [] { return Util::GetSkillData(); });

    DebugCalls::Register("Util.UpdateHintText", [](DebugArgs& a) -> Json {
        a.Done();
        // Does nothing when there is no GameData, unlike the "GameData." calls, which throw.
        Util::UpdateHintText();
        return std::nullopt;
    });
    DebugCalls::Register("Util.GetNowDayStr", [](DebugArgs& a) -> Json {
        a.Done();
        return Util::GetNowDayStr();
    });
    DebugCalls::Register("Util.GetPlayTimeText",
                         [](DebugArgs& a) -> Json { return Util::GetPlayTimeText(a.Float()); });
    DebugCalls::Register("Util.ConvDenwaNumToCharaKind", [](DebugArgs& a) -> Json {
        return std::string(EnumToName(Util::ConvDenwaNumToCharaKind(a.String())));
    });
    DebugCalls::Register("Util.GetRandom", [](DebugArgs& a) -> Json {
        // Read into a local first: C++ does not fix the order in which function arguments are
        // evaluated, so two a.Int() calls in one argument list could swap min and max. The draw
        // comes from the rules' stream, so using this call shifts the draws the game makes
        // afterwards.
        const int32_t min = a.Int();
        return Util::GetRandom(min, a.Int());
    });
    // Also takes one draw from the rules' stream.
    DebugCalls::Register("Util.GetKakurituResult",
                         [](DebugArgs& a) -> Json { return Util::GetKakurituResult(a.Int()); });

    DebugCalls::Register("GameData.Init", [](DebugArgs& a) -> Json {
        a.Done();
        Game().Init();
        return std::nullopt;
    });
    DebugCalls::Register("GameData.GetPlayerMaxParam", [](DebugArgs& a) -> Json {
        return Game().GetPlayerMaxParam(a.Enum<P>());
    });
    DebugCalls::Register("GameData.GetPlayerParam",
                         [](DebugArgs& a) -> Json { return Game().GetPlayerParam(a.Enum<P>()); });
    DebugCalls::Register("GameData.AddPlayerParam", [](DebugArgs& a) -> Json {
        // Read before the amount for the same reason of argument order.
        const P kind = a.Enum<P>();
        Game().AddPlayerParam(kind, a.Int());
        return std::nullopt;
    });
    DebugCalls::Register("GameData.SetPlayerName", [](DebugArgs& a) -> Json {
        Game().SetPlayerName(a.String());
        return std::nullopt;
    });
    DebugCalls::Register("GameData.SetRoomCondition", [](DebugArgs& a) -> Json {
        Game().SetRoomCondition(a.Enum<ParamDef::ROOM_CONDITION>());
        return std::nullopt;
    });
    OnGame("GameData.GetPlayerName", [](GameData& g) -> Json { return g.GetPlayerName(); });
    OnGame("GameData.GetPlayerCallName", [](GameData& g) -> Json { return g.GetPlayerCallName(); });
    OnGame("GameData.IsKakogawaRidatu", [](GameData& g) -> Json { return g.IsKakogawaRidatu(); });
    OnGame("GameData.GetShikanoItaiVoiceKind",
           [](GameData& g) -> Json { return g.GetShikanoItaiVoiceKind(); });
    OnGame("GameData.UpdateActionKakuritu", [](GameData& g) -> Json {
        g.UpdateActionKakuritu();
        return std::nullopt;
    });
    OnGame("GameData.UpdateKehai", [](GameData& g) -> Json {
        // Updates first, so the value returned is the state after this update, not the one before
        // it.
        g.UpdateKehai();
        return g.IsKehai();
    });
    OnGame("GameData.IsBatteryDown", [](GameData& g) -> Json { return g.IsBatteryDown(); });
    OnGame("GameData.CheckRoomConditionRecover",
           [](GameData& g) -> Json { return g.CheckRoomConditionRecover(); });
    OnGame("GameData.GetMainBgmStr", [](GameData& g) -> Json { return g.GetMainBgmStr(); });

    // What the player would see or has done on screen.
    DebugCalls::Register("Ui.GetText", [](DebugArgs& a) -> Json { return At<Text>(a).GetText(); });
    // Reads the count kept by the button and does not press it.
    DebugCalls::Register("Ui.GetClickCount",
                         [](DebugArgs& a) -> Json { return At<Button>(a).GetClickCount(); });
    DebugCalls::Register("Ui.IsToggleOn",
                         [](DebugArgs& a) -> Json { return At<Toggle>(a).m_isOn; });
    DebugCalls::Register("Ui.GetScrollPosition", [](DebugArgs& a) -> Json {
        return At<ScrollView>(a).GetVerticalNormalizedPosition();
    });
}
