/*
 * Plays two novel scenes in turn, the first from Start and the second after a short pause that
 * ends with the phone UI, the light and the player's input switched on.
 */
#include "elevator/ElShokaiDisp2.h"

#include "definitions/StoryScenes.h"
#include "elevator/Player3DInput.h"

void ElShokaiDisp2::Start() {
    StartOpening(StoryScene::Opening::FIRST_MINUTES);
}

void ElShokaiDisp2::Update() {
    switch (m_step) {
        case 0:
            if (IsNovelOver()) NextStep(1);
            break;
        case 1:
            if (!WaitOver(30)) return;
            if (m_onSumahoUiEnable) m_onSumahoUiEnable(true, true);
            if (Player3DInput* p = Input3d()) {
                p->PlayerLightOnOff(true);
                p->SetStatus(Player3DInput::STATUS::POSSIBLE);
            }
            StartOpening(StoryScene::Opening::FIRST_MINUTES_LIGHT);
            NextStep(2);
            break;
        case 2:
            if (!IsNovelOver()) return;
            m_isDone = true;
            // Step 3 has no case, so nothing more runs after the end is reported.
            NextStep(3);
            break;
        default:
            break;
    }
}
