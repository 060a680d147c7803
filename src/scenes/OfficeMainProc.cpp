/*
 * Drives the office from the opening scenes to the store and on to the elevator, one step per
 * frame in Update. The buttons act only in STEP_SELECT: a handler opens something and sets the
 * step that waits for it, and that step leads back or onward. The save marker in EtcSaveData picks
 * the entry step after a restart, and m_dispType tells the handlers whether the office or the
 * store is on show. The dream, set by one event flag, uses the same steps but ends after enough
 * different co-workers have been spoken to.
 */
#include "scenes/OfficeMainProc.h"

#include <algorithm>
#include <string>

#include "data/EtcSaveData.h"
#include "data/GameData.h"
#include "data/ItemData.h"
#include "data/PeopleData.h"
#include "data/SaveManager.h"
#include "definitions/WordStrings.h"
#include "items/ItemCanvasProc.h"
#include "novel/NovelDef.h"
#include "novel/ZnNovelMain.h"
#include "phone/CommonPlayerParamOnlyDispProc.h"
#include "phone/PhoneUiUtil.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "scenes/CommonSceneLoader.h"
#include "scenes/OfficeCanvasProc.h"
#include "scenes/OfficeMyItemList.h"
#include "scenes/OfficePeopleSelectManager.h"
#include "scenes/OfficeSelectShainList.h"
#include "settings/SonotaBtnProc.h"
#include "sound/SoundManager.h"
#include "util/DebugCalls.h"
#include "util/Util.h"
#include "widgets/CommonBlackMask.h"
#include "widgets/CommonPopUpWindow.h"
#include "widgets/CommonSpriteChange.h"

using F = GameData::EVENT_FLAG;
using OS = EtcSaveData::OFFICE_SAVE;
using SM = OfficePeopleSelectManager;

namespace {
// Where the item list stands while an office side panel sits under it: two rows of plates.
constexpr float kPanelListY = -320.0f;
constexpr float kPanelListHeight = 340.0f;
}  // namespace

bool OfficeMainProc::IsYume() {
    const GameData* g = Util::GetGameData();
    return g != nullptr && g->IsEventFlag(F::HOUKAI_BILL_SYATYOU_KAIWA);
}

// Looks the driver up on each call and gives null when the game's main object carries no
// OfficeMainProc.
OfficeMainProc* OfficeMainProc::Get() {
    Object* top = Util::GetGameMainObj();
    return top != nullptr ? top->GetComponent<OfficeMainProc>() : nullptr;
}

void OfficeMainProc::Awake() {
    Object& o = GetObject();
    m_canvasProc = o.RequireChildComponent<OfficeCanvasProc>(OfficeCanvasProc::OBJECT_NAME);
    // Code after Awake goes through Canvas() and this Ref, because the screen destroys itself at
    // the end of the store while the driver goes on.
    m_canvasRef = m_canvasProc->GetRefAs<OfficeCanvasProc>();
    Object* bg = o.RequireChild("Bg");
    o.RequireChildComponent<CommonSpriteChange>("Bg");
    m_Bg = bg->GetRef();
    const std::string c = std::string(OfficeCanvasProc::OBJECT_NAME) + "/";
    PhoneUiUtil::Bind<OfficeMainProc>(o, c + "BuyBtn", this,
                                      [](OfficeMainProc& p) { p.OnTouchBuyBtn(); });
    PhoneUiUtil::Bind<OfficeMainProc>(o, c + "Header/ItemListBtn", this,
                                      [](OfficeMainProc& p) { p.OnTouchItemListBtn(); });
    PhoneUiUtil::Bind<OfficeMainProc>(o, c + "NextBtn", this,
                                      [](OfficeMainProc& p) { p.OnTouchKonbiniGo(); });
    PhoneUiUtil::Bind<OfficeMainProc>(o, c + "Header/MenuBtn", this,
                                      [](OfficeMainProc& p) { p.OnTouchMenuBtn(); });
    PhoneUiUtil::Bind<OfficeMainProc>(o, c + "Header/StatusBtn", this,
                                      [](OfficeMainProc& p) { p.OnTouchStatusBtn(); });

    if (ZnNovelMain* n = ZnNovelMain::Get()) m_znNovelMain = n->GetRefAs<ZnNovelMain>();
    m_isHideShain = false;
    m_nQwakeAfter_Kaiwa_Count = 0;
    m_QwakeAfter_KaiwaLsit.clear();
    m_step = STEP::STEP_SCENE_LOADER_WAIT;
    m_dispType = DISP_TYPE::NONE;
    // The screen stays hidden until the opening scenes are over.
    m_canvasProc->Enable(false);
    const EtcSaveData* etc = Util::GetEtcSaveData();
    const OS e = etc != nullptr ? etc->GetOfficeSave() : OS::NONE;
    // The store's resume paths start behind black: the office must never flash up first.
    if ((e == OS::SELECT_SYAIN_END || e == OS::KONBINI_NOVEL_END || e == OS::KONBINI_ALL_END) &&
        !IsYume()) {
        if (CommonBlackMask* m = Util::CreateBlackMask(CommonBlackMask::DEFAULT_TIME,
                                                       CommonBlackMask::DEFAULT_TIME)) {
            // SetAlphaMax comes after DispStart so that the mask is black from the first frame. It
            // is kept in m_BlackMask for STEP_KONBINI_CHANGE or STEP_KONBINI_FINISH_SETUP, which
            // lift it.
            m->DispStart();
            m->SetAlphaMax();
            m_BlackMask = m->GetRefAs<CommonBlackMask>();
        }
    }
}

