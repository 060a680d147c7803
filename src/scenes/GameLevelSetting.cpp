/*
 * Shows the difficulty window and walks it through opening, waiting for touches, closing and done,
 * one step at a time in Update. Button touches count only in IDLE, so they are ignored during
 * either animation. The chosen level is not kept here: a touch writes it to GameData, and
 * RefreshTexts reads it back to pick the texts and the lit button. The window does not remove
 * itself at DONE: its owner polls IsDone and then calls DestroyObj.
 */
#include "scenes/GameLevelSetting.h"

#include <string>

#include "data/GameData.h"
#include "data/SaveManager.h"
#include "definitions/WordStrings.h"
#include "phone/PhoneUiUtil.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "util/Util.h"
#include "widgets/CommonWindowScaleDisp.h"

namespace {
constexpr Color kLevelOff{0x3a / 255.0f, 0x40 / 255.0f, 0x50 / 255.0f, 1.0f};
// The chosen level is lit in the same blue as the settings windows' chosen options.
constexpr Color kLevelOn{0x4a / 255.0f, 0x6f / 255.0f, 0xa5 / 255.0f, 1.0f};
}  // namespace

void GameLevelSetting::Awake() {
    Object& o = GetObject();
    m_scaleDisp = o.RequireChildComponent<CommonWindowScaleDisp>("Window");
    m_levelTitleText = o.RequireChildComponent<Text>("Window/LevelTitleText");
    m_levelSetumeiText = o.RequireChildComponent<Text>("Window/LevelSetumeiText");
    using G = GameLevelSetting;
    static constexpr const char* kBtn[LEVEL_NUM] = {"Window/EasyBtn", "Window/NormalBtn",
                                                    "Window/HardBtn", "Window/SurvivalBtn"};
    // The index doubles as the level's value, so kBtn must follow the order of
    // ParamDef::GAME_LEVEL: HardBtn at 2 sends level 2.
    for (int32_t i = 0; i < LEVEL_NUM; ++i) {
        m_levelBtnImg[static_cast<size_t>(i)] = o.RequireChildComponent<Image>(kBtn[i]);
        PhoneUiUtil::Bind<G>(o, kBtn[i], this, [i](G& g) { g.OnTouchLevelBtn(i); });
    }
    PhoneUiUtil::Bind<G>(o, "Window/CloseBtn", this, [](G& g) { g.OnTouchCloseBtn(); });
    m_step = STEP::DISP_WAIT;
}

void GameLevelSetting::Start() {
    // Started once the whole window exists, so it takes no touch while it fades in.
    m_scaleDisp->SetDispStart(true);
    RefreshTexts();
}

void GameLevelSetting::RefreshTexts() {
    std::array<std::string, LEVEL_NUM> titles, setumeis;
    WordStrings::GetGameLevelText(titles, setumeis);
    const GameData* g = Util::GetGameData();
    const int32_t level = g ? static_cast<int32_t>(g->GetGameLevel()) : 0;
    // A missing GameData or a level outside the range falls back to 0, so titles and setumeis are
    // not indexed past their end.
    const size_t i = level >= 0 && level < LEVEL_NUM ? static_cast<size_t>(level) : 0;
    PhoneUiUtil::SetText(m_levelTitleText, titles[i]);
    PhoneUiUtil::SetText(m_levelSetumeiText, setumeis[i]);
    for (size_t b = 0; b < m_levelBtnImg.size(); ++b)
        m_levelBtnImg[b]->m_color = b == i ? kLevelOn : kLevelOff;
}

void GameLevelSetting::OnTouchLevelBtn(int32_t num) {
    if (m_step != STEP::IDLE || num < 0 || num >= LEVEL_NUM) return;
    PhoneUiUtil::PlaySelect();
    // Without GameData the touch changes nothing and the refresh shows index 0 again.
    if (GameData* g = Util::GetGameData()) g->SetGameLavel(static_cast<ParamDef::GAME_LEVEL>(num));
    RefreshTexts();
}

void GameLevelSetting::OnTouchCloseBtn() {
    if (m_step != STEP::IDLE) return;
    PhoneUiUtil::PlaySelect();
    m_scaleDisp->SetDispEnd();
    m_step = STEP::CLOSE_WAIT;
}

void GameLevelSetting::DestroyObj() {
    GetObject().Destroy();
}

void GameLevelSetting::Update() {
    switch (m_step) {
        case STEP::DISP_WAIT:
            if (m_scaleDisp->IsFinish()) m_step = STEP::IDLE;
            break;
        case STEP::CLOSE_WAIT:
            if (!m_scaleDisp->IsFinish()) break;
            // Saved once: this runs after the closing animation, and DONE on the next line keeps
            // later updates out.
            SaveManager::CommonSaveAll();
            m_step = STEP::DONE;
            break;
        default:
            break;
    }
}
