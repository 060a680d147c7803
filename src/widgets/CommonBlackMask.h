#pragma once
// The full-screen black fade: fade in over m_fadeTime frames, hold m_waitTime + 1 frames, and
// on request fade out again. Alpha is counted on a 0..255 scale.
#include <cstdint>

#include "platform/debug/EnumNames.h"
#include "platform/engine/Component.h"

class Image;

class CommonBlackMask : public Component {
    SHINDO7_COMPONENT(CommonBlackMask)
  public:
    enum class STEP : int32_t {
        STEP_NONE = 0,
        STEP_DISP_START = 1,
        STEP_WAIT = 2,
        STEP_IDLE = 3,
        STEP_DISP_HIDE = 4,
        STEP_DONE = 5,
    };
    static constexpr const char* RESOURCE = "prefab/common/CommonBlackMaskCanvas";
    static constexpr const char* OBJECT_NAME = "CommonBlackMaskCanvas";
    static constexpr int32_t DEFAULT_TIME = 60;
    static constexpr float ALPHA_MAX = 255.0f;

    Image* m_BlackImg = nullptr;
    int32_t m_fadeTime = DEFAULT_TIME;
    int32_t m_waitTime = DEFAULT_TIME;
    float m_nowAlpha = 0;
    int32_t m_counter = 0;
    STEP m_step = STEP::STEP_NONE;

    // A fade time of 0 (or less) is a cut: the change is made in the first frame.
    void SetUp(int32_t fadeTime, int32_t waitTime);
    void DispStart() { m_step = STEP::STEP_DISP_START; }
    bool IsDipsFinish() const { return m_step == STEP::STEP_IDLE; }
    void HideStart();
    bool IsHideFinish() const { return m_step == STEP::STEP_DONE; }
    void SetAlphaMax() { SetAlpha(ALPHA_MAX); }
    void SetAlpha(float alpha);
    void DestroyObj();

    template <class V>
    void VisitFields(V& v) {
        v("m_fadeTime", m_fadeTime);
        v("m_waitTime", m_waitTime);
        v("m_nowAlpha", m_nowAlpha);
        v("m_counter", m_counter);
        v("m_step", m_step);
    }

  protected:
    void Awake() override;
    void Update() override;
};

SHINDO7_ENUM_NAMES(CommonBlackMask::STEP, "STEP_NONE", "STEP_DISP_START", "STEP_WAIT", "STEP_IDLE",
                   "STEP_DISP_HIDE", "STEP_DONE");
