#pragma once
// The credits: the text rises from below the screen while the credits' music plays once. The
// scene ends when the text has passed its end and the music is over, whichever comes later, and
// a short black pause after that; then the ending goes on. Starting the credits marks them
// seen and saves, so a run continued here plays them again and then goes on.
#include <cstdint>

#include "platform/engine/Component.h"
#include "util/EnumNames.h"

class RectTransform;
class SoundManager;

class EndRoll : public Component {
    SHINDO7_COMPONENT(EndRoll)
  public:
    enum class STEP : int32_t {
        WAIT = 0,
        WAIT_02 = 1,
        PLAY = 2,
        WAIT_03 = 3,
        SCENE_CHANGE_WAIT = 4
    };
    static constexpr const char* TEXT_PATH = "CreditsText";
    static constexpr const char* BGM_NAME = "The_pain__never_ends";
    // The height (layout units, upwards) the text reaches after PLAY_FRAME frames of rising.
    static constexpr float END_POS = 4600.0f;
    static constexpr int32_t PLAY_FRAME = 6000;
    // Past this height the whole text is off the top of the screen.
    static constexpr float PASSED_POS = 4200.0f;
    static constexpr int32_t START_WAIT_FRAME = 60;
    static constexpr int32_t END_WAIT_FRAME = 120;
    // How long the credits wait for the music once the text has gone, should the music's end
    // never be reported (no sound device that says so, a track that will not stop). The
    // credits' track is about 143 seconds; the text has gone after about 93, so a minute more
    // lets it finish.
    static constexpr int32_t MUSIC_END_WAIT_MAX = 3600;

    STEP m_step = STEP::WAIT;
    int32_t m_nCounter = 0;
    SoundManager* m_sound = nullptr;
    RectTransform* m_txtTrm = nullptr;
    float m_addPos = 0;
    // Frames since the text passed PASSED_POS.
    int32_t m_nPassedCounter = 0;
    bool m_isLoaderEnd = false;

    // The text's height in the rising direction (layout y points down).
    float GetTextY() const;
    void SetTextY(float y);

    template <class V>
    void VisitFields(V& v) {
        v("m_step", m_step);
        v("m_nCounter", m_nCounter);
        v("m_addPos", m_addPos);
        v("m_nPassedCounter", m_nPassedCounter);
    }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};

SHINDO7_ENUM_NAMES(EndRoll::STEP, "WAIT", "WAIT_02", "PLAY", "WAIT_03", "SCENE_CHANGE_WAIT");
