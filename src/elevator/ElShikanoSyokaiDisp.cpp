/*
 * Runs a fixed sequence of waits, camera turns, steps and two novel scenes, with m_step naming the
 * current stage. Update does one frame's share of that stage, and NextStep moves on once WaitOver,
 * TurnFor or IsNovelOver reports it over. A null elevator, input or sound object only drops its
 * effect; the steps still advance.
 */
#include "elevator/ElShikanoSyokaiDisp.h"

#include "definitions/StoryScenes.h"
#include "elevator/ElevatorManager.h"
#include "elevator/Player3DInput.h"
#include "novel/ZnNovelMain.h"
#include "sound/SoundManager.h"

// The turn is applied before the wait is tested, so the last frame turns too; that is why the wait
// gets frames - 1. With 0.12 and 121 frames the turns add up to 14.52.
bool ElShikanoSyokaiDisp::TurnFor(float y, int32_t frames) {
    if (Player3DInput* p = Input3d()) p->AddCameraRotation(0, y);
    return WaitOver(frames - 1);
}

void ElShikanoSyokaiDisp::Update() {
    Player3DInput* input = Input3d();
    using JUUJI = Player3DInput::INPUT_JUUJI;
    switch (m_step) {
        case 0:
            if (WaitOver(60)) NextStep(1);
            break;
        case 1:
            if (ElevatorManager* e = Elevator()) e->DoorMinOpen(false);
            if (SoundManager* s = SoundManager::Get()) s->PlaySE("door_kojiake");
            NextStep(2);
            break;
        case 2:
            if (WaitOver(180)) NextStep(3);
            break;
        case 3:
            if (TurnFor(0.12f, 121)) NextStep(4);
            break;
        case 4:
            if (WaitOver(90)) NextStep(5);
            break;
        case 5:
            // Takes back 0.12 * 91 = 10.92 of the 14.52 turned in step 3, which leaves the view
            // 3.6 from where it began.
            if (TurnFor(-0.12f, 91)) NextStep(6);
            break;
        case 6:
            if (WaitOver(120)) NextStep(7);
            break;
        case 7:
            // A few slow steps up to the gap, pressed as the cross key would be.
            if (m_counter % 3 == 0 && input) {
                input->InputJuujiKey(JUUJI::UP);
                input->PlayerMove();
            }
            if (WaitOver(40)) {
                if (input) {
                    input->PointerUpJuujiKey();
                    input->PlayerMove();
                    input->Chara3DAnimeChange(Player3DInput::CHARA_3D_ANIME_STATUS::NONE);
                }
                NextStep(8);
            }
            break;
        case 8:
            if (WaitOver(60)) NextStep(9);
            break;
        case 9:
            StartOpening(StoryScene::Opening::SHIKANO_SYOKAI);
            NextStep(10);
            break;
        case 10:
            if (IsNovelOver()) NextStep(11);
            break;
        case 11:
            if (input)
                input->SetTatiSuwariKyousei(Player3DInput::TATI_SUWARI_STATUS::SUWARI, true, 0.04f);
            // The numbers 12 and 14 have no case; a step set to either would fall to default and
            // stay there.
            NextStep(13);
            break;
        case 13:
            if (TurnFor(0.72f, 21)) NextStep(15);
            break;
        case 15:
            if (TurnFor(-0.24f, 61)) NextStep(16);
            break;
        case 16:
            if (WaitOver(60)) NextStep(17);
            break;
        case 17:
            if (ZnNovelMain* n = Novel()) n->SetSortOrder(NOVEL_SORT_ORDER);
            StartOpening(StoryScene::Opening::SHIKANO_SYOKAI_AFTER);
            NextStep(18);
            break;
        case 18:
            if (IsNovelOver()) NextStep(19);
            break;
        case 19:
            m_isDone = true;
            break;
        default:
            break;
    }
}