// Null once the screen has faded out and destroyed itself, which is why callers test it.
OfficeCanvasProc* OfficeMainProc::Canvas() const {
    return m_canvasRef.Get();
}

bool OfficeMainProc::IsNovelBusy() const {
    const ZnNovelMain* n = m_znNovelMain.Get();
    return n != nullptr && n->IsBusy();
}

void OfficeMainProc::StartOpeningNovel(int32_t number) {
    if (ZnNovelMain* n = m_znNovelMain.Get())
        n->StartNovel(NovelDef::GetNovelLavel(NovelDefine::NOVEL_TYPE::OPENING, number));
}

void OfficeMainProc::PlayHanyou(const std::string& name, const std::vector<std::string>& lines) {
    ZnNovelMain* n = m_znNovelMain.Get();
    if (n == nullptr) return;
    std::vector<NovelDef::HANYOU_DATA> data;
    for (const std::string& l : lines) data.push_back(NovelDef::CreateHanyouCommentData(name, l));
    n->SetUpHanyouText(data);
}

// Music brought along from the scene before is left running and not started again from the top;
// only silence starts BGM_NAME, and then as a loop.
void OfficeMainProc::PlayBgmIfSilent() {
    SoundManager* s = SoundManager::Get();
    if (s == nullptr || s->GetAudioSouce(SoundManager::SOUCE_TYPE::BGM)->IsPlaying()) return;
    s->PlayBGM(BGM_NAME);
    s->LoopBGM(true);
}

// Locks the carousel while something is open over it and frees it on the way back to STEP_SELECT.
// Both ways also recentre it and end a drag, through SetDragSelectStatus.
void OfficeMainProc::SetCarousel(bool possible) {
    if (OfficeCanvasProc* c = Canvas())
        c->SetDragSelectStatus(
            static_cast<int32_t>(possible ? SM::STATUS::POSSIBLE : SM::STATUS::DISABLE));
}

// Needed whenever the accepted requests may have changed: the screen itself notices only a new
// plate in the centre.
void OfficeMainProc::RefreshOfficeScreen() {
    OfficeCanvasProc* c = Canvas();
    if (c == nullptr) return;
    c->UpdateBuyBtn();
    c->UpdateCountText();
    c->UpdatePlateMarks();
}

// Gives null on failure and empties m_ItemCanvas, so no later step can pick up an earlier item
// screen; callers then stay in STEP_SELECT or go back to it. An object without the component is
// destroyed here, because no Ref to it is kept for a later step to remove it.
ItemCanvasProc* OfficeMainProc::OpenItemCanvas() {
    Object* o =
        Util::CreateWidgetObject(ItemCanvasProc::RESOURCE, ItemCanvasProc::OBJECT_NAME, true);
    ItemCanvasProc* item = o != nullptr ? o->GetComponent<ItemCanvasProc>() : nullptr;
    if (o != nullptr && item == nullptr) {
        GetWorld().ReportError(std::string(ItemCanvasProc::RESOURCE) +
                               ".json: has no ItemCanvasProc component");
        o->Destroy();
    }
    m_ItemCanvas = item != nullptr ? item->GetRefAs<ItemCanvasProc>() : Ref<ItemCanvasProc>{};
    return item;
}

// Moves the list and the plate for an empty list alike, since either can be the one on show; only
// height and vertical position change.
void OfficeMainProc::FitItemListForPanel(ItemCanvasProc& item) {
    // The side panel takes the space under two rows of items; the list scrolls for the rest.
    for (const char* path : {"Window/List", "Window/NoItemDispPlate"}) {
        // The item screen bound both in its Awake, so they are there.
        Object* o = item.GetObject().FindChild(path);
        if (auto* rt = o != nullptr ? o->GetComponent<RectTransform>() : nullptr) {
            rt->m_pos.y = kPanelListY;
            rt->m_size.y = kPanelListHeight;
        }
    }
}

