/*
 * Plays the quake as a timed chain of steps, with m_counter counting the frames of the current
 * one. Update fetches the sound, elevator and input objects anew each frame and leaves out the
 * effect of one that is null, while the steps keep moving. In JISIN_WAIT the single counter times
 * several events, and LightFlicker runs beside them on a counter of its own.
 */
#include "elevator/ElSyokaiDisp.h"

#include "elevator/ElevatorManager.h"
#include "elevator/Player3DInput.h"
#include "platform/engine/Object.h"
#include "platform/engine/World.h"
#include "sound/SoundManager.h"
#include "util/Util.h"
#include "widgets/CommonWindowScaleDisp.h"

// Counting from 0, WaitOver(30) is false for 30 calls and true on the 31st. It then clears the
// counter, so a step that stays put can wait again.
bool ElSyokaiDisp::WaitOver(int32_t n) {
    ++m_counter;
    if (m_counter <= n) return false;
    m_counter = 0;
    return true;
}

void ElSyokaiDisp::Next(STEP s) {
    m_step = s;
    m_counter = 0;
}

// Looked up through the Ref on each call, so a window that is gone gives null instead of a stale
// pointer.
CommonWindowScaleDisp* ElSyokaiDisp::Window() const {
    Object* w = m_sokuhouWindow.Get();
    return w ? w->GetComponentInChildren<CommonWindowScaleDisp>() : nullptr;
}

void ElSyokaiDisp::Update() {
    SoundManager* sound = SoundManager::Get();
    ElevatorManager* elevator = ElevatorManager::Get();
    Player3DInput* input = Player3DInput::Get();
    switch (m_step) {
        case STEP::WAIT_00:
            if (!WaitOver(30)) return;
            if (sound) sound->PlaySE("elevator_switch");
            Next(STEP::WAIT_01);
            break;
        case STEP::WAIT_01:
            if (!WaitOver(30)) return;
            if (elevator) elevator->DoorClose(false);
            Next(STEP::WAIT_02);
            break;
        case STEP::WAIT_02:
            if (!WaitOver(120)) return;
            if (sound) sound->PlayBGM("elevator_move");
            Next(STEP::KAISUU_DISP_WAIT);
            break;
        case STEP::KAISUU_DISP_WAIT:
            if (!WaitOver(KAISUU_WAIT)) return;
            // m_nKaisuuCnt starts at 1, so six waits of 121 frames show 2 to 7 on the panel; the
            // seventh finds the count at KAISUU_MAX and brings up the warning.
            if (m_nKaisuuCnt < KAISUU_MAX) {
                ++m_nKaisuuCnt;
                if (elevator) elevator->ChangeLEDpanelDisp(m_nKaisuuCnt);
                return;
            }
            if (Object* w =
                    Util::CreateWidgetObject(SOKUHOU_RESOURCE, "SumahoJisinSokuhouCanvas", true)) {
                m_sokuhouWindow = w->GetRef();
                if (CommonWindowScaleDisp* d = Window()) d->SetDispStart(false);
            }
            if (sound) sound->PlayBGM("kinkyuu_jisin");
            if (input) {
                input->SetPlayerInputPossible(false);
                input->TouchEnable(false);
            }
            Next(STEP::JISIN_SOKUHOU);
            break;
        case STEP::JISIN_SOKUHOU:
            if (!WaitOver(300)) return;
            if (CommonWindowScaleDisp* d = Window()) d->SetDispEnd();
            Next(STEP::JISIN_SOKUHOU_WAIT);
            break;
        case STEP::JISIN_SOKUHOU_WAIT: {
            // A window that never came up (a broken resource) is not waited for.
            CommonWindowScaleDisp* d = Window();
            if (d != nullptr && !d->IsFinish()) return;
            if (Object* w = m_sokuhouWindow.Get()) w->Destroy();
            m_sokuhouWindow.Reset();
            Next(STEP::WAIT_03);
            break;
        }
        case STEP::WAIT_03:
            if (!WaitOver(60)) return;
            if (input) input->SetJisinShakeFlag(true);
            if (sound) {
                // Once: starting a track on a music channel turns its looping on.
                sound->PlayBGM2("qwake");
                sound->LoopBGM2(false);
            }
            Next(STEP::JISIN_WAIT);
            break;
        case STEP::JISIN_WAIT:
            // Raised by exactly one a frame, so the == tests below each fire once. The shock comes
            // at 60, the flickering from 241 and the end at 1801.
            ++m_counter;
            if (m_counter == 60 && input) input->StartQwakeShock();
            if (m_counter == 580) {
                if (input) input->TouchEnable(true);
                // Stops the warning track started with PlayBGM; the quake track on the other
                // channel is left alone until the step ends.
                if (sound) sound->StopBGM();
            }
            if (m_counter == 600 && elevator) elevator->ChangeLEDpanelDisp(FLOOR_AFTER_QWAKE);
            if (m_counter > 240) LightFlicker();
            if (m_counter > 1800) {
                if (sound) {
                    sound->StopBGM();
                    sound->StopBGM2();
                }
                Next(STEP::DONE);
            }
            break;
        case STEP::DONE:
            break;
    }
}

// A wait of 2 skips two calls and the third rolls again. A roll other than 0 leaves the light as
// it is, but a new wait is drawn either way.
void ElSyokaiDisp::LightFlicker() {
    if (m_nLightCounter > 0) {
        --m_nLightCounter;
        return;
    }
    if (Util::GetPresentationRandomBelow(5) == 0) {
        // m_isLightOn starts true, so the first change is to dark, and the new look below comes in
        // the same call.
        m_isLightOn = !m_isLightOn;
        ElevatorManager* elevator = ElevatorManager::Get();
        if (elevator) elevator->LightOnOff(m_isLightOn);
        if (!m_isAfterLook) {
            // The first flicker is the moment the building gives: the hall outside turns to rubble.
            m_isAfterLook = true;
            if (elevator) {
                elevator->DispTypeChange(ElevatorManager::ELEVATOR_DISP_TYPE::AFTER_EARTH_QUAKE);
                elevator->DispChangeHandRail(
                    ElevatorManager::HAND_RAIL_DISP_TYPE::AFTER_EARTH_QUAKE);
            }
        }
    }
    m_nLightCounter = Util::GetPresentationRandom(1, 4);
}
