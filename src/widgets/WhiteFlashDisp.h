#pragma once
// A white flash over the whole screen: 10 frames up, 21 frames fully white, 10 frames down.
// It starts by itself; the owner polls IsDone() and destroys it.
#include <cstdint>

#include "platform/debug/EnumNames.h"
#include "platform/engine/Component.h"

class Canvas;

class WhiteFlashDisp : public Component {
    SHINDO7_COMPONENT(WhiteFlashDisp)
  public:
    enum class STEP : int32_t { DISP = 0, WAIT = 1, DISABLE = 2, DONE = 3 };
    static constexpr const char* RESOURCE = "prefab/common/WhiteFlashCanvas";
    static constexpr const char* OBJECT_NAME = "WhiteFlash";

    int32_t m_nCounter = 0;
    STEP m_step = STEP::DISP;
    Canvas* m_canvasGroup = nullptr;

    bool IsDone() const { return m_step == STEP::DONE; }
    void SetAlpha(float alpha);
    void DestroyObj();

  protected:
    void Awake() override;
    void Update() override;
};

SHINDO7_ENUM_NAMES(WhiteFlashDisp::STEP, "DISP", "WAIT", "DISABLE", "DONE");
