/*
 * Shows the skills as a list of plates to filter, mark as favourites and buy or, with m_isTitle
 * set, only the carried skills with a yes/no answer. Awake finds the widgets and calls ShowAgain,
 * which rebuilds the plates and starts the fade in. From then on m_step drives Update: IDLE
 * collects the flags left by buttons and plates, and the other steps wait for a fade, the sort
 * window, the tutorial or a purchase to end. UpdateDisp recomputes the list from m_skillGameData
 * after a change; m_selectNo names the skill that the needed points and the purchase refer to.
 */
#include "skills/SkillDispProc.h"

#include <algorithm>

#include "data/GameData.h"
#include "data/SettingData.h"
#include "data/SkillGameData.h"
#include "novel/TutorialDispProc.h"
#include "phone/PhoneUiUtil.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "skills/SkillGetWindowDisp.h"
#include "skills/SkillPlateDisp.h"
#include "skills/SkillSortProc.h"
#include "util/Util.h"
#include "widgets/WhiteFlashDisp.h"

namespace {
using ST = SkillPlateDisp::STATUS;
using J = SkillGameData::SORT_JOUKYOU;
using TYPE = SkillDefine::SKILL_TYPE;
const Color kRed{1, 0, 0, 1};
const Color kDark{0.196f, 0.196f, 0.196f, 1};
}  // namespace

void SkillDispProc::LoadLayout(LayoutReader& r) {
    r.Read("isTitle", m_isTitle);
    r.Finish();
}

void SkillDispProc::Awake() {
    Object& o = GetObject();
    m_canvasGroup = o.GetComponent<Canvas>();
    m_scroll = o.RequireChildComponent<ScrollView>("Window/List");
    m_Content = o.RequireChild("Window/List/Content");
    m_NothingMask = o.RequireChild("Window/NothingMask");
    m_GetWindow = o.RequireChildComponent<SkillGetWindowDisp>("GetWindow");
    for (int32_t i = 0; i < TYPE_NUM; ++i) {
        m_RemainSkillPointObj[static_cast<size_t>(i)] =
            o.RequireChildComponent<Text>("Window/Points/Remain" + std::to_string(i));
        m_NeedSkillPointObj[static_cast<size_t>(i)] =
            o.RequireChildComponent<Text>("Window/Points/Need" + std::to_string(i));
    }
    PhoneUiUtil::Bind<SkillDispProc>(o, "Window/GetBtn", this,
                                     [](SkillDispProc& p) { p.OnTouchSkillGetBtn(); });
    PhoneUiUtil::Bind<SkillDispProc>(o, "Window/SortBtn", this,
                                     [](SkillDispProc& p) { p.OnTouchSort(); });
    PhoneUiUtil::Bind<SkillDispProc>(o, "Window/CloseBtn", this,
                                     [](SkillDispProc& p) { p.OnTouchCloseBtn(); });
    m_GetWindow->GetObject().SetActive(false);
    m_skillGameData = Util::GetSkillData();
    const GameData* g = Util::GetGameData();
    // The tutorial is due only when there is game data and its flag is still unset. UpdateIdle
    // starts it, so it waits for the fade in to end.
    m_isTutorial = g != nullptr && !g->IsEventFlag(GameData::EVENT_FLAG::TUTORIAL_SKILL);
    // Has to come last: it builds plates under m_Content from m_skillGameData and writes to the
    // texts found above.
    ShowAgain();
}

// Also serves to reopen the screen after the title menu has hidden it: fade, step and last answer
// are reset and the plates are built anew. Interaction is switched back on because OnTouchCloseBtn
// turned it off.
void SkillDispProc::ShowAgain() {
    GetObject().SetActive(true);
    m_alphaCounter = 0;
    if (m_canvasGroup) {
        m_canvasGroup->m_groupAlpha = 0;
        m_canvasGroup->m_interactable = true;
    }
    m_superSkillResult = SUPER_SKILL_RESULT::NONE;
    m_step = STEP::DISP_START;
    SetUp();
}

void SkillDispProc::SetUp() {
    CreateSkillPlate();
    UpdateDisp(false);
}