// Runs after SetBuyList, and the panel has to exist by now: the item screen hands it over as a
// plain Object, so the component is looked up. Without it the list keeps its full height and no
// callback is set.
void OfficeMainProc::WireShainList(ItemCanvasProc& item) {
    Object* o = item.m_shainList.Get();
    OfficeSelectShainList* list = o != nullptr ? o->GetComponent<OfficeSelectShainList>() : nullptr;
    if (list == nullptr) {
        GetWorld().ReportError(std::string(ItemCanvasProc::SHAIN_LIST_RESOURCE) +
                               ".json: no OfficeSelectShainList in the item screen");
        return;
    }
    FitItemListForPanel(item);
    const Ref<ItemCanvasProc> ref = item.GetRefAs<ItemCanvasProc>();
    // The callback holds a Ref and not the reference passed in, so it does nothing if the panel
    // calls after the item screen is gone. Here -1 takes the place of a co-worker's id.
    list->m_onRemoved = [ref] {
        if (ItemCanvasProc* i = ref.Get()) i->SetBuyList(-1, true);
    };
}

// Ties the two halves together in both directions. The panel passes on a selected key or a removal
// and asks the item screen which key is selected; the item screen tells the panel to redraw when
// its list has been built, with the count to redraw for. Each side holds only a Ref to the other.
void OfficeMainProc::WireMyItemList(ItemCanvasProc& item) {
    Object* o = item.m_MyBuyList.Get();
    OfficeMyItemList* list = o != nullptr ? o->GetComponent<OfficeMyItemList>() : nullptr;
    if (list == nullptr) {
        GetWorld().ReportError(std::string(ItemCanvasProc::MY_BUY_LIST_RESOURCE) +
                               ".json: no OfficeMyItemList in the item screen");
        return;
    }
    FitItemListForPanel(item);
    const Ref<ItemCanvasProc> ref = item.GetRefAs<ItemCanvasProc>();
    const Ref<OfficeMyItemList> panel = list->GetRefAs<OfficeMyItemList>();
    list->m_onSelect = [ref](int32_t key) {
        if (ItemCanvasProc* i = ref.Get()) i->SelectKey(key);
    };
    list->m_getSelectKey = [ref] {
        const ItemCanvasProc* i = ref.Get();
        return i != nullptr ? i->m_selectUniqueID : -1;
    };
    list->m_onRemoved = [ref] {
        if (ItemCanvasProc* i = ref.Get()) i->OnMyBuyItemRemoved();
    };
    item.m_onOfficeListBuilt = [panel](int32_t normalCount) {
        if (OfficeMyItemList* p = panel.Get()) p->Redraw(normalCount);
    };
    // SetMyBuyList ran before m_onOfficeListBuilt was set, so the first redraw is made by hand.
    list->Redraw(item.GetBtnCount());
}

// Picks the dream's reply and keeps count of it. A co-worker already in m_QwakeAfter_KaiwaLsit
// gives the one repeat line and changes nothing. A new one takes the line of the current count:
// the first conversation reads texts[0], or texts[YUME_FEMALE_OFFSET] if gender is 1, and the
// second reads one entry further. The constants have to keep each index below 12.
std::string OfficeMainProc::TakeYumeComment(int32_t id) {
    std::string texts[12];
    WordStrings::GetQwakeAfterPeopleComment(texts);
    if (std::find(m_QwakeAfter_KaiwaLsit.begin(), m_QwakeAfter_KaiwaLsit.end(), id) !=
        m_QwakeAfter_KaiwaLsit.end()) {
        return texts[YUME_SECOND_TALK_LINE];
    }
    // The first conversation of the dream cuts the music; the test has to come before the id is
    // stored below.
    if (m_QwakeAfter_KaiwaLsit.empty()) {
        if (SoundManager* s = SoundManager::Get()) s->StopBGM();
    }
    const PeopleData* p = Util::GetPeopleData();
    const bool female = p != nullptr && p->GetPeopleMasterData(id).gender == 1;
    const int32_t count = std::min(m_nQwakeAfter_Kaiwa_Count, YUME_KAIWA_NUM - 1);
    ++m_nQwakeAfter_Kaiwa_Count;
    m_QwakeAfter_KaiwaLsit.push_back(id);
    return texts[count + (female ? YUME_FEMALE_OFFSET : 0)];
}

