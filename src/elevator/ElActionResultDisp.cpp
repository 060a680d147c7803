/*
 * Runs a turn's report as a step machine: each Update handles one step, and the next step waits
 * for a later frame. Text and numbers come from the ElActionResultProc on the same object, while
 * this class owns the mask, the parameter panel and the report window and times when the changes
 * are applied. An event scene makes a detour through NOVEL_WAIT back to the first step before the
 * panel opens. The machine then rests at RESULT_FINISH, still under the mask, until
 * BlackMaskHideStart is called from outside. A widget that is missing counts as finished, so its
 * step goes on.
 */
#include "elevator/ElActionResultDisp.h"

#include "definitions/NovelDef.h"
#include "definitions/ParamDef.h"
#include "elevator/ElActionResultProc.h"
#include "elevator/ElResultDispCanvas.h"
#include "novel/ZnNovelMain.h"
#include "phone/CommonPlayerParamOnlyDispProc.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "util/Util.h"
#include "widgets/CommonBlackMask.h"

namespace {
// Gives the scene number within the OPENING type. The 0 for NONE is not played, because Update
// asks only when a label is set.
int32_t EventNovelNumber(ElActionResultProc::EVENT_LAVEL l) {
    switch (l) {
        case ElActionResultProc::EVENT_LAVEL::SYOKAI_SAKEBU:
            return 10;
        case ElActionResultProc::EVENT_LAVEL::DENPA_IN_FIRST_119:
            return 12;
        case ElActionResultProc::EVENT_LAVEL::DENWA_171_AFTER:
            return 15;
        case ElActionResultProc::EVENT_LAVEL::NONE:
            break;
    }
    return 0;
}
}  // namespace

void ElActionResultDisp::Awake() {
    // Kept as a plain pointer and used without null checks afterwards, which is why a layout
    // without the component is refused here.
    m_proc = GetObject().GetComponent<ElActionResultProc>();
    if (m_proc == nullptr) {
        throw LayoutError(GetObject().GetSourceFile(), GetObject().GetPath(),
                          "ElActionResultDisp needs an ElActionResultProc");
    }
    m_step = STEP::BLACK_MASK_SHOW;
    m_waitCounter = 0;
}

void ElActionResultDisp::Start() {
    // The mask comes with the first frame, so computing an outcome alone (tests, the runner's
    // call) never covers the screen.
    if (CommonBlackMask* m = Util::CreateBlackMask(BLACK_MASK_FADE, 0)) {
        // Under the report and the scene, over the cabin and the phone.
        if (Canvas* c = m->GetObject().GetComponent<Canvas>())
            c->m_sortOrder = BLACK_MASK_SORT_ORDER;
        m->DispStart();
        m_blackmask = m->GetRefAs<CommonBlackMask>();
    }
}

void ElActionResultDisp::OnDestroy() {
    // Nothing the presentation made may outlive it.
    if (CommonBlackMask* m = m_blackmask.Get()) m->GetObject().Destroy();
    if (ElResultDispCanvas* c = m_resultCanvas.Get()) c->GetObject().Destroy();
    if (Object* p = m_playerParam.Get()) p->Destroy();
}

void ElActionResultDisp::DestroyObj() {
    GetObject().Destroy();
}

ElResultDispCanvas* ElActionResultDisp::GetResultCanvas() const {
    return m_resultCanvas.Get();
}

// Call this once IsResultFinish is true: it overwrites whatever step is current, so an earlier
// call would skip the steps that apply the changes and close the report. A mask already hiding or
// done is not started again.
void ElActionResultDisp::BlackMaskHideStart() {
    if (CommonBlackMask* m = m_blackmask.Get()) {
        if (m->m_step != CommonBlackMask::STEP::STEP_DISP_HIDE &&
            m->m_step != CommonBlackMask::STEP::STEP_DONE)
            m->HideStart();
    }
    m_step = STEP::BLACK_MASK_HIDE;
}

void ElActionResultDisp::ShowPanelOrGoOn() {
    // The resource is looked up under its file name, with ".json" added, but created by the bare
    // path. Without the file, or if creation fails, m_playerParam stays empty and the report still
    // follows.
    if (GetWorld().GetResources().Exists(std::string(PANEL_RESOURCE) + ".json")) {
        if (Object* p = Util::CreateWidgetObject(PANEL_RESOURCE, "PlayerParamOnlyCanvas", true)) {
            if (Canvas* c = p->GetComponent<Canvas>()) c->m_sortOrder = PANEL_SORT_ORDER;
            // Beside the report the panel only shows: its own backdrop, explanation window,
            // close button and long-press hint belong to it standing alone.
            if (auto* d = p->GetComponent<CommonPlayerParamOnlyDispProc>()) {
                d->EnableBlackMask(false);
                d->EnableBlackWindowSetumei(false);
                d->EnableCloseBtn(false);
                d->EnableSetumeiText(false);
            }
            m_playerParam = p->GetRef();
        }
    }
    m_waitCounter = 0;
    m_step = STEP::WAIT;
}

