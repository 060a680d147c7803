/*
 * Lets the player switch two skip options and saves them on closing. The step runs DISP_WAIT,
 * IDLE, CLOSE_WAIT, DONE; touches count only in IDLE, and Update moves on from the two waiting
 * steps when the inner window reports that it has finished. A touch changes the flag in
 * SettingData at once, while the save follows when the window has closed. The canvas does not
 * remove itself: its owner polls IsDone() and calls DestroyObj().
 */
#include "novel/NovelSettingCanvas.h"

#include <array>

#include "data/SaveManager.h"
#include "data/SettingData.h"
#include "definitions/SoundDefine.h"
#include "definitions/WordStrings.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "sound/SoundManager.h"
#include "util/Util.h"
#include "widgets/CommonWindowScaleDisp.h"

NovelSettingCanvas* NovelSettingCanvas::Create() {
    Object* o = Util::CreateWidgetObject(RESOURCE, OBJECT_NAME, true);
    return o ? o->GetComponent<NovelSettingCanvas>() : nullptr;
}

// Looked up at each use and not kept. Without the settings a touch still plays its sound, and both
// labels show the text for a flag that is off.
SettingData* NovelSettingCanvas::Settings() const {
    Object* o = GetWorld().FindWithTag("GameData");
    return o ? o->GetComponent<SettingData>() : nullptr;
}

void NovelSettingCanvas::Awake() {
    Object& self = GetObject();
    window_ = self.RequireChildComponent<CommonWindowScaleDisp>("Window");
    allSkipText_ = self.RequireChildComponent<Text>("Window/AllSkipBtn/Text");
    lastSkipText_ = self.RequireChildComponent<Text>("Window/LastSkipBtn/Text");
    closeText_ = self.RequireChildComponent<Text>("Window/CloseBtn/Text");
    self.RequireChildComponent<Button>("Window/AllSkipBtn")->AddOnClick([this] {
        OnTouchKirikaeAllSkipBtn();
    });
    self.RequireChildComponent<Button>("Window/LastSkipBtn")->AddOnClick([this] {
        OnTouchKirikaeLastSkipBtn();
    });
    self.RequireChildComponent<Button>("Window/CloseBtn")->AddOnClick([this] {
        OnTouchCloseBtn();
    });
    m_step = STEP::DISP_WAIT;
    RefreshTexts();
}

void NovelSettingCanvas::Start() {
    // The window's own set-up runs in its Awake, after this object's: open it once all exist.
    window_->SetDispStart(true);
}

void NovelSettingCanvas::RefreshTexts() {
    std::array<std::string, 4> t;
    WordStrings::GetNovelSettingTexts(t);
    const SettingData* s = Settings();
    allSkipText_->SetText(s != nullptr && s->m_bNovelAllSkip ? t[1] : t[0]);
    // The order differs from the line above: all-skip has off at 0 and on at 1, while this option
    // has on at 2 and off at 3.
    lastSkipText_->SetText(s != nullptr && s->m_bLastMessageSkipCancel ? t[2] : t[3]);
}

const std::string& NovelSettingCanvas::GetAllSkipText() const {
    return allSkipText_->GetText();
}
const std::string& NovelSettingCanvas::GetLastSkipText() const {
    return lastSkipText_->GetText();
}

void NovelSettingCanvas::PlaySelect() {
    if (SoundManager* sm = SoundManager::Get()) sm->PlaySE(SoundDefine::SELECT);
}

void NovelSettingCanvas::OnTouchKirikaeAllSkipBtn() {
    // A touch while the window still opens or already closes is dropped, without a sound.
    if (m_step != STEP::IDLE) return;
    PlaySelect();
    if (SettingData* s = Settings()) s->m_bNovelAllSkip = !s->m_bNovelAllSkip;
    RefreshTexts();
}

void NovelSettingCanvas::OnTouchKirikaeLastSkipBtn() {
    if (m_step != STEP::IDLE) return;
    PlaySelect();
    if (SettingData* s = Settings()) s->m_bLastMessageSkipCancel = !s->m_bLastMessageSkipCancel;
    RefreshTexts();
}

void NovelSettingCanvas::OnTouchCloseBtn() {
    if (m_step != STEP::IDLE) return;
    PlaySelect();
    // Only starts the closing; the window is still on screen until Update sees IsFinish().
    window_->SetDispEnd();
    m_step = STEP::CLOSE_WAIT;
}

void NovelSettingCanvas::CloseBtnTextChange(const std::string& text) {
    closeText_->SetText(text);
}

void NovelSettingCanvas::DestroyObj() {
    GetObject().Destroy();
}

void NovelSettingCanvas::Update() {
    switch (m_step) {
        case STEP::DISP_WAIT:
            // IsFinish() serves for opening and closing alike; m_step tells which of the two has
            // ended.
            if (window_->IsFinish()) m_step = STEP::IDLE;
            break;
        case STEP::CLOSE_WAIT:
            if (window_->IsFinish()) {
                // Saved before the step becomes DONE, so an owner that sees IsDone() finds the
                // save already made. Leaving CLOSE_WAIT in the same pass keeps the save from
                // running again.
                SaveManager::CommonSaveAll();
                m_step = STEP::DONE;
            }
            break;
        default:
            break;
    }
}
