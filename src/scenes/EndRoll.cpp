/*
 * Runs the credits as a step machine that Update advances once a frame: wait for the scene change,
 * pause, scroll the text to the music, pause again, then ask for the ending scene. Start works out
 * the scroll speed from the text's position, so Awake has to find the text first.
 */
#include "scenes/EndRoll.h"

#include "data/GameData.h"
#include "data/SaveManager.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "scenes/CommonSceneLoader.h"
#include "sound/SoundManager.h"
#include "util/Util.h"

void EndRoll::Awake() {
    m_txtTrm = GetObject().RequireChildComponent<RectTransform>(TEXT_PATH);
}

float EndRoll::GetTextY() const {
    return -m_txtTrm->m_pos.y;
}

void EndRoll::SetTextY(float y) {
    m_txtTrm->m_pos.y = -y;
}

void EndRoll::Start() {
    // Set before FullSave so that the save holds it; EndingMainProc reads this flag to choose the
    // last story.
    if (GameData* g = Util::GetGameData())
        g->SetEventFlag(GameData::EVENT_FLAG::END_ROLL_FLAG, true);
    SaveManager::FullSave();
    m_step = STEP::WAIT;
    m_nCounter = 0;
    m_nPassedCounter = 0;
    m_isLoaderEnd = false;
    m_sound = SoundManager::Get();
    // A start height of -400 would give (4600 + 400) / 6000, about 0.83 units a frame.
    m_addPos = (END_POS - GetTextY()) / static_cast<float>(PLAY_FRAME);
}

void EndRoll::Update() {
    switch (m_step) {
        case STEP::WAIT:
            if (!Util::IsSceneChangeEnd()) break;
            m_nCounter = 0;
            m_step = STEP::WAIT_02;
            break;
        case STEP::WAIT_02:
            if (++m_nCounter <= START_WAIT_FRAME) break;
            m_nCounter = 0;
            if (m_sound != nullptr) {
                m_sound->PlayBGM(BGM_NAME);
                // After the start: starting a track sets the source's looping again.
                m_sound->LoopBGM(false);
            }
            m_step = STEP::PLAY;
            break;
        case STEP::PLAY: {
            const float y = GetTextY();
            SetTextY(y + m_addPos);
            // y is the height before this frame's move; the text goes on rising while the music is
            // awaited.
            if (y <= PASSED_POS) break;
            ++m_nPassedCounter;
            // With no sound manager the music counts as over, so only the text is waited for.
            const bool musicOver = m_sound == nullptr || m_sound->IsEndBGM();
            if (musicOver || m_nPassedCounter > MUSIC_END_WAIT_MAX) {
                m_nCounter = 0;
                m_step = STEP::WAIT_03;
            }
            break;
        }
        case STEP::WAIT_03:
            if (++m_nCounter <= END_WAIT_FRAME) break;
            m_nCounter = 0;
            m_step = STEP::SCENE_CHANGE_WAIT;
            Util::CreateSceneLoader(CommonSceneLoader::SCENE::ENDING, true);
            break;
        case STEP::SCENE_CHANGE_WAIT:
            break;
    }
}
