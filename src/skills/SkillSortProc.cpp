/*
 * Slides a filter panel up from below the screen, lets the player change the skill filter, and
 * slides it down again. Each touch writes straight into the shared SkillGameData and then calls
 * DispUpdate, which repaints the buttons from that data; the window keeps no copy, so closing it
 * keeps all changes. Update drives the slide through m_step, and touches count only in IDLE. DONE
 * tells the owner that the panel is out of sight.
 */
#include "skills/SkillSortProc.h"

#include <algorithm>

#include "data/SkillGameData.h"
#include "phone/PhoneUiUtil.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "util/Util.h"

namespace {
const Color kPale{0.9f, 0.9f, 0.9f, 1};
const Color kWhite{1, 1, 1, 1};
const Color kGrey{0.4f, 0.4f, 0.4f, 1};
}  // namespace

void SkillSortProc::Awake() {
    Object& o = GetObject();
    m_panel = o.RequireChild("Panel");
    m_canvasGroup = m_panel->GetComponent<Canvas>();
    // The button number is later cast to SORT_JOUKYOU, so the numbering in the layout must follow
    // that enum. The type buttons below depend on SKILL_TYPE in the same way.
    for (int32_t i = 0; i < JOUKYOU_NUM; ++i) {
        const std::string path = "Panel/Joukyou" + std::to_string(i);
        m_JoukyouBtns[static_cast<size_t>(i)] = o.RequireChildComponent<Image>(path);
        PhoneUiUtil::Bind<SkillSortProc>(o, path, this,
                                         [i](SkillSortProc& s) { s.OnTouchJoukyou(i); });
    }
    for (int32_t i = 0; i < TYPE_NUM; ++i) {
        const std::string path = "Panel/Skill" + std::to_string(i);
        m_SkillBtns[static_cast<size_t>(i)] = o.RequireChildComponent<Image>(path);
        PhoneUiUtil::Bind<SkillSortProc>(o, path, this,
                                         [i](SkillSortProc& s) { s.OnTouchSkill(i); });
    }
    PhoneUiUtil::Bind<SkillSortProc>(o, "Panel/ResetBtn", this,
                                     [](SkillSortProc& s) { s.OnTouchReset(); });
    PhoneUiUtil::Bind<SkillSortProc>(o, "Panel/CloseBtn", this,
                                     [](SkillSortProc& s) { s.OnTouchClose(); });
    // The learnt-filter button's colour as laid out is the colour of the active button.
    m_normalColor = m_JoukyouBtns[1]->m_color;
    m_step = STEP::DISP_START;
    SetPanel(Y_START_POSITION, 0);
    if (m_canvasGroup) m_canvasGroup->m_interactable = false;
    // Comes last because it repaints the status buttons, and m_normalColor has to be read from
    // their laid-out colour first.
    DispUpdate();
}

void SkillSortProc::SetPanel(float y, float alpha) {
    m_y = y;
    PhoneUiUtil::SetLocalXYUp(*m_panel, 0, y);
    if (m_canvasGroup) m_canvasGroup->m_groupAlpha = alpha;
}

void SkillSortProc::Update() {
    switch (m_step) {
        case STEP::DISP_START:
            // Tests the next position, so the panel never overshoots. From -955 in steps of 50 it
            // reaches -155 after 16 updates, and the 17th sets it to exactly -140 and opens it to
            // touches.
            if (m_y + ADD_Y_NUM >= Y_END_POSITION) {
                SetPanel(Y_END_POSITION, 1);
                if (m_canvasGroup) m_canvasGroup->m_interactable = true;
                m_step = STEP::IDLE;
            } else {
                SetPanel(m_y + ADD_Y_NUM, (m_canvasGroup ? m_canvasGroup->m_groupAlpha : 0) + 0.1f);
            }
            break;
        case STEP::CLOSE_START:
            // The same slide backwards: 16 steps from -140 reach -940 and the 17th update lands on
            // -955. The alpha is used up after about ten steps, so the rest of the way is unseen.
            if (m_y - ADD_Y_NUM <= Y_START_POSITION) {
                SetPanel(Y_START_POSITION, 0);
                m_step = STEP::DONE;
            } else {
                SetPanel(m_y - ADD_Y_NUM,
                         std::max(0.0f, (m_canvasGroup ? m_canvasGroup->m_groupAlpha : 0) - 0.1f));
            }
            break;
        default:
            break;
    }
}

// Status is a single choice: setting one replaces the last, unlike the types, which switch on and
// off one by one.
void SkillSortProc::OnTouchJoukyou(int32_t joukyou) {
    if (m_step != STEP::IDLE) return;
    PhoneUiUtil::PlaySelect();
    if (SkillGameData* s = Util::GetSkillData())
        s->SetSortJoukyou(static_cast<SkillGameData::SORT_JOUKYOU>(joukyou));
    DispUpdate();
}

void SkillSortProc::OnTouchSkill(int32_t num) {
    if (m_step != STEP::IDLE) return;
    PhoneUiUtil::PlaySelect();
    if (SkillGameData* s = Util::GetSkillData()) {
        const auto t = static_cast<SkillDefine::SKILL_TYPE>(num);
        s->SetSortDataSkillType(t, !s->GetSortDataSkillType(t));
    }
    DispUpdate();
}

// Back to the widest filter: every status and all five types shown.
void SkillSortProc::OnTouchReset() {
    if (m_step != STEP::IDLE) return;
    PhoneUiUtil::PlaySelect();
    if (SkillGameData* s = Util::GetSkillData()) {
        s->SetSortJoukyou(SkillGameData::SORT_JOUKYOU::ALL);
        for (int32_t i = 0; i < TYPE_NUM; ++i)
            s->SetSortDataSkillType(static_cast<SkillDefine::SKILL_TYPE>(i), true);
    }
    DispUpdate();
}

void SkillSortProc::OnTouchClose() {
    if (m_step != STEP::IDLE) return;
    PhoneUiUtil::PlaySelect();
    // Shuts the panel to touches at once; the slide itself starts with the next Update.
    if (m_canvasGroup) m_canvasGroup->m_interactable = false;
    m_step = STEP::CLOSE_START;
}

// With no skill data the buttons keep the colours they have.
void SkillSortProc::DispUpdate() {
    const SkillGameData* s = Util::GetSkillData();
    if (s == nullptr) return;
    for (int32_t i = 0; i < JOUKYOU_NUM; ++i) {
        m_JoukyouBtns[static_cast<size_t>(i)]->m_color =
            static_cast<int32_t>(s->GetSortJoukyou()) == i ? m_normalColor : kPale;
    }
    for (int32_t i = 0; i < TYPE_NUM; ++i) {
        m_SkillBtns[static_cast<size_t>(i)]->m_color =
            s->GetSortDataSkillType(static_cast<SkillDefine::SKILL_TYPE>(i)) ? kWhite : kGrey;
    }
}
