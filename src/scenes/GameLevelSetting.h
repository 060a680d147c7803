#pragma once
// The difficulty window of a new game: four level buttons, the chosen level's title and
// explanation, and a close button. A level button sets the run's level at once; closing saves
// the common records (the level itself is saved with the run at the room's first save).
#include <array>
#include <cstdint>

#include "definitions/ParamDef.h"
#include "platform/engine/Component.h"
#include "util/EnumNames.h"

class Button;
class CommonWindowScaleDisp;
class Image;
class Text;

class GameLevelSetting : public Component {
    SHINDO7_COMPONENT(GameLevelSetting)
  public:
    enum class STEP : int32_t { DISP_WAIT = 0, IDLE = 1, CLOSE_WAIT = 2, DONE = 3 };
    static constexpr const char* RESOURCE = "prefab/common/GameLevelCanvas";
    static constexpr const char* OBJECT_NAME = "GameLevelCanvas";
    static constexpr int32_t LEVEL_NUM = static_cast<int32_t>(ParamDef::GAME_LEVEL::NUM);

    CommonWindowScaleDisp* m_scaleDisp = nullptr;
    Text* m_levelTitleText = nullptr;
    Text* m_levelSetumeiText = nullptr;
    // The plate of each level button, lit for the chosen level.
    std::array<Image*, LEVEL_NUM> m_levelBtnImg{};
    STEP m_step = STEP::DISP_WAIT;

    // 0 EASY … 3 SURVIVAL; anything else is ignored.
    void OnTouchLevelBtn(int32_t num);
    void OnTouchCloseBtn();
    bool IsDone() const { return m_step == STEP::DONE; }
    void DestroyObj();

    template <class V>
    void VisitFields(V& v) {
        v("m_step", m_step);
    }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void RefreshTexts();
};

SHINDO7_ENUM_NAMES(GameLevelSetting::STEP, "DISP_WAIT", "IDLE", "CLOSE_WAIT", "DONE");