// ---- buttons

void OfficeMainProc::OnTouchBuyBtn() {
    // The same guard opens every button handler: a tap that arrives while a novel, list or window
    // is open is dropped, so no two of them run together.
    if (m_step != STEP::STEP_SELECT) return;
    OfficeCanvasProc* c = Canvas();
    if (c == nullptr) return;
    if (m_dispType == DISP_TYPE::KONBINI) {
        if (ItemCanvasProc* item = OpenItemCanvas()) {
            // Filled before it is wired, because WireMyItemList needs the panel and the button
            // count from it. If no item screen could be made, the step stays STEP_SELECT and the
            // button can be tapped again.
            item->SetMyBuyList();
            WireMyItemList(*item);
            c->BuyBtnFuwaFuwaEnable(false);
            m_step = STEP::STEP_MY_BUY_LIST;
        }
        return;
    }
    const PeopleData* p = Util::GetPeopleData();
    if (p == nullptr) return;
    const int32_t id = c->GetCenterId();
    const PeopleDataEntry& row = p->GetPeopleMasterData(id);
    const std::string line = IsYume() ? TakeYumeComment(id) : row.comment;
    PlayHanyou(row.name, {line});
    SetCarousel(false);
    c->BuyBtnFuwaFuwaEnable(false);
    m_step = STEP::STEP_NOVEL_00;
}

void OfficeMainProc::OnTouchItemListBtn() {
    if (m_step != STEP::STEP_SELECT) return;
    OfficeCanvasProc* c = Canvas();
    ItemCanvasProc* item = OpenItemCanvas();
    if (item == nullptr) return;
    SetCarousel(false);
    if (c != nullptr) c->BuyBtnFuwaFuwaEnable(false);
    // The second argument is true here, for the list with the side panel, and false in
    // STEP_NOVEL_00, where one co-worker's request is to be answered.
    item->SetBuyList(c != nullptr ? c->GetCenterId() : 0, true);
    WireShainList(*item);
    m_step = STEP::STEP_ALL_ITEM_LIST;
}

// One button asks both questions: m_dispType chooses between going to the store and ending the
// shopping, and STEP_KONBINI_KAKUNIN tests it again to act on a Yes. A pop-up that cannot be made
// counts there as a No.
void OfficeMainProc::OnTouchKonbiniGo() {
    if (m_step != STEP::STEP_SELECT) return;
    SetCarousel(false);
    const std::string text = m_dispType == DISP_TYPE::KONBINI
                                 ? WordStrings::GetKonbiniEndPopUpText()
                                 : WordStrings::GetKonbiniGoConfirmText();
    CommonPopUpWindow::PopUpData d{"", text, CommonPopUpWindow::BTN_TYPE::YES_AND_NO, "", ""};
    if (CommonPopUpWindow* p = Util::CreatePopUpWindow(d)) {
        p->SetSortOrder(CommonPopUpWindow::SORT_ORDER_TOP);
        m_popup = p->GetRefAs<CommonPopUpWindow>();
    }
    m_step = STEP::STEP_KONBINI_KAKUNIN;
}

void OfficeMainProc::OnTouchMenuBtn() {
    if (m_step != STEP::STEP_SELECT) return;
    SetCarousel(false);
    SonotaBtnProc* s = Util::CreateSystemMenu();
    if (s != nullptr) {
        // The notebook is the record of the run before the ending; the dream does not open it.
        if (IsYume()) s->SetTetyouBtnActive(false);
        m_sonotaProc = s->GetRefAs<SonotaBtnProc>();
    }
    m_step = STEP::STEP_SYSTEM_MENU;
}

void OfficeMainProc::OnTouchStatusBtn() {
    if (m_step != STEP::STEP_SELECT) return;
    SetCarousel(false);
    if (OfficeCanvasProc* c = Canvas()) c->BuyBtnFuwaFuwaEnable(false);
    if (CommonPlayerParamOnlyDispProc* d = CommonPlayerParamOnlyDispProc::Create()) {
        m_paramDisp = d->GetRefAs<CommonPlayerParamOnlyDispProc>();
    }
    m_step = STEP::STEP_PLAYER_PARAM_DISP;
}

// ---- the store and the hand-over

void OfficeMainProc::SwitchToKonbini() {
    if (Object* bg = m_Bg.Get()) {
        if (auto* s = bg->GetComponent<CommonSpriteChange>()) s->SpriteChange(BG_SPRITE_KONBINI);
    }
    // From now on OnTouchBuyBtn opens the player's own shopping and OnTouchKonbiniGo asks about
    // ending it. STEP_KONBINI_CHANGE makes this switch while the mask is black.
    m_dispType = DISP_TYPE::KONBINI;
    if (OfficeCanvasProc* c = Canvas()) {
        c->Enable(true);
        c->SetDispTypeKonbini();
    }
}

