/*
 * Drives the dream from one event slot, m_event, which the trigger zones fill through SetEvent and
 * Update empties. Event 1 starts the quake timer; event 2 plays the voices, and their end starts a
 * wait that raises event 3 by itself; event 3 sets the finish flag and loads the ending.
 */
#include "elevator/ElYumeNoNakaMainProc.h"

#include "data/GameData.h"
#include "elevator/Player3DInput.h"
#include "platform/engine/Object.h"
#include "platform/engine/World.h"
#include "sound/SoundManager.h"
#include "util/Util.h"

ElYumeNoNakaMainProc* ElYumeNoNakaMainProc::Get() {
    World* w = Util::GetWorld();
    Object* o = w ? w->Find(OBJECT_NAME) : nullptr;
    return o ? o->GetComponent<ElYumeNoNakaMainProc>() : nullptr;
}

void ElYumeNoNakaMainProc::Start() {
    m_event = 0;
    m_isFinish = false;
    m_isVoiceWait = false;
    m_QwakeTime = -1;
    m_EndWaitTime = -1;
    m_nSEtimeCount = 0;
}

void ElYumeNoNakaMainProc::Update() {
    GameData* g = Util::GetGameData();
    // Outside the dream the timers stand still, and an event already set stays in the slot.
    if (m_isFinish || g == nullptr || g->GetPlayStatus() != GameData::PLAY_STATUS::YUME_NO_NAKA)
        return;
    SoundManager* sound = SoundManager::Get();
    Player3DInput* input = Player3DInput::Get();
    if (m_QwakeTime > 0) {
        --m_QwakeTime;
        if (m_QwakeTime == 1) {
            m_QwakeTime = -1;
            if (input) {
                input->SetJisinShakeFlag(false);
                input->SetStatus(Player3DInput::STATUS::POSSIBLE);
                input->CameraPosInit();
            }
            if (sound) sound->FadeOutBGM(60);
            // Leaves before the slot is read, so an event set meanwhile waits for the next frame.
            return;
        }
    }
    if (m_isVoiceWait) {
        ++m_nSEtimeCount;
        // With no sound manager only the count ends the wait, on the 4001st frame.
        if ((sound != nullptr && sound->IsEndSe()) || m_nSEtimeCount > VOICE_WAIT_MAX) {
            m_isVoiceWait = false;
            m_EndWaitTime = END_WAIT_TIME;
        }
    } else if (m_EndWaitTime > 0) {
        --m_EndWaitTime;
        // 120 falls to 1 in 119 frames; the 3 then replaces an event a zone has just set and is
        // handled below in the same frame.
        if (m_EndWaitTime == 1) {
            m_EndWaitTime = -1;
            m_event = 3;
        }
    }
    const int32_t event = m_event;
    // Emptied before it is handled, so an event acts once.
    m_event = 0;
    switch (event) {
        case 3:
            m_isFinish = true;
            Util::CreateBlackMask(1, 1);
            g->SetEventFlag(GameData::EVENT_FLAG::YUME_NO_NAKA_FINISH, true);
            Util::CreateSceneLoader(ScreenDef::SCENE::ENDING, true);
            break;
        case 2:
            if (sound) sound->PlaySE("yumenonaka_gattai");
            m_isVoiceWait = true;
            m_nSEtimeCount = 0;
            break;
        case 1:
            if (input) {
                input->SetJisinShakeFlag(true);
                input->SetStatus(Player3DInput::STATUS::CAMERA_ONLY);
                input->StopAnimetion();
            }
            if (sound) sound->PlayBGM("small_qwake");
            m_QwakeTime = QWAKE_TIME;
            break;
        default:
            break;
    }
}
