/*
 * Runs a sequence as a small state machine over a fixed table of steps. Create builds the overlay
 * and calls SetUp, which either ends at once or arms the DISP step; Update then plays one table
 * entry at a time through PlayStep, which sets the frames and starts a scene on the shared novel
 * player. m_subStep is the index of the next entry to play, so the scene last started is at
 * m_subStep - 1. The owner polls IsDone and calls DestroyObj, since reaching DONE removes nothing
 * by itself.
 */
#include "novel/TutorialDispProc.h"

#include <map>

#include "definitions/NovelDef.h"
#include "novel/ZnNovelDisp.h"
#include "novel/ZnNovelMain.h"
#include "platform/engine/Object.h"
#include "platform/engine/World.h"
#include "util/Util.h"

namespace {
using R = TutorialDispProc::RED_WAKU_NAME;
using F = GameData::EVENT_FLAG;
using S = TutorialDispProc::SEQUENCE_STEP;

// "only X" hides every frame and shows X; a plain "show" keeps what is already shown.
S Scene(int32_t n) {
    return S{n, false, {}, {}};
}
S Show(R r, int32_t n) {
    return S{n, false, {}, {r}};
}
S Only(R r, int32_t n) {
    return S{n, true, {}, {r}};
}
S NoFrames(int32_t n) {
    return S{n, true, {}, {}};
}

// Frames carry over between steps unless a step hides them. TUTORIAL_SUMAHO_BTN plays scene 4 with
// no frame, then hides SAKEBU_BTN, shows SUMAHO_BTN and plays scene 1.
const std::map<F, std::vector<S>>& Sequences() {
    static const std::map<F, std::vector<S>> table = {
        {F::TUTORIAL_SAKEBU, {Scene(3), Show(R::SAKEBU_BTN, 0)}},
        {F::TUTORIAL_SUMAHO_BTN, {Scene(4), S{1, false, {R::SAKEBU_BTN}, {R::SUMAHO_BTN}}}},
        {F::TUTORIAL_SUMAHO_GAMEN,
         {Scene(5), Scene(6), Only(R::ACTION_BTN, 7), Only(R::ITEM_BTN, 8), Only(R::SKILL_BTN, 9),
          Only(R::REST_BTN, 10), Only(R::BATTERY, 2), NoFrames(11)}},
        {F::TUTORIAL_ITEM, {Scene(12)}},
        {F::TUTORIAL_SKILL, {Scene(13)}},
        {F::TUTORIAL_KEHAI, {Scene(16), Show(R::KEHAI_ICON, 17)}},
        {F::MOVE_3D_TUTORIAL,
         {Scene(21), Only(R::JUUJI_KEY, 22), Only(R::SUWARU_BTN, 23), NoFrames(24)}},
        {F::SUMAHO_SHORTCUT_TUTORIAL, {Scene(26), Show(R::SUMAHO_SHORTCUT_BTN, 25)}},
    };
    return table;
}
}  // namespace

const std::vector<S>& TutorialDispProc::GetSequence(EVENT_FLAG flag) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::vector<S> none;
    auto it = Sequences().find(flag);
    return it == Sequences().end() ? none : it->second;
}

TutorialDispProc* TutorialDispProc::Create(EVENT_FLAG flag) {
    Object* o = Util::CreateWidgetObject(RESOURCE, OBJECT_NAME, true);
    TutorialDispProc* t = o ? o->GetComponent<TutorialDispProc>() : nullptr;
    if (t != nullptr) t->SetUp(flag);
    return t;
}

void TutorialDispProc::Awake() {
    m_RedWakus.clear();
    // Pushed in enum order, since ShowRedWaku uses the enum value as the index. The enum's name
    // strings must match the child names under RedWaku.
    for (int32_t i = 0; i < static_cast<int32_t>(RED_WAKU_NAME::NUM); ++i) {
        const auto name = EnumToName(static_cast<RED_WAKU_NAME>(i));
        m_RedWakus.push_back(GetObject().RequireChild("RedWaku/" + std::string(name))->GetRef());
    }
}