// Resets the current items in ItemData, then hands over each bought item by its own call, so an id
// in both lists is handed over twice. The scene change is started even if the data is missing.
void OfficeMainProc::HandOverToElevator() {
    ItemData* items = Util::GetItemData();
    const PeopleData* people = Util::GetPeopleData();
    if (items != nullptr && people != nullptr) {
        items->InitItemNowParamData();
        // The player's own lunch first, then everyone's requests in the order they were taken.
        for (int32_t id : people->GetMyBuyItemList()) items->SetBuyItemNowParamData(id);
        for (int32_t id : people->GetSelectPeopleAllItemId()) items->SetBuyItemNowParamData(id);
    }
    Util::CreateSceneLoader(CommonSceneLoader::SCENE::ELEVATOR, true);
}

// Called only when IsYume holds, which already needs GameData. Status and battery are set before
// LoadScene so that the next scene finds them.
void OfficeMainProc::StartYumeElevator() {
    GameData* g = Util::GetGameData();
    if (g == nullptr) return;
    g->SetPlayStatus(GameData::PLAY_STATUS::YUME_NO_NAKA);
    g->SetPlayerParam(ParamDef::PLAYER_PARAM::BATTERY, YUME_BATTERY);
    if (CommonBlackMask* m = Util::CreateBlackMask(1, 1)) m->DispStart();
    // Straight into the dream: no loader, so the run's stage stays the office.
    GetWorld().LoadScene("ZN_Novel");
}

// ---- per frame

