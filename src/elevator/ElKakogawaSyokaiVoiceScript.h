#pragma once
// Kakogawa calling out over the intercom after his first scene, again and again at uneven
// intervals, until the player answers at the panel.
#include <cstdint>

#include "platform/engine/Component.h"

class ElKakogawaSyokaiVoiceScript : public Component {
    SHINDO7_COMPONENT(ElKakogawaSyokaiVoiceScript)
  public:
    static constexpr const char* RESOURCE = "prefab/elevator/KakogawaSyokaiVoiceObj";
    static constexpr int32_t START_COUNT = 300;
    static constexpr int32_t VOICE_INTERVAL = 480;
    static constexpr int32_t FADE_FRAME = 30;

    int32_t m_counter = START_COUNT;
    int32_t m_voiceIndex = 0;

  protected:
    void Update() override;
    void OnDestroy() override;
};