void SkillDispProc::CreateSkillPlate() {
    // Clearing the list alone would leave the old plates standing under m_Content, so each one
    // still alive is destroyed first.
    for (auto& r : m_SkillPlateDisps) {
        if (SkillPlateDisp* p = r.Get()) p->GetObject().Destroy();
    }
    m_SkillPlateDisps.clear();
    if (m_skillGameData == nullptr) return;
    const SettingData* s = PhoneUiUtil::GetSettingData();
    int32_t index = 0;
    for (const SkillData& d : m_skillGameData->GetSkillMasterData().mSKillData) {
        if (m_isTitle) {
            // The conditional yields a temporary list, which the const reference keeps alive to
            // the end of this block. Without setting data the list is empty, so the title shows no
            // plates.
            const auto& carried = s ? s->GetSuperSkill() : std::vector<int32_t>{};
            if (std::find(carried.begin(), carried.end(), d.id) == carried.end()) continue;
        }
        Object* o = GetWorld().Instantiate(PLATE_RESOURCE, m_Content);
        if (o == nullptr) continue;
        // The index advances only for instantiated plates, so skills skipped on the title leave no
        // gap: the first carried skill is SkillPlate0 wherever it stands in the master data.
        o->SetName("SkillPlate" + std::to_string(index++));
        o->GetTransform().localScale = {1, 1, 1};
        auto* plate = o->GetComponent<SkillPlateDisp>();
        if (plate == nullptr) {
            o->Destroy();
            continue;
        }
        plate->SetUp(d, m_isTitle);
        m_SkillPlateDisps.push_back(plate->GetRefAs<SkillPlateDisp>());
    }
}

SkillPlateDisp* SkillDispProc::FindPlate(int32_t skillNo) const {
    for (const auto& r : m_SkillPlateDisps) {
        if (SkillPlateDisp* p = r.Get(); p != nullptr && p->m_skillNo == skillNo) return p;
    }
    return nullptr;
}

// The result follows the list order, which is also the order from top to bottom on screen.
std::vector<SkillPlateDisp*> SkillDispProc::GetShownPlates() const {
    std::vector<SkillPlateDisp*> out;
    for (const auto& r : m_SkillPlateDisps) {
        if (SkillPlateDisp* p = r.Get(); p != nullptr && p->GetObject().IsActiveSelf())
            out.push_back(p);
    }
    return out;
}

void SkillDispProc::UpdateDisp(bool isSelect) {
    UpdateSortDisp();
    if (!m_isTitle) UpdateSkillPlate();
    // The filter reads the plate statuses that UpdateSkillPlate has just set, so it has to run
    // again. With the filter on POSSIBLE plates, one that has just become BUYED drops out here,
    // before the selection and the layout look at which plates are active.
    UpdateSortDisp();
    if (!m_isTitle) UpdateSelectedPlate(isSelect);
    UpdateRemainSkillPoint();
    UpdateNeedSkillPoint();
    LayOutPlates();
}

void SkillDispProc::UpdateSortDisp() {
    const SkillGameData* s = m_skillGameData;
    bool any = false;
    for (const auto& r : m_SkillPlateDisps) {
        SkillPlateDisp* p = r.Get();
        if (p == nullptr) continue;
        // A plate must pass both tests, its type switched on and its status matching the
        // condition. Without skill data every plate is shown.
        bool shown = s == nullptr || s->GetSortDataSkillType(p->m_skillType);
        if (shown && s != nullptr) {
            switch (s->GetSortJoukyou()) {
                case J::ALL:
                    break;
                case J::ZUMI:
                    shown = p->m_status == ST::BUYED;
                    break;
                case J::MADA:
                    // Takes in both POSSIBLE and DISABLE plates.
                    shown = p->m_status != ST::BUYED;
                    break;
                case J::KANOU:
                    shown = p->m_status == ST::POSSIBLE;
                    break;
                case J::HUKA:
                    shown = p->m_status == ST::DISABLE;
                    break;
            }
        }
        PhoneUiUtil::SetActive(&p->GetObject(), shown);
        any = any || shown;
    }
    PhoneUiUtil::SetActive(m_NothingMask, !any);
}