void OfficeMainProc::Update() {
    // Fetched anew each frame, because the screen can be gone. Each case ends in a break, so a
    // step set here takes effect on the next Update.
    OfficeCanvasProc* c = Canvas();
    switch (m_step) {
        case STEP::STEP_NONE:
        case STEP::STEP_SCENE_CHANGE_WAIT:
            break;
        case STEP::STEP_SCENE_LOADER_WAIT: {
            if (!Util::IsSceneChangeEnd()) break;
            const EtcSaveData* etc = Util::GetEtcSaveData();
            const OS e = etc != nullptr ? etc->GetOfficeSave() : OS::NONE;
            const bool yume = IsYume();
            // The marker and the dream choose together: SYATYOU_NOVEL_END enters
            // STEP_OPENING_NOVEL_06 with no novel started and so goes straight to the office. The
            // store's markers count only outside the dream; inside it they fall to the last branch
            // and the dream opens from its first scene.
            if (e == OS::SYATYOU_NOVEL_END) {
                if (yume) PlayBgmIfSilent();
                m_step = STEP::STEP_OPENING_NOVEL_06;
            } else if ((e == OS::SELECT_SYAIN_END || e == OS::KONBINI_NOVEL_END) && !yume) {
                PlayBgmIfSilent();
                if (PeopleData* p = Util::GetPeopleData()) p->SetFinishSelectShainFlag(true);
                if (c != nullptr) c->Enable(true);
                m_isKonbiniChanged = false;
                m_step = STEP::STEP_KONBINI_CHANGE;
            } else if (e == OS::KONBINI_ALL_END && !yume) {
                if (c != nullptr) c->DestroyObj();
                m_step = STEP::STEP_KONBINI_FINISH_SETUP;
            } else {
                StartOpeningNovel(yume ? NOVEL_YUME_00 : NOVEL_SYATYOU_00);
                m_step = STEP::STEP_OPENING_NOVEL_05;
            }
            if (!yume) PlayBgmIfSilent();
            break;
        }
        case STEP::STEP_OPENING_NOVEL_05:
            if (IsNovelBusy()) break;
            // One mask covers the gap between the two opening scenes: this step starts the
            // darkening, the next two lift the mask and remove it. Without a mask both pass at
            // once.
            if (CommonBlackMask* m = Util::CreateBlackMask(CommonBlackMask::DEFAULT_TIME,
                                                           CommonBlackMask::DEFAULT_TIME)) {
                m->DispStart();
                m_BlackMask = m->GetRefAs<CommonBlackMask>();
            }
            m_step = STEP::STEP_BLACK_MASK_WAIT_00;
            break;
        case STEP::STEP_BLACK_MASK_WAIT_00: {
            CommonBlackMask* m = m_BlackMask.Get();
            if (m != nullptr && !m->IsDipsFinish()) break;
            if (m != nullptr) m->HideStart();
            m_step = STEP::STEP_BLACK_MASK_WAIT_01;
            break;
        }
        case STEP::STEP_BLACK_MASK_WAIT_01: {
            CommonBlackMask* m = m_BlackMask.Get();
            if (m != nullptr && !m->IsHideFinish()) break;
            if (m != nullptr) m->DestroyObj();
            m_BlackMask = {};
            StartOpeningNovel(IsYume() ? NOVEL_YUME_01 : NOVEL_SYATYOU_01);
            m_step = STEP::STEP_OPENING_NOVEL_06;
            break;
        }
        case STEP::STEP_OPENING_NOVEL_06:
            if (IsNovelBusy()) break;
            if (c != nullptr) c->Enable(true);
            m_step = STEP::STEP_DATA_SET;
            break;
        case STEP::STEP_DATA_SET:
            // From here a restart skips the opening scenes. A resumed run passes through as well
            // and writes the same marker again.
            if (EtcSaveData* etc = Util::GetEtcSaveData())
                etc->SetOfficeSave(OS::SYATYOU_NOVEL_END);
            SaveManager::FullSave();
            m_dispType = DISP_TYPE::OFFICE;
            SetCarousel(true);
            RefreshOfficeScreen();
            m_step = STEP::STEP_SELECT;
            break;
        case STEP::STEP_SELECT:
            // Tested only here, so the last conversation, counted at the tap, is read to its end
            // in STEP_NOVEL_00 before the dream moves on.
            if (IsYume() && m_nQwakeAfter_Kaiwa_Count >= YUME_KAIWA_NUM) {
                StartYumeElevator();
                m_step = STEP::STEP_SCENE_CHANGE_WAIT;
            }
            break;
        case STEP::STEP_NOVEL_00: {
            if (IsNovelBusy()) break;
            if (IsYume()) {
                SetCarousel(true);
                if (c != nullptr) c->BuyBtnFuwaFuwaEnable(true);
                m_step = STEP::STEP_SELECT;
                break;
            }
            ItemCanvasProc* item = OpenItemCanvas();
            if (item == nullptr) {
                SetCarousel(true);
                m_step = STEP::STEP_SELECT;
                break;
            }
            item->SetBuyList(c != nullptr ? c->GetCenterId() : 0, false);
            m_step = STEP::STEP_BUY_ITEM_LIST;
            break;
        }
        case STEP::STEP_BUY_ITEM_LIST: {
            ItemCanvasProc* item = m_ItemCanvas.Get();
            if (item != nullptr && !item->IsDone()) break;
            const bool yes = item != nullptr && item->GetResult() == ItemCanvasProc::RESULT::YES;
            if (item != nullptr) item->DestroyObj();
            m_ItemCanvas = {};
            PeopleData* p = Util::GetPeopleData();
            // The carousel has been locked since the tap, so the centre is still the co-worker who
            // was spoken to.
            const int32_t id = c != nullptr ? c->GetCenterId() : 0;
            if (p == nullptr) {
                m_step = STEP::STEP_NOVEL_01;
                break;
            }
            const PeopleDataEntry& row = p->GetPeopleMasterData(id);
            // A request can be taken on once, and only while fewer than four are.
            if (yes &&
                static_cast<int32_t>(p->GetSelectPeopleId().size()) < PeopleData::ITEM_LIST_MAX) {
                // Remembered for STEP_NOVEL_01, which redraws the marks, the count and the button
                // only after the reply has been read. With three requests taken the test lets this
                // one in as the fourth; with four taken even a Yes gets noComment.
                m_isHideShain = true;
                p->AddSelectPeopleId(id);
                PlayHanyou(row.name, {row.yesComment});
            } else {
                PlayHanyou(row.name, {row.noComment});
            }
            m_step = STEP::STEP_NOVEL_01;
            break;
        }
        case STEP::STEP_NOVEL_01:
            if (IsNovelBusy()) break;
            if (c != nullptr) {
                // Must come before RefreshOfficeScreen, which switches the button's effect off
                // again when the centred co-worker has just been accepted.
                c->BuyBtnFuwaFuwaEnable(true);
                if (m_isHideShain) RefreshOfficeScreen();
            }
            m_isHideShain = false;
            SetCarousel(true);
            m_step = STEP::STEP_SELECT;
            break;
        case STEP::STEP_ALL_ITEM_LIST: {
            ItemCanvasProc* item = m_ItemCanvas.Get();
            if (item != nullptr && !item->IsDone()) break;
            if (c != nullptr) c->BuyBtnFuwaFuwaEnable(true);
            if (item != nullptr) item->DestroyObj();
            m_ItemCanvas = {};
            // Requests may have been removed in the side panel, so the office is redrawn. At the
            // store the carousel is hidden and those rules do not apply.
            if (m_dispType == DISP_TYPE::OFFICE) {
                SetCarousel(true);
                RefreshOfficeScreen();
            }
            m_step = STEP::STEP_SELECT;
            break;
        }
        case STEP::STEP_KONBINI_KAKUNIN: {
            CommonPopUpWindow* p = m_popup.Get();
            if (p != nullptr && !p->IsDone()) break;
            const bool yes = p != nullptr && p->GetResult() == CommonPopUpWindow::RESULT::YES;
            if (p != nullptr) p->DestroyObj();
            m_popup = {};
            if (!yes) {
                SetCarousel(true);
                m_step = STEP::STEP_SELECT;
                break;
            }
            if (CommonBlackMask* m = Util::CreateBlackMask(CommonBlackMask::DEFAULT_TIME,
                                                           CommonBlackMask::DEFAULT_TIME)) {
                m->DispStart();
                m_BlackMask = m->GetRefAs<CommonBlackMask>();
            }
            EtcSaveData* etc = Util::GetEtcSaveData();
            if (m_dispType == DISP_TYPE::OFFICE) {
                if (PeopleData* people = Util::GetPeopleData())
                    people->SetFinishSelectShainFlag(true);
                if (etc != nullptr) etc->SetOfficeSave(OS::SELECT_SYAIN_END);
                m_isKonbiniChanged = false;
                m_step = STEP::STEP_KONBINI_CHANGE;
            } else {
                if (c != nullptr) c->DestroyObj();
                if (etc != nullptr) etc->SetOfficeSave(OS::KONBINI_ALL_END);
                m_step = STEP::STEP_KONBINI_FINISH_SETUP;
            }
            // Comes after both branches, so the save holds the marker of the stage just begun and
            // a restart resumes there.
            SaveManager::FullSave();
            break;
        }
        case STEP::STEP_SYSTEM_MENU: {
            SonotaBtnProc* s = m_sonotaProc.Get();
            if (s != nullptr && !s->IsFinish()) break;
            if (s != nullptr) s->GetObject().Destroy();
            m_sonotaProc = {};
            SetCarousel(true);
            m_step = STEP::STEP_SELECT;
            break;
        }
        case STEP::STEP_KONBINI_CHANGE: {
            CommonBlackMask* m = m_BlackMask.Get();
            // This step runs in two halves, split by m_isKonbiniChanged: first wait for black,
            // switch to the store and begin to lift the mask; then wait until it is gone and start
            // the arrival lines.
            if (!m_isKonbiniChanged) {
                if (m != nullptr && !m->IsDipsFinish()) break;
                SwitchToKonbini();
                if (m != nullptr) m->HideStart();
                m_isKonbiniChanged = true;
                break;
            }
            if (m != nullptr && !m->IsHideFinish()) break;
            if (m != nullptr) m->DestroyObj();
            m_BlackMask = {};
            const EtcSaveData* etc = Util::GetEtcSaveData();
            // A run resumed from KONBINI_NOVEL_END has had the arrival lines already and goes on
            // without them.
            if (etc == nullptr || etc->GetOfficeSave() != OS::KONBINI_NOVEL_END) {
                std::string lines[2];
                WordStrings::GetKonbiniStartText(lines);
                const GameData* g = Util::GetGameData();
                PlayHanyou(g != nullptr ? g->GetPlayerName() : "", {lines[0], lines[1]});
            }
            m_step = STEP::STEP_NOVEL_02;
            break;
        }
        case STEP::STEP_NOVEL_02:
            if (IsNovelBusy()) break;
            if (EtcSaveData* etc = Util::GetEtcSaveData())
                etc->SetOfficeSave(OS::KONBINI_NOVEL_END);
            SaveManager::FullSave();
            if (c != nullptr) {
                // SetDispTypeKonbini hid the button for the arrival lines. The next-button is
                // checked too, because a resumed run may come with its lunch already full.
                c->ShowBuyBtn(true);
                c->UpdateKonbiniNextBtn();
            }
            m_step = STEP::STEP_SELECT;
            break;
        case STEP::STEP_MY_BUY_LIST: {
            ItemCanvasProc* item = m_ItemCanvas.Get();
            if (item != nullptr && !item->IsDone()) break;
            if (c != nullptr) c->BuyBtnFuwaFuwaEnable(true);
            if (item != nullptr) item->DestroyObj();
            m_ItemCanvas = {};
            if (c != nullptr) c->UpdateKonbiniNextBtn();
            m_step = STEP::STEP_SELECT;
            break;
        }
        case STEP::STEP_PLAYER_PARAM_DISP: {
            CommonPlayerParamOnlyDispProc* d = m_paramDisp.Get();
            if (d != nullptr && !d->IsDone()) break;
            if (d != nullptr) d->DestroyObj();
            m_paramDisp = {};
            SetCarousel(true);
            if (c != nullptr) c->BuyBtnFuwaFuwaEnable(true);
            m_step = STEP::STEP_SELECT;
            break;
        }
        case STEP::STEP_KONBINI_FINISH_SETUP: {
            CommonBlackMask* m = m_BlackMask.Get();
            // Three cases: no mask starts one and comes back next frame, a mask still darkening
            // waits, and a black one goes on. If none can be made, the change goes ahead without
            // darkness.
            if (m == nullptr) {
                // Resumed here without the mask of the store's end: darken now.
                if (CommonBlackMask* n = Util::CreateBlackMask(CommonBlackMask::DEFAULT_TIME,
                                                               CommonBlackMask::DEFAULT_TIME)) {
                    n->DispStart();
                    m_BlackMask = n->GetRefAs<CommonBlackMask>();
                    break;
                }
            } else if (!m->IsDipsFinish()) {
                break;
            }
            // Removed under black, so the last opening scene plays without the store behind it.
            if (Object* bg = m_Bg.Get()) bg->Destroy();
            m_Bg = {};
            if (m != nullptr) m->HideStart();
            m_step = STEP::STEP_OPNING_NOVEL_07_SETUP;
            break;
        }
        case STEP::STEP_OPNING_NOVEL_07_SETUP: {
            CommonBlackMask* m = m_BlackMask.Get();
            if (m != nullptr && !m->IsHideFinish()) break;
            if (m != nullptr) m->DestroyObj();
            m_BlackMask = {};
            StartOpeningNovel(NOVEL_KONBINI_END);
            m_step = STEP::STEP_OPNING_NOVEL_07;
            break;
        }
        case STEP::STEP_OPNING_NOVEL_07:
            if (IsNovelBusy()) break;
            HandOverToElevator();
            // Kept in memory only: the elevator's first save writes it.
            if (EtcSaveData* etc = Util::GetEtcSaveData()) etc->SetOfficeSave(OS::NONE);
            m_step = STEP::STEP_SCENE_CHANGE_WAIT;
            break;
    }
}

