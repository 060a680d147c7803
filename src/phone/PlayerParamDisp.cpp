/*
 * Keeps a value and a maximum for each gauge and moves all the gauges together through a small
 * state machine. GageEnable asks for a slide, StartAim begins it or stores it in m_reserveStatus,
 * and Update advances it by one step per call. UpdatePlayerParamDisp copies the figures from
 * GameData, and RedrawGage clamps them before they reach the bars. Change numbers are separate
 * objects hung under a gauge and tracked through handles.
 */
#include "phone/PlayerParamDisp.h"

#include "data/GameData.h"
#include "data/TmpData.h"
#include "phone/PhoneUiUtil.h"
#include "phone/SumahoCanvasProc.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "util/Util.h"
#include "widgets/CommonAddParamNums.h"

void PlayerParamDisp::Awake() {
    Object& o = GetObject();
    m_canvasGroup = o.RequireChildComponent<Canvas>("Gages");
    // The gauges sit below the notch or the camera hole.
    if (const TmpData* t = Util::GetTmpData())
        o.GetTransform().localPosition.y += t->GetTopSafeArea();
    m_isInited = false;
    m_counter = 0;
    m_status = STATUS::HIDE;
    m_reserveStatus = STATUS::NONE;
    // Kinds 1 to 6 fill indexes 0 to 5, so "Gages/Gage1" becomes m_GageObj[0].
    for (int32_t k = PARAM_KIND_START; k <= PARAM_KIND_MAX; ++k) {
        const size_t i = static_cast<size_t>(k - PARAM_KIND_START);
        GAGE& g = m_GageObj[i];
        g.obj = o.RequireChild("Gages/Gage" + std::to_string(k));
        g.bar = o.RequireChildComponent<ProgressBar>("Gages/Gage" + std::to_string(k));
        g.max = DEFAULT_MAX;
        g.now = 0;
        // The resting places are recorded before anything moves. PlaceGage works from them, so
        // repeated slides cannot make the gauges drift.
        m_GagePosition[i] = {g.obj->GetTransform().localPosition.x,
                             g.obj->GetTransform().localPosition.y};
    }
    m_canvasGroup->m_groupAlpha = 0;
    for (size_t i = 0; i < m_GageObj.size(); ++i) PlaceGage(i, 0, false);
    m_addParamPtrList.clear();
    m_isInited = true;
}

// Kind 4 gives index 3, and kind 7 gives -1. The result must be tested before it is cast to size_t
// for indexing.
int32_t PlayerParamDisp::GetKindToIndex(PLAYER_PARAM param) {
    const auto k = static_cast<int32_t>(param);
    if (k < PARAM_KIND_START || k > PARAM_KIND_MAX) return -1;
    return k - PARAM_KIND_START;
}

void PlayerParamDisp::PlaceGage(size_t i, float dy, bool show) {
    Object* obj = m_GageObj[i].obj;
    obj->GetTransform().localPosition.x = m_GagePosition[i].x;
    obj->GetTransform().localPosition.y = m_GagePosition[i].y + dy;
    PhoneUiUtil::SetActive(obj, show);
}

void PlayerParamDisp::RedrawGage(GAGE& g) {
    // The upper limit goes first so that the lower one has the last word: 120 of 100 becomes 100,
    // and with a negative maximum the value still ends at 0.
    if (g.now > g.max) g.now = g.max;
    if (g.now < 0) g.now = 0;
    // A maximum of 0 (or a broken negative one) draws an empty bar instead of dividing by it.
    g.bar->SetMax(g.max);
    g.bar->SetValue(g.now);
}

void PlayerParamDisp::SetParamMax(PLAYER_PARAM param, int32_t num) {
    const int32_t i = GetKindToIndex(param);
    // A negative maximum is ignored and the old one stays; 0 is accepted.
    if (i < 0 || num < 0) return;
    GAGE& g = m_GageObj[static_cast<size_t>(i)];
    g.max = num;
    if (g.now > num) g.now = num;
    RedrawGage(g);
}

void PlayerParamDisp::SetParamProgress(PLAYER_PARAM param, int32_t num) {
    const int32_t i = GetKindToIndex(param);
    if (i < 0) return;
    GAGE& g = m_GageObj[static_cast<size_t>(i)];
    g.now = num;
    RedrawGage(g);
}

void PlayerParamDisp::UpdatePlayerParamDisp() {
    const GameData* gd = Util::GetGameData();
    if (gd == nullptr) return;
    const bool dream = gd->GetPlayStatus() == GameData::PLAY_STATUS::YUME_NO_NAKA;
    for (int32_t k = PARAM_KIND_START; k <= PARAM_KIND_MAX; ++k) {
        const auto p = static_cast<PLAYER_PARAM>(k);
        const int32_t max = gd->GetPlayerMaxParam(p);
        // The maximum must be set before the value. With an old maximum of 100 and a new one of
        // 150, a value of 130 set first would be cut to 100 and stay there.
        SetParamMax(p, max);
        // During YUME_NO_NAKA the gauges are drawn full, whatever the real values are.
        SetParamProgress(p, dream ? max : gd->GetPlayerParam(p));
    }
}

// A slide starts directly only from a settled state. Otherwise the request goes into the single
// waiting slot, where a later one replaces it. Asking to show gauges that are already shown plays
// the slide again.
void PlayerParamDisp::StartAim(STATUS aim) {
    if (m_status == STATUS::HIDE || m_status == STATUS::DISP) {
        m_status = aim;
        m_counter = 0;
        m_reserveStatus = STATUS::NONE;
    } else {
        m_reserveStatus = aim;
    }
}

