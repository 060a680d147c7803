#pragma once
// One rising number beside a parameter's gauge: blue "+n" for a gain, red "-n" for a loss. It
// fades in while rising for 20 frames, and on DestroyObj fades out while sinking, then goes.
// The alpha follows a whole-frame counter, so it lands exactly on 0 and 1.
#include <cstdint>

#include "platform/debug/EnumNames.h"
#include "platform/engine/Component.h"

class Text;
class RectTransform;

class CommonAddParamNums : public Component {
    SHINDO7_COMPONENT(CommonAddParamNums)
  public:
    enum class NUM_STATUS : int32_t { PLUS = 0, MINUS = 1 };
    static constexpr const char* RESOURCE = "prefab/common/CommonAddParamNums";
    static constexpr float MOVE_Y_NUM = 0.3f;
    static constexpr int32_t COUNTER_MAX = 20;

    Text* m_text = nullptr;
    int32_t m_nCounter = 0;
    bool m_isDestroy = false;
    NUM_STATUS m_numStatus = NUM_STATUS::PLUS;

    void SetNum(int32_t num);
    void SetPosition(float x, float y, float z);
    void DestroyObj();
    float GetAlpha() const;
    float GetY() const;

  protected:
    void Awake() override;
    void Update() override;

  private:
    RectTransform* m_rect = nullptr;
    void ApplyAlpha();
};

SHINDO7_ENUM_NAMES(CommonAddParamNums::NUM_STATUS, "PLUS", "MINUS");