void SkillDispProc::UpdateSkillPlate() {
    if (m_skillGameData == nullptr) return;
    for (const auto& r : m_SkillPlateDisps) {
        SkillPlateDisp* p = r.Get();
        if (p == nullptr) continue;
        // Ownership is tested first, so a skill already held is BUYED whatever IsPossibleGetSkill
        // would say.
        p->SetStatus(m_skillGameData->IsExistSkill(p->m_skillNo)         ? ST::BUYED
                     : m_skillGameData->IsPossibleGetSkill(p->m_skillNo) ? ST::POSSIBLE
                                                                         : ST::DISABLE);
    }
    // Master order, then every favourite to the top in the order marked: the last marked ends
    // first.
    std::stable_sort(m_SkillPlateDisps.begin(), m_SkillPlateDisps.end(),
                     [](const auto& a, const auto& b) {
                         // A plate that no longer exists sorts as number 0, which keeps the
                         // comparison consistent instead of reading through null.
                         const SkillPlateDisp* pa = a.Get();
                         const SkillPlateDisp* pb = b.Get();
                         return (pa ? pa->m_skillNo : 0) < (pb ? pb->m_skillNo : 0);
                     });
    for (const auto& r : m_SkillPlateDisps) {
        if (SkillPlateDisp* p = r.Get()) p->m_OkiniiriBtn->SetStatus(SkillOkiniiriBtn::STATUS::OFF);
    }
    // Each favourite found is moved to the front and the plates before it shift down by one. With
    // plates 1 2 3 4 5 and favourites 4 then 2, the list becomes 4 1 2 3 5 and then 2 4 1 3 5. The
    // sort above is needed first, or plates no longer marked would keep their old places.
    for (int32_t i = 0; i < m_skillGameData->GetOkiniiriCount(); ++i) {
        const int32_t no = m_skillGameData->GetOkiniiriNo(i);
        auto it = std::find_if(
            m_SkillPlateDisps.begin(), m_SkillPlateDisps.end(),
            [no](const auto& r) { return r.Get() != nullptr && r.Get()->m_skillNo == no; });
        if (it == m_SkillPlateDisps.end()) continue;
        it->Get()->m_OkiniiriBtn->SetStatus(SkillOkiniiriBtn::STATUS::ON);
        std::rotate(m_SkillPlateDisps.begin(), it, it + 1);
    }
}

// With isSelect false the first active plate in list order becomes the selection and the list
// scrolls to the top; if none is active, m_selectNo keeps its old value. With isSelect true
// m_selectNo is kept and only the highlight is set again, without scrolling.
void SkillDispProc::UpdateSelectedPlate(bool isSelect) {
    bool chosen = false;
    for (const auto& r : m_SkillPlateDisps) {
        SkillPlateDisp* p = r.Get();
        if (p == nullptr) continue;
        bool on = false;
        if (!isSelect) {
            if (!chosen && p->GetObject().IsActiveSelf()) {
                chosen = true;
                m_selectNo = p->m_skillNo;
                on = true;
            }
        } else {
            on = p->m_skillNo == m_selectNo;
        }
        p->EnableSelectAnime(on);
    }
    if (!isSelect) m_scroll->SetVerticalNormalizedPosition(1);
}

void SkillDispProc::UpdateRemainSkillPoint() {
    for (int32_t i = 0; i < TYPE_NUM; ++i) {
        const int32_t n =
            m_skillGameData ? m_skillGameData->GetExistSkillPoint(static_cast<TYPE>(i)) : 0;
        PhoneUiUtil::SetText(m_RemainSkillPointObj[static_cast<size_t>(i)], std::to_string(n));
    }
}

void SkillDispProc::UpdateNeedSkillPoint() {
    const bool nothing = m_NothingMask->IsActiveSelf();
    for (int32_t i = 0; i < TYPE_NUM; ++i) {
        const TYPE t = static_cast<TYPE>(i);
        int32_t need = 0;
        // With no plate shown m_selectNo may still name an earlier skill, so the need is given as
        // 0 instead.
        if (!nothing && m_skillGameData != nullptr)
            need = m_skillGameData->GetSkillMasterData(m_selectNo).GetPoint(t);
        const int32_t held = m_skillGameData ? m_skillGameData->GetExistSkillPoint(t) : 0;
        Text* text = m_NeedSkillPointObj[static_cast<size_t>(i)];
        PhoneUiUtil::SetText(text, std::to_string(need));
        // Red marks a shortage only: needing 3 with 2 held is red, needing 3 with 3 held is dark.
        text->m_color = need > held ? kRed : kDark;
    }
}

