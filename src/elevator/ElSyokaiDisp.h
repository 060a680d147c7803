#pragma once
// The earthquake itself, played once when the player has closed the doors in the prologue:
// the cabin starts up, climbs floor by floor, the phone's early warning sounds, the quake
// throws the view down while the light flickers, and the cabin stops between floors.
#include <cstdint>

#include "platform/debug/EnumNames.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class CommonWindowScaleDisp;
class Object;

class ElSyokaiDisp : public Component {
    SHINDO7_COMPONENT(ElSyokaiDisp)
  public:
    enum class STEP : int32_t {
        WAIT_00 = 0,
        WAIT_01 = 1,
        WAIT_02 = 2,
        KAISUU_DISP_WAIT = 3,
        JISIN_SOKUHOU = 4,
        JISIN_SOKUHOU_WAIT = 5,
        WAIT_03 = 6,
        JISIN_WAIT = 7,
        DONE = 8,
    };
    static constexpr const char* RESOURCE = "prefab/elevator/ELevatorSyokaiDisp";
    static constexpr const char* SOKUHOU_RESOURCE = "prefab/elevator/SumahoJisinSokuhouCanvas";
    static constexpr int32_t KAISUU_MAX = 7;
    static constexpr int32_t KAISUU_WAIT = 120;
    static constexpr int32_t FLOOR_AFTER_QWAKE = 8;

    STEP m_step = STEP::WAIT_00;
    int32_t m_counter = 0;
    int32_t m_nKaisuuCnt = 1;
    bool m_isLightOn = true;
    bool m_isAfterLook = false;
    int32_t m_nLightCounter = 0;
    Ref<Object> m_sokuhouWindow;

    bool IsDone() const { return m_step == STEP::DONE; }

    template <class V>
    void VisitFields(V& v) {
        v("m_step", m_step);
        v("m_counter", m_counter);
        v("m_nKaisuuCnt", m_nKaisuuCnt);
        v("m_isLightOn", m_isLightOn);
        v("m_nLightCounter", m_nLightCounter);
    }

  protected:
    void Update() override;

  private:
    bool WaitOver(int32_t n);
    void Next(STEP s);
    void LightFlicker();
    CommonWindowScaleDisp* Window() const;
};

SHINDO7_ENUM_NAMES(ElSyokaiDisp::STEP, "WAIT_00", "WAIT_01", "WAIT_02", "KAISUU_DISP_WAIT",
                   "JISIN_SOKUHOU", "JISIN_SOKUHOU_WAIT", "WAIT_03", "JISIN_WAIT", "DONE");
