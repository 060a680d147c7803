// The runner's reach into the elevator scene: its debug calls, its records and the `idle`
// condition; and the turn loop that the scene registry puts on the cabin.
#include <nlohmann/json.hpp>

#include "data/GameData.h"
#include "data/ItemData.h"
#include "data/PeopleData.h"
#include "elevator/Arrow3dManager.h"
#include "elevator/Arrow3dProc.h"
#include "elevator/ElActionData.h"
#include "elevator/ElActionManager.h"
#include "elevator/ElMainProc.h"
#include "elevator/ElMainProcHooks.h"
#include "phone/SumahoCanvasProc.h"
#include "platform/debug/DebugCalls.h"
#include "platform/engine/Layout.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "util/Util.h"

namespace {
using Json = std::optional<nlohmann::json>;
using P = ParamDef::PLAYER_PARAM;

ElMainProc& NeedMain() {
    ElMainProc* m = ElMainProc::Get();
    if (m == nullptr)
        throw DebugCallError("no elevator scene is running (no ElMainProc on GameObjTop)");
    return *m;
}

ElActionManager& NeedManager() {
    ElActionManager* m = ElActionManager::Get();
    if (m == nullptr)
        throw DebugCallError("no elevator scene is running (no ElActionManager on GameObjTop)");
    return *m;
}

// What the room and the office leave behind for the elevator: a NORMAL run with the default
// name, every parameter at its maximum and the morning's convenience-store bag. Used only when
// the scene is started directly on a record that never went through them.
void PrepareDirectStartRunRecord() {
    GameData* g = Util::GetGameData();
    if (g == nullptr) return;
    if (g->LoadNowScene() == ScreenDef::SCENE::ELEVATOR || g->GetNowDay() != 0) return;
    g->SetGameLavel(ParamDef::GAME_LEVEL::NORMAL);
    if (g->GetPlayerNameFull().empty()) g->SetPlayerName("吉澤　健");
    for (int32_t i = 0; i < static_cast<int32_t>(P::BATTERY); ++i) {
        const P p = static_cast<P>(i);
        g->SetPlayerParam(p, g->GetPlayerMaxParam(p));
    }
    ItemData* items = Util::GetItemData();
    PeopleData* people = Util::GetPeopleData();
    if (items != nullptr && items->m_itemNowParamData.empty()) {
        // The morning's convenience-store run of a NORMAL player: the first three co-workers'
        // lists accepted (each their first list) and the player's own picks, a lunch that keeps
        // plus water. The bag is everything bought, as the office hands it on.
        std::vector<int32_t> bought;
        if (people != nullptr && people->GetSelectPeopleId().empty() &&
            people->GetMyBuyItemList().empty()) {
            people->m_peopleItemGourpKind.assign(people->GetPeopleMasterDataList().size(),
                                                 PeopleData::ITEM_GROUP_KIND::KIND_A);
            for (int32_t id : {0, 1, 2}) people->AddSelectPeopleId(id);
            people->MY_ITEM_MAX = PeopleData::GetMyItemMaxByLevel(g->GetGameLevel());
            const int32_t own[] = {2, 1, 14, 20, 26};
            for (int32_t i = 0; i < people->MY_ITEM_MAX && i < static_cast<int32_t>(std::size(own));
                 ++i) {
                people->AddMyBuyItemList(own[i]);
            }
            people->SetFinishSelectShainFlag(true);
            bought = people->GetSelectPeopleAllItemId();
            const auto& mine = people->GetMyBuyItemList();
            bought.insert(bought.end(), mine.begin(), mine.end());
        }
        for (int32_t id : bought) items->SetBuyItemNowParamData(id);
    }
    g->SaveNowScene(ScreenDef::SCENE::ELEVATOR);
}

// Puts the driver, the dispatcher, the schedule and the phone on a top object that lacks them.
void EquipElevatorTop(World& world, Object& top) {
    if (top.GetComponent<RectTransform>() == nullptr)
        top.AddComponent<RectTransform>()->SetStretch();
    if (top.GetComponent<ElActionData>() == nullptr) top.AddComponent<ElActionData>();
    if (top.GetComponent<ElActionManager>() == nullptr) top.AddComponent<ElActionManager>();
    if (top.GetComponentInChildren<SumahoCanvasProc>() == nullptr)
        world.Instantiate(SumahoCanvasProc::RESOURCE, &top);
    if (top.GetComponent<ElMainProc>() == nullptr) top.AddComponent<ElMainProc>();
}
}  // namespace

