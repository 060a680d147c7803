#pragma once
// The full-screen card that announces a day ("N日目"): the screen goes black, the day text
// fades in, stays, fades out, and the black fades away. It shows the run's current day unless
// its owner names another (the ending counts days of its own). Its owner polls IsDone() and
// removes it; the elevator also drops its own black cover once IsBlackMaskDispEnd() is true.
#include <cstdint>

#include "platform/debug/EnumNames.h"
#include "platform/engine/Component.h"

class CommonImgAlphaDisp;
class Text;

class CommonDaysTitleCanvas : public Component {
    SHINDO7_COMPONENT(CommonDaysTitleCanvas)
  public:
    // The numbers between are steps that no longer exist; the others keep their values.
    enum class STEP : int32_t {
        BLACK_MASK_DISP_WAIT = 0,
        WAIT_00 = 1,
        DAYS_TITLE_DISP_WAIT = 2,
        WAIT_01 = 3,
        DAYS_TITLE_HIDE_WAIT = 4,
        WAIT_02 = 6,
        BLACK_MASK_HIDE_WAIT = 7,
        DONE = 15,
    };
    static constexpr const char* RESOURCE = "prefab/common/CommonDaysTitleCanvas";
    static constexpr const char* OBJECT_NAME = "CommonDaysTitleCanvas";
    // Every fade of the card is stretched six times: 60 frames.
    static constexpr int32_t FADE_SPEED_DOWN = 6;
    static constexpr int32_t BLACK_WAIT_FRAME = 60;
    static constexpr int32_t DAYS_TITLE_SHOW_FRAME = 120;

    CommonImgAlphaDisp* m_blackMaskAlpha = nullptr;
    CommonImgAlphaDisp* m_DayTextAlpha = nullptr;
    Text* m_DaysText = nullptr;
    bool m_isBlackMaskDispEnd = false;
    bool m_isSetDay = false;
    STEP m_step = STEP::BLACK_MASK_DISP_WAIT;
    int32_t m_counter = 0;

    // Shows this day instead of the run's current one.
    void SetDay(int32_t day);
    bool IsDone() const { return m_step == STEP::DONE; }
    bool IsBlackMaskDispEnd() const { return m_isBlackMaskDispEnd; }
    void DestroyObj();

    template <class V>
    void VisitFields(V& v) {
        v("m_isBlackMaskDispEnd", m_isBlackMaskDispEnd);
        v("m_isSetDay", m_isSetDay);
        v("m_step", m_step);
        v("m_counter", m_counter);
    }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    // Adds a frame; true on the frame on which the count exceeds n.
    bool Count(int32_t n);
    static void StartFade(CommonImgAlphaDisp& fader, bool in);
};

SHINDO7_ENUM_NAMES(CommonDaysTitleCanvas::STEP, "BLACK_MASK_DISP_WAIT", "WAIT_00",
                   "DAYS_TITLE_DISP_WAIT", "WAIT_01", "DAYS_TITLE_HIDE_WAIT", "UNUSED_5", "WAIT_02",
                   "BLACK_MASK_HIDE_WAIT", "UNUSED_8", "UNUSED_9", "UNUSED_10", "UNUSED_11",
                   "UNUSED_12", "UNUSED_13", "UNUSED_14", "DONE");