void TutorialDispProc::SetUp(EVENT_FLAG flag) {
    m_gameData = Util::GetGameData();
    m_znNovel.Reset();
    Novel(true);
    HideAllRedWaku();
    m_subStep = 0;
    if (m_gameData == nullptr || m_gameData->IsEventFlag(flag)) {
        m_step = STEP::DONE;
        return;
    }
    // Set when the sequence starts, not when it ends, so one that is cut short is not played again
    // while the flag stays set.
    m_gameData->SetEventFlag(flag, true);
    m_eventFlagKind = flag;
    m_step = STEP::DISP;
}

void TutorialDispProc::Update() {
    if (m_step != STEP::DISP) return;
    const auto& seq = GetSequence(m_eventFlagKind);
    ZnNovelMain* novel = Novel(true);
    if (seq.empty() || novel == nullptr) {
        m_step = STEP::DONE;
        return;
    }
    // The first scene starts at once; each later one once the novel player is free again, and
    // once the player has done what the scene before asked.
    if (m_subStep > 0 && novel->IsBusy()) return;
    // Asks about the scene already played, hence the - 1; the m_subStep > 0 test keeps that index
    // from going below zero.
    m_isWaitingForTry = m_subStep > 0 && m_tryCheck &&
                        !m_tryCheck(seq[static_cast<size_t>(m_subStep - 1)].m_novelNumber);
    if (m_isWaitingForTry) return;
    // Tested after the waits, so DONE also waits for the last scene. With two steps, m_subStep
    // goes 0, 1, 2, and 2 ends the sequence once the second scene is over and its try check
    // passes.
    if (m_subStep >= static_cast<int32_t>(seq.size())) {
        m_step = STEP::DONE;
        return;
    }
    PlayStep(seq[static_cast<size_t>(m_subStep)]);
    ++m_subStep;
}

void TutorialDispProc::PlayStep(const SEQUENCE_STEP& s) {
    // Hiding comes before showing, so a frame named in m_show ends up visible even when m_hideAll
    // is set.
    if (s.m_hideAll) HideAllRedWaku();
    for (R r : s.m_hide) ShowRedWaku(r, false);
    for (R r : s.m_show) ShowRedWaku(r, true);
    ZnNovelMain* novel = Novel(true);
    if (novel == nullptr) return;
    novel->SetSortOrder(NOVEL_SORT_ORDER);
    novel->StartNovel(ParamDef::NOVEL_READ_DATA{
        CharaDefine::CHARA_KIND::NONE, NovelDefine::NOVEL_TYPE::TUTORIAL, s.m_novelNumber});
    // The item screen's lower half (the item's description, its use buttons) is what its
    // lines explain: they are read at the top of the screen there (until the scene ends).
    if (auto* disp = novel->GetObject().GetComponent<ZnNovelDisp>())
        disp->SetWindowAtTop(m_eventFlagKind == EVENT_FLAG::TUTORIAL_ITEM);
}

void TutorialDispProc::ShowRedWaku(RED_WAKU_NAME name, bool show) {
    const auto i = static_cast<size_t>(name);
    if (i >= m_RedWakus.size()) return;
    if (Object* o = m_RedWakus[i].Get()) o->SetActive(show);
}

void TutorialDispProc::HideAllRedWaku() {
    for (int32_t i = 0; i < static_cast<int32_t>(RED_WAKU_NAME::NUM); ++i)
        ShowRedWaku(static_cast<R>(i), false);
}

bool TutorialDispProc::IsRedWakuVisible(RED_WAKU_NAME name) const {
    const auto i = static_cast<size_t>(name);
    if (i >= m_RedWakus.size()) return false;
    const Object* o = m_RedWakus[i].Get();
    return o != nullptr && o->IsActiveSelf();
}

void TutorialDispProc::DestroyObj() {
    // Passes false so that teardown only looks for an existing player.
    if (ZnNovelMain* novel = Novel(false)) novel->ResetSortOrder();
    GetObject().Destroy();
}

ZnNovelMain* TutorialDispProc::Novel(bool create) {
    // The cached reference is tried first; when it yields nothing, the player is looked up again
    // and cached anew.
    if (ZnNovelMain* z = m_znNovel.Get()) return z;
    ZnNovelMain* z = nullptr;
    if (create) {
        z = ZnNovelMain::Get();
    } else if (Object* o = GetWorld().FindWithTag(ZnNovelMain::TAG)) {
        z = o->GetComponent<ZnNovelMain>();
    }
    if (z != nullptr) m_znNovel = z->GetRefAs<ZnNovelMain>();
    return z;
}
