#pragma once
// The dream walk after the rescue: the player leaves the cabin into the building's corridor;
// trigger zones along it start a small quake, the voices and finally the end of the dream.
// It acts only while the run is in the dream.
#include <cstdint>

#include "platform/engine/Component.h"

class ElYumeNoNakaMainProc : public Component {
    SHINDO7_COMPONENT(ElYumeNoNakaMainProc)
  public:
    static constexpr const char* OBJECT_NAME = "YumeNoNakaBillObj";
    static constexpr int32_t QWAKE_TIME = 600;
    static constexpr int32_t VOICE_WAIT_MAX = 4000;
    static constexpr int32_t END_WAIT_TIME = 120;

    int32_t m_event = 0;  // 0 none, 1 quake, 2 voices, 3 finish
    bool m_isFinish = false;
    bool m_isVoiceWait = false;
    int32_t m_QwakeTime = -1;
    int32_t m_EndWaitTime = -1;
    int32_t m_nSEtimeCount = 0;

    static ElYumeNoNakaMainProc* Get();
    void SetEvent(int32_t event) { m_event = event; }

    template <class V>
    void VisitFields(V& v) {
        v("m_event", m_event);
        v("m_isFinish", m_isFinish);
        v("m_isVoiceWait", m_isVoiceWait);
        v("m_QwakeTime", m_QwakeTime);
        v("m_EndWaitTime", m_EndWaitTime);
        v("m_nSEtimeCount", m_nSEtimeCount);
    }

  protected:
    void Start() override;
    void Update() override;
};
