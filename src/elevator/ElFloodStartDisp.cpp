/*
 * Alternates scenes with camera turns: each scene is polled until it is over, then the view turns
 * a fixed amount per frame until the next scene starts.
 */
#include "elevator/ElFloodStartDisp.h"

#include "definitions/StoryScenes.h"
#include "elevator/Player3DInput.h"

void ElFloodStartDisp::Start() {
    StartOpening(StoryScene::Opening::FLOOD_START);
}

void ElFloodStartDisp::Update() {
    auto turnFor = [this](float y, int32_t frames) {
        // The turn is added before the wait is checked, so exactly `frames` turns are made: 91 of
        // 0.45 give 40.95, and 46 of -0.9 give -41.4, nearly the same way back at twice the speed.
        if (Player3DInput* p = Input3d()) p->AddCameraRotation(0, y);
        return WaitOver(frames - 1);
    };
    switch (m_step) {
        case 0:
            if (IsNovelOver()) NextStep(1);
            break;
        case 1:
            if (!turnFor(0.45f, 91)) return;
            StartOpening(StoryScene::Opening::FLOOD_START_2);
            NextStep(2);
            break;
        case 2:
            if (IsNovelOver()) NextStep(3);
            break;
        case 3:
            if (!turnFor(-0.9f, 46)) return;
            StartOpening(StoryScene::Opening::FLOOD_START_3);
            NextStep(4);
            break;
        case 4:
            if (!IsNovelOver()) return;
            m_isDone = true;
            NextStep(5);
            break;
        default:
            break;
    }
}