void PlayerParamDisp::GageEnable(bool enable) {
    // Figures are refreshed before a show, so the gauges never slide in with old ones; a hide
    // keeps what is on screen.
    if (enable) UpdatePlayerParamDisp();
    StartAim(enable ? STATUS::DISP_DO : STATUS::HIDE_DO);
}

bool PlayerParamDisp::IsBusy() const {
    // A waiting request counts as busy, because for a moment between two slides the state is
    // settled although more movement is due.
    return m_status == STATUS::HIDE_DO || m_status == STATUS::DISP_DO ||
           m_reserveStatus != STATUS::NONE;
}

void PlayerParamDisp::UpdateReserveStatus() {
    if (m_reserveStatus == STATUS::NONE) return;
    if (m_status != STATUS::HIDE && m_status != STATUS::DISP) return;
    m_status = m_reserveStatus;
    m_reserveStatus = STATUS::NONE;
    m_counter = 0;
}

// One slide takes 11 calls, with the counter going from 0 to 10. When showing, the first call
// places the gauges at -20 and moves them to -18 with alpha 0; the tenth brings them to 0 with
// alpha 0.9; the last sets alpha to 1 and settles the state.
void PlayerParamDisp::StepSlide() {
    const bool showing = m_status == STATUS::DISP_DO;
    const float c = static_cast<float>(m_counter);
    m_canvasGroup->m_groupAlpha = showing ? 0.1f * c : 1.0f - 0.1f * c;
    for (size_t i = 0; i < m_GageObj.size(); ++i) {
        Object* obj = m_GageObj[i].obj;
        // y grows downwards: the gauges drop in from above and rise away.
        if (showing && m_counter == 0) PlaceGage(i, -SUMAHO_ICON_MOVE, true);
        obj->GetTransform().localPosition.y += showing ? SUMAHO_ICON_STEP : -SUMAHO_ICON_STEP;
    }
    // HideSoon sets the counter to 10, so the next call ends the slide. It works only after the
    // slide has begun, since starting one sets the counter back to 0.
    if (m_counter < SUMAHO_DISP_FRAME) {
        ++m_counter;
        return;
    }
    m_canvasGroup->m_groupAlpha = showing ? 1.0f : 0.0f;
    m_status = showing ? STATUS::DISP : STATUS::HIDE;
    // The eleventh step has carried the gauges 2 too far, 22 instead of 20, so they are put back
    // at rest; after a hide they are also switched off.
    for (size_t i = 0; i < m_GageObj.size(); ++i) PlaceGage(i, 0, showing);
    m_counter = 0;
}

void PlayerParamDisp::Update() {
    switch (m_status) {
        case STATUS::HIDE:
        case STATUS::DISP:
            UpdateReserveStatus();
            break;
        case STATUS::HIDE_DO:
        case STATUS::DISP_DO:
            StepSlide();
            break;
        default:
            break;
    }
    for (GAGE& g : m_GageObj) RedrawGage(g);
}

Vec2 PlayerParamDisp::GetAddParamNumPos(PLAYER_PARAM paramKind) {
    const auto k = static_cast<int32_t>(paramKind);
    // Beside the long bars of the first row, above the short ones of the second.
    return k <= 3 ? Vec2{35, -1} : Vec2{-18, -35};
}

void PlayerParamDisp::CreateAddParamNum(PLAYER_PARAM paramKind, int32_t num) {
    const int32_t i = GetKindToIndex(paramKind);
    if (i < 0) return;
    World& w = GetWorld();
    // Instantiate takes the name without its extension, but the existence test needs the ".json"
    // added.
    if (!w.GetResources().Exists(std::string(ADD_PARAM_RESOURCE) + ".json")) return;
    // The gauge is the parent, so the number moves and disappears with it.
    Object* o = w.Instantiate(ADD_PARAM_RESOURCE, m_GageObj[static_cast<size_t>(i)].obj);
    if (o == nullptr) return;
    o->SetName(ADD_PARAM_OBJECT_NAME);
    const Vec2 pos = GetAddParamNumPos(paramKind);
    o->GetTransform().localPosition = {pos.x, pos.y, 0};
    o->GetTransform().localScale = {1, 1, 1};
    if (CommonAddParamNums* n = o->GetComponent<CommonAddParamNums>()) n->SetNum(num);
    m_addParamPtrList.push_back({o->GetRef(), paramKind});
}

void PlayerParamDisp::DeleteAddParamNum() {
    for (ADD_PARAM_POINTER& p : m_addParamPtrList) {
        // A number may already be gone by now, which the handle reports as null.
        if (Object* o = p.addParamNum.Get()) o->Destroy();
    }
    m_addParamPtrList.clear();
}

PlayerParamDisp* PlayerParamDisp::GetPhoneGages() {
    SumahoCanvasProc* phone = SumahoCanvasProc::Get();
    if (phone == nullptr || phone->m_PlayerParamBars == nullptr) return nullptr;
    Object* place = phone->m_PlayerParamBars;
    // Gauges already under the phone are reused; one that is found but no longer alive is passed
    // over and a new one is made.
    if (auto* d = place->GetComponentInChildren<PlayerParamDisp>();
        d != nullptr && d->GetObject().IsAlive())
        return d;
    World& w = place->GetWorld();
    if (!w.GetResources().Exists(std::string(RESOURCE) + ".json")) return nullptr;
    Object* o = w.Instantiate(RESOURCE, place);
    if (o == nullptr) return nullptr;
    o->SetName(OBJECT_NAME);
    o->GetTransform().localScale = {1, 1, 1};
    return o->GetComponent<PlayerParamDisp>();
}