Object* BuildElevatorSceneTop(World& world) {
    PrepareDirectStartRunRecord();
    Object* top = world.CreateObject("GameObjTop");
    top->SetTag("GameObjTop");
    EquipElevatorTop(world, *top);
    return top;
}

bool EquipElevatorLayoutTop(World& world) {
    Object* top = world.FindWithTag("GameObjTop");
    if (top == nullptr) {
        world.ReportError(
            "scenes/ZN_Novel.json: the cabin has no object tagged \"GameObjTop\" for the turn "
            "loop");
        return false;
    }
    PrepareDirectStartRunRecord();
    EquipElevatorTop(world, *top);
    return true;
}

void RegisterElevatorDebugCalls() {
    ComponentRegistry::Register<ElActionData>();
    ComponentRegistry::Register<ElActionManager>();
    ComponentRegistry::Register<ElMainProc>();
    ComponentRegistry::Register<SumahoCanvasProc>();

    // What a player sees: the turn waits for the player and takes the player's actions. While
    // an aftershock shakes the cabin the driver idles too, but its outcome is still to come and
    // the phone and the shout refuse the player; a script must not act in that gap either.
    RunnerConditions::Register("idle", [] {
        const ElMainProc* m = ElMainProc::Get();
        return m != nullptr && m->IsIdleForRunner() && !m->IsQwake();
    });

    DebugCalls::Register("ElMainProc.SetUpNextTurn", [](DebugArgs& a) -> Json {
        a.Done();
        NeedMain().SetUpNextTurn();
        return std::nullopt;
    });
    DebugCalls::Register("ElMainProc.TouchArrow", [](DebugArgs& a) -> Json {
        const auto type = a.Enum<ElMainProcHooks::ARROW_TYPE>();
        a.Done();
        ElMainProcHooks& cabin = NeedMain().Cabin();
        if (!cabin.GetArrowEnable(type)) {
            throw DebugCallError("arrow " + std::string(EnumToName(type)) + " is switched off now");
        }
        if (Arrow3dManager* arrows = Arrow3dManager::Get()) {
            arrows->SetTouchType(static_cast<Arrow3dProc::ARROW_TYPE>(static_cast<int32_t>(type)));
        } else {
            cabin.TouchArrowStandIn(type);
        }
        return std::nullopt;
    });
    DebugCalls::Register("ElMainProc.Arrows", [](DebugArgs& a) -> Json {
        a.Done();
        const ElMainProcHooks& cabin = NeedMain().Cabin();
        nlohmann::json j = nlohmann::json::object();
        for (int32_t i = 1; i < static_cast<int32_t>(ElMainProcHooks::ARROW_TYPE::TYPE_NUM); ++i) {
            const auto t = static_cast<ElMainProcHooks::ARROW_TYPE>(i);
            j[std::string(EnumToName(t))] = cabin.GetArrowEnable(t);
        }
        return j;
    });
    DebugCalls::Register("ElActionManager.SetAction", [](DebugArgs& a) -> Json {
        const auto kind = a.Enum<ElActionManager::ACTION_KIND>();
        a.Done();
        NeedManager().SetAction(kind);
        return std::nullopt;
    });
    DebugCalls::Register("ElActionManager.SetDenwaCallNumberText", [](DebugArgs& a) -> Json {
        const std::string text = a.String();
        a.Done();
        NeedManager().SetDenwaCallNumberText(text);
        return std::nullopt;
    });
    DebugCalls::Register("SumahoCanvasProc.OnTouchOpenButton", [](DebugArgs& a) -> Json {
        a.Done();
        SumahoCanvasProc* s = SumahoCanvasProc::Get();
        if (s == nullptr) throw DebugCallError("no phone screen in this scene");
        s->OnTouchOpenButton(true);
        return std::nullopt;
    });

    DebugRecords::RegisterVisitable<ElMainProc>("ElMainProc", [] { return ElMainProc::Get(); });
    DebugRecords::RegisterVisitable<ElActionManager>("ElActionManager",
                                                     [] { return ElActionManager::Get(); });
    DebugRecords::RegisterVisitable<SumahoCanvasProc>("SumahoCanvasProc",
                                                      [] { return SumahoCanvasProc::Get(); });
}
