/*
 * Runs a small window whose m_step decides what a touch may do. Awake finds the widgets and binds
 * the buttons, Start begins the opening, and Update moves to IDLE once the animation has finished.
 * A choice is written straight into the shared settings record and the window is redrawn from that
 * record, while the save waits until the closing animation has ended. The owner polls IsDone and
 * then calls DestroyObj; the window does not remove itself.
 */
#include "settings/CameraSettingCanvas.h"

#include "data/SaveManager.h"
#include "data/SettingData.h"
#include "definitions/WordStrings.h"
#include "phone/PhoneUiUtil.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "util/Util.h"
#include "widgets/CommonWindowScaleDisp.h"

namespace {
// The window's plain button colour, and the blue of the choice in force.
constexpr Color kChoiceOff{0x3a / 255.0f, 0x40 / 255.0f, 0x50 / 255.0f, 1.0f};
constexpr Color kChoiceOn{0x4a / 255.0f, 0x6f / 255.0f, 0xa5 / 255.0f, 1.0f};

void LightChoice(const std::array<Image*, 2>& buttons, bool isReverse) {
    buttons[0]->m_color = isReverse ? kChoiceOff : kChoiceOn;
    buttons[1]->m_color = isReverse ? kChoiceOn : kChoiceOff;
}
}  // namespace

void CameraSettingCanvas::Awake() {
    Object& o = GetObject();
    m_scaleDisp = o.RequireChildComponent<CommonWindowScaleDisp>("Window");
    m_settingXtext = o.RequireChildComponent<Text>("Window/XText");
    m_settingYtext = o.RequireChildComponent<Text>("Window/YText");
    m_CloseBtnText = o.RequireChildComponent<Text>("Window/CloseBtn/Text");
    m_XBtnImg = {o.RequireChildComponent<Image>("Window/XNormalBtn"),
                 o.RequireChildComponent<Image>("Window/XReverseBtn")};
    m_YBtnImg = {o.RequireChildComponent<Image>("Window/YNormalBtn"),
                 o.RequireChildComponent<Image>("Window/YReverseBtn")};
    using P = CameraSettingCanvas;
    PhoneUiUtil::Bind<P>(o, "Window/XNormalBtn", this, [](P& p) { p.OnTouchXsettingBtn(0); });
    PhoneUiUtil::Bind<P>(o, "Window/XReverseBtn", this, [](P& p) { p.OnTouchXsettingBtn(1); });
    PhoneUiUtil::Bind<P>(o, "Window/YNormalBtn", this, [](P& p) { p.OnTouchYsettingBtn(0); });
    PhoneUiUtil::Bind<P>(o, "Window/YReverseBtn", this, [](P& p) { p.OnTouchYsettingBtn(1); });
    PhoneUiUtil::Bind<P>(o, "Window/CloseBtn", this, [](P& p) { p.OnTouchCloseBtn(); });
    // The record is fetched once and may be null. RefreshTexts reads it, so it has to be set
    // before the call below.
    m_settingData = Util::GetSettingData();
    m_step = STEP::DISP_WAIT;
    RefreshTexts();
}

void CameraSettingCanvas::Start() {
    // Opened once the window's animator has bound its canvas (its Awake runs after this one).
    m_scaleDisp->SetDispStart(true);
}

// Texts and button colours are both derived from the record, so they cannot disagree. Without a
// record both directions show as normal, and a touch leaves them so.
void CameraSettingCanvas::RefreshTexts() {
    const bool x = m_settingData != nullptr && m_settingData->IsCameraXreverse();
    const bool y = m_settingData != nullptr && m_settingData->IsCameraYreverse();
    PhoneUiUtil::SetText(m_settingXtext, WordStrings::GetXcameraSettingText(x));
    PhoneUiUtil::SetText(m_settingYtext, WordStrings::GetYcameraSettingText(y));
    LightChoice(m_XBtnImg, x);
    LightChoice(m_YBtnImg, y);
}

void CameraSettingCanvas::OnTouchXsettingBtn(int32_t num) {
    // Touches during the opening or closing animation are dropped here, before the sound plays.
    if (m_step != STEP::IDLE) return;
    PhoneUiUtil::PlaySelect();
    if (m_settingData != nullptr) m_settingData->SetCameraXreverse(num == 1);
    RefreshTexts();
}

void CameraSettingCanvas::OnTouchYsettingBtn(int32_t num) {
    if (m_step != STEP::IDLE) return;
    PhoneUiUtil::PlaySelect();
    if (m_settingData != nullptr) m_settingData->SetCameraYreverse(num == 1);
    RefreshTexts();
}

void CameraSettingCanvas::OnTouchCloseBtn() {
    if (m_step != STEP::IDLE) return;
    PhoneUiUtil::PlaySelect();
    // Update asks the same IsFinish for opening and closing, and m_step tells it which one is
    // meant. The closing is therefore started before the step changes to CLOSE_WAIT.
    m_scaleDisp->SetDispEnd();
    m_step = STEP::CLOSE_WAIT;
}

void CameraSettingCanvas::CloseBtnTextChange(const std::string& text) {
    m_CloseBtnText->SetText(text);
}

void CameraSettingCanvas::DestroyObj() {
    GetObject().Destroy();
}

void CameraSettingCanvas::Update() {
    switch (m_step) {
        case STEP::DISP_WAIT:
            if (m_scaleDisp->IsFinish()) m_step = STEP::IDLE;
            break;
        case STEP::CLOSE_WAIT:
            if (m_scaleDisp->IsFinish()) {
                // Saved before DONE is set, because an owner that sees IsDone may destroy the
                // window. Leaving CLOSE_WAIT also keeps the save from repeating on the next frame.
                SaveManager::CommonSaveAll();
                m_step = STEP::DONE;
            }
            break;
        default:
            break;
    }
}