// Hidden plates take no row, so the shown ones close up. With three of five plates shown they sit
// at 0, 1 and 2 times PLATE_HEIGHT and the content is three heights tall, which is the length left
// to scroll through.
void SkillDispProc::LayOutPlates() {
    int32_t row = 0;
    for (const auto& r : m_SkillPlateDisps) {
        SkillPlateDisp* p = r.Get();
        if (p == nullptr || !p->GetObject().IsActiveSelf()) continue;
        p->GetObject().GetTransform().localPosition.y = PLATE_HEIGHT * static_cast<float>(row++);
    }
    if (auto* rt = m_Content->GetComponent<RectTransform>())
        rt->m_size.y = PLATE_HEIGHT * static_cast<float>(row);
}

void SkillDispProc::SetAllInteractable(bool on) {
    for (const auto& r : m_SkillPlateDisps) {
        if (SkillPlateDisp* p = r.Get()) p->SetInteractable(on);
    }
}

void SkillDispProc::OnTouchSkillGetBtn() {
    // On the title this button means yes and the sort button no. The answer is only stored, and it
    // stands until ShowAgain clears it.
    if (m_isTitle) {
        m_superSkillResult = SUPER_SKILL_RESULT::YES;
        return;
    }
    if (m_step != STEP::IDLE) return;
    PhoneUiUtil::PlaySelect();
    // Only noted here: UpdateIdle passes the request to the selected plate, and the purchase
    // begins once a plate has m_isGet set.
    m_isSkillGetSelect = true;
}

void SkillDispProc::OnTouchSort() {
    if (m_isTitle) {
        m_superSkillResult = SUPER_SKILL_RESULT::NO;
        return;
    }
    if (m_step != STEP::IDLE) return;
    PhoneUiUtil::PlaySelect();
    Object* o = GetWorld().Instantiate(SORT_RESOURCE, &GetObject());
    if (o == nullptr) return;
    o->SetName("SortWindowObj");
    o->GetTransform() = Transform{};
    if (auto* s = o->GetComponent<SkillSortProc>()) {
        m_SortWindowObj = s->GetRefAs<SkillSortProc>();
        m_step = STEP::SORT_WAIT;
    }
}

void SkillDispProc::OnTouchCloseBtn() {
    // A second press during the fade out would set the counter back to 10 and start the fade over.
    if (m_step == STEP::DISP_END) return;
    PhoneUiUtil::PlaySelect();
    if (m_canvasGroup) m_canvasGroup->m_interactable = false;
    m_alphaCounter = 10;
    m_step = STEP::DISP_END;
}

void SkillDispProc::UpdateIdle() {
    if (m_isTitle) return;
    if (m_isTutorial) {
        // Cleared before the attempt, so the tutorial is tried once per screen. If it cannot be
        // created, the frame goes on with the normal input.
        m_isTutorial = false;
        if (TutorialDispProc* t = TutorialDispProc::Create(GameData::EVENT_FLAG::TUTORIAL_SKILL)) {
            m_tutorial = t->GetRefAs<TutorialDispProc>();
            m_step = STEP::TUTORIAL;
            return;
        }
    }
    if (m_isSkillGetSelect) {
        m_isSkillGetSelect = false;
        if (SkillPlateDisp* p = FindPlate(m_selectNo)) p->m_isGetSelect = true;
    }
    // The walk uses a copy because UpdateDisp, called inside the loop, sorts and rotates
    // m_SkillPlateDisps. Iterating over the member itself could then skip a plate or handle one
    // twice.
    const std::vector<Ref<SkillPlateDisp>> plates = m_SkillPlateDisps;
    for (const auto& r : plates) {
        SkillPlateDisp* p = r.Get();
        if (p == nullptr) continue;
        if (p->m_isSelect) {
            PhoneUiUtil::PlaySelect();
            m_selectNo = p->m_skillNo;
            // The flags of a plate are cleared as they are taken up, so one press is handled once.
            p->m_isSelect = false;
            UpdateDisp(true);
        }
        if (p->m_OkiniiriBtn->m_isChange) {
            p->m_OkiniiriBtn->m_isChange = false;
            if (m_skillGameData != nullptr) {
                if (p->m_OkiniiriBtn->m_status == SkillOkiniiriBtn::STATUS::ON) {
                    m_skillGameData->AddOkiniiri(p->m_skillNo);
                    m_scroll->SetVerticalNormalizedPosition(1);
                    m_selectNo = p->m_skillNo;
                } else {
                    m_skillGameData->DeleteOkiniiri(p->m_skillNo);
                }
            }
            // Selects the first shown plate again. A skill just marked has moved to the front of
            // the list, so it is the one selected if it passes the filter; after an unmarking the
            // selection also returns to the top.
            UpdateDisp(false);
        }
        if (p->m_isGet) {
            p->m_isGet = false;
            // The plates stay locked through the flash and the result window; the SKILL_GET step
            // unlocks them. The points are taken at once, but the plates keep their old look until
            // UpdateDisp runs at the end of that step.
            SetAllInteractable(false);
            if (m_skillGameData) m_skillGameData->SetBySkillAndRemovePoint(m_selectNo);
            if (WhiteFlashDisp* f = Util::CreateWhiteFlash())
                m_WhiteFlashObj = f->GetRefAs<WhiteFlashDisp>();
            PhoneUiUtil::PlaySe("skill_get");
            m_step = STEP::SKILL_GET;
            // The step has changed, so the remaining plates are not looked at; flags set on them
            // wait for the next IDLE frame.
            return;
        }
    }
}