void ElActionResultDisp::ShowTotalsOnPanel() {
    Object* p = m_playerParam.Get();
    auto* d = p ? p->GetComponent<CommonPlayerParamOnlyDispProc>() : nullptr;
    if (d == nullptr) return;
    // The gauges read the values after the outcome, each change rising beside its gauge.
    d->UpdatePlayerParamDisp();
    using P = ParamDef::PLAYER_PARAM;
    // The index is the PLAYER_PARAM value itself, so the totals must stay in the order of that
    // enum. COGNITION and BATTERY get no number here even when they changed, nor does a total of
    // 0.
    for (size_t i = 0; i < m_proc->m_addParamTotal.size(); ++i) {
        const auto kind = static_cast<P>(i);
        if (kind == P::COGNITION || kind == P::BATTERY || m_proc->m_addParamTotal[i] == 0) continue;
        d->CreateAddParamNum(kind, m_proc->m_addParamTotal[i]);
    }
}

void ElActionResultDisp::Update() {
    switch (m_step) {
        case STEP::BLACK_MASK_SHOW: {
            const CommonBlackMask* m = m_blackmask.Get();
            if (m != nullptr && !m->IsDipsFinish()) return;
            const auto lavel = m_proc->m_eventLavel;
            if (lavel != ElActionResultProc::EVENT_LAVEL::NONE) {
                if (ZnNovelMain* n = ZnNovelMain::Get()) {
                    n->SetSortOrder(NOVEL_SORT_ORDER);
                    n->StartNovel(ParamDef::NOVEL_READ_DATA{CharaDefine::CHARA_KIND::NONE,
                                                            NovelDefine::NOVEL_TYPE::OPENING,
                                                            EventNovelNumber(lavel)});
                }
                // Cleared before the wait because NOVEL_WAIT returns to BLACK_MASK_SHOW: the
                // second pass must find NONE and open the panel, or the scene would start over
                // without end. It is cleared even when there is no ZnNovelMain to play it.
                m_proc->m_eventLavel = ElActionResultProc::EVENT_LAVEL::NONE;
                m_step = STEP::NOVEL_WAIT;
                return;
            }
            ShowPanelOrGoOn();
            break;
        }
        case STEP::NOVEL_WAIT: {
            const ZnNovelMain* n = ZnNovelMain::Get();
            if (n == nullptr || !n->IsBusy()) m_step = STEP::BLACK_MASK_SHOW;
            break;
        }
        case STEP::WAIT: {
            // The count rises before the test, so with REPORT_WAIT at 30 the first 30 updates
            // return and the 31st opens the report.
            if (++m_waitCounter <= REPORT_WAIT) return;
            const std::string text = m_proc->ResultDataAnalyze();
            Object* o = Util::CreateWidgetObject(ElResultDispCanvas::RESOURCE,
                                                 ElResultDispCanvas::OBJECT_NAME, true);
            ElResultDispCanvas* c = o ? o->GetComponent<ElResultDispCanvas>() : nullptr;
            if (c != nullptr) {
                c->SetText(text);
                m_resultCanvas = c->GetRefAs<ElResultDispCanvas>();
            }
            m_step = STEP::RESULT_SHOW;
            break;
        }
        case STEP::RESULT_SHOW: {
            const ElResultDispCanvas* c = m_resultCanvas.Get();
            if (c != nullptr && c->IsBusy()) return;
            // Has to come before ShowTotalsOnPanel, whose gauges read the values with the outcome
            // already in them. The step changes right after, so this runs once per report.
            m_proc->SetAddParamDisp();
            ShowTotalsOnPanel();
            m_step = STEP::CLOSE_BTN_WAIT;
            break;
        }
        case STEP::CLOSE_BTN_WAIT: {
            // A report window that is gone (never made, or destroyed) counts as closed, so the
            // turn can never hang on it.
            ElResultDispCanvas* c = m_resultCanvas.Get();
            if (c != nullptr && !c->IsDone()) return;
            m_proc->m_itemData = ElActionResultProc::ITEM_USE_DATA{};
            if (c != nullptr) c->DestroyObj();
            m_resultCanvas.Reset();
            // The panel closes together with the report, and both refs are emptied so that
            // OnDestroy finds nothing left to destroy.
            if (Object* p = m_playerParam.Get()) p->Destroy();
            m_playerParam.Reset();
            m_step = STEP::PARAM_HIDE_WAIT;
            break;
        }
        // Passes straight through, so RESULT_FINISH is reported one update after the windows were
        // told to go.
        case STEP::PARAM_HIDE_WAIT:
            m_step = STEP::RESULT_FINISH;
            break;
        case STEP::RESULT_FINISH:
            break;
        case STEP::BLACK_MASK_HIDE: {
            const CommonBlackMask* m = m_blackmask.Get();
            // With no mask there is no fade to wait for, and DONE follows on the first update
            // after BlackMaskHideStart.
            if (m == nullptr || m->IsHideFinish()) m_step = STEP::DONE;
            break;
        }
        case STEP::DONE:
            break;
    }
}
