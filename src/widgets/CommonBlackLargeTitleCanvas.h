#pragma once
// A large centred title over an optional black mask, as a timed sequence: the mask fades in
// (60 frames), a pause, the title fades in (60), stays, fades out (60), a pause, the mask fades
// out, a last pause.
#include <cstdint>
#include <string>

#include "platform/debug/EnumNames.h"
#include "platform/engine/Component.h"

class CommonImgAlphaDisp;
class CommonWindowScaleDisp;
class Object;
class Text;

class CommonBlackLargeTitleCanvas : public Component {
    SHINDO7_COMPONENT(CommonBlackLargeTitleCanvas)
  public:
    enum class STEP : int32_t {
        NONE = 0,
        BLACKMASK_START = 1,
        WAIT_00 = 2,
        TEXT_START = 3,
        WAIT_01 = 4,
        TEXT_HIDE = 5,
        WAIT_02 = 6,
        BLACKMASK_HIDE = 7,
        WAIT_03 = 8,
        DONE = 9,
    };
    static constexpr const char* RESOURCE = "prefab/common/CommonBlackLargeTitleCanvas";
    static constexpr const char* OBJECT_NAME = "CommonBlackLargeTitleCanvas";
    static constexpr int32_t FADE_SPEED_DOWN = 6;  // 60-frame fades
    static constexpr int32_t PAUSE_FRAME = 60;

    CommonImgAlphaDisp* m_titleTextAlpha = nullptr;
    CommonWindowScaleDisp* m_BlackMaskAlpha = nullptr;
    Text* m_text = nullptr;
    Object* m_BlackMask = nullptr;
    bool m_isBlackMaskShow = true;
    STEP m_step = STEP::NONE;
    int32_t m_counter = 0;
    int32_t m_textShowTime = 0;

    void SetUp(const std::string& text, int32_t textShowTime, bool isBlackMaskShow);
    bool IsDone() const { return m_step == STEP::DONE; }
    void SetFontSize(int32_t size);
    void DestroyObj();

    template <class V>
    void VisitFields(V& v) {
        v("m_isBlackMaskShow", m_isBlackMaskShow);
        v("m_step", m_step);
        v("m_counter", m_counter);
        v("m_textShowTime", m_textShowTime);
    }

  protected:
    void Awake() override;
    void Update() override;

  private:
    // Adds a frame; true in the frame in which n frames have been counted.
    bool Count(int32_t n);
    void StartTextFade(bool in);
};

SHINDO7_ENUM_NAMES(CommonBlackLargeTitleCanvas::STEP, "NONE", "BLACKMASK_START", "WAIT_00",
                   "TEXT_START", "WAIT_01", "TEXT_HIDE", "WAIT_02", "BLACKMASK_HIDE", "WAIT_03",
                   "DONE");