void SkillDispProc::Update() {
    switch (m_step) {
        case STEP::DISP_START:
            // The alpha comes from the frame count: 0.1 on the first frame, 1 on the tenth, when
            // input handling begins.
            ++m_alphaCounter;
            if (m_canvasGroup)
                m_canvasGroup->m_groupAlpha =
                    std::min(1.0f, 0.1f * static_cast<float>(m_alphaCounter));
            if (m_alphaCounter >= 10) m_step = STEP::IDLE;
            break;
        case STEP::IDLE:
            UpdateIdle();
            break;
        case STEP::SORT_WAIT:
            // A sort window that is gone ends the wait as a finished one does. The filter may have
            // changed, so the selection goes back to the first shown plate.
            if (SkillSortProc* s = m_SortWindowObj.Get(); s == nullptr || s->IsDone()) {
                if (s) s->GetObject().Destroy();
                m_SortWindowObj = {};
                UpdateDisp(false);
                m_step = STEP::IDLE;
            }
            break;
        case STEP::SKILL_GET:
            // Two phases share this step, told apart by m_WhiteFlashObj. While the flash lives the
            // step waits for it; when it is done, it is destroyed and the result window is filled
            // for the bought skill. Later frames find the Ref empty and wait for that window
            // instead.
            if (WhiteFlashDisp* f = m_WhiteFlashObj.Get()) {
                if (!f->IsDone()) break;
                f->DestroyObj();
                m_WhiteFlashObj = {};
                if (m_skillGameData)
                    m_GetWindow->SetUp(m_skillGameData->GetSkillMasterData(m_selectNo));
                break;
            }
            if (m_GetWindow->IsDone()) {
                SetAllInteractable(true);
                m_GetWindow->GetObject().SetActive(false);
                // Keeps the bought skill as the selection while the statuses, points and filter
                // are brought up to date.
                UpdateDisp(true);
                m_step = STEP::IDLE;
            }
            break;
        case STEP::DISP_END:
            // Counts down from the 10 set by OnTouchCloseBtn: the first frame gives 0.9 and the
            // tenth 0, when the screen goes away.
            --m_alphaCounter;
            if (m_canvasGroup)
                m_canvasGroup->m_groupAlpha =
                    std::max(0.0f, 0.1f * static_cast<float>(m_alphaCounter));
            if (m_alphaCounter <= 0) {
                // The title menu keeps its screen for the next question, so it is only hidden.
                if (m_isTitle) {
                    GetObject().SetActive(false);
                } else {
                    GetObject().Destroy();
                }
            }
            break;
        case STEP::TUTORIAL:
            // The tutorial is destroyed from here, and only then does the screen take input again.
            if (TutorialDispProc* t = m_tutorial.Get(); t == nullptr || t->IsDone()) {
                if (t) t->DestroyObj();
                m_tutorial = {};
                m_step = STEP::IDLE;
            }
            break;
    }
}