// ---- the scene

bool BuildOfficeScene(World& world) {
    // Started directly (the runner, tests) the run is at the office all the same; the item
    // screen opens its shopping lists only there.
    if (GameData* g = Util::GetGameData();
        g != nullptr && g->LoadNowScene() != CommonSceneLoader::SCENE::OFFICE) {
        g->SaveNowScene(CommonSceneLoader::SCENE::OFFICE);
    }
    if (!world.BuildLayoutScene(OfficeMainProc::SCENE_NAME)) return false;
    Object* top = world.FindWithTag("GameObjTop");
    if (top == nullptr) {
        world.ReportError(
            "scenes/office.json: the office has no object tagged \"GameObjTop\" for its driver");
        return false;
    }
    try {
        // Added after the layout is built, since the driver looks its children up by path. A
        // LayoutError thrown meanwhile becomes a report and a false result; other exceptions pass
        // through to the caller.
        top->AddComponent<OfficeMainProc>();
    } catch (const LayoutError& e) {
        world.ReportError(e.what());
        return false;
    }
    return true;
}

// The records look the driver up at each call and reach the screen and its carousel through the
// driver's Ref, so they give null when either is gone instead of keeping a dead pointer.
void RegisterOfficeDebugRecords() {
    DebugRecords::RegisterVisitable<OfficeMainProc>("OfficeMainProc",
                                                    [] { return OfficeMainProc::Get(); });
    DebugRecords::RegisterVisitable<OfficeCanvasProc>("OfficeCanvasProc", [] {
        OfficeMainProc* m = OfficeMainProc::Get();
        return m != nullptr ? m->m_canvasRef.Get() : nullptr;
    });
    DebugRecords::RegisterVisitable<OfficePeopleSelectManager>("OfficePeopleSelectManager", [] {
        OfficeMainProc* m = OfficeMainProc::Get();
        OfficeCanvasProc* c = m != nullptr ? m->m_canvasRef.Get() : nullptr;
        return c != nullptr ? c->m_selectManager : nullptr;
    });
}
