// Wires the driver's and dispatcher's cabin table to the cabin of the scene: the cabin view, the
// player's input and the 3D arrows, each found afresh on every call so a part that is gone (or
// was never in the scene) is simply skipped.
#include "elevator/Arrow3dManager.h"
#include "elevator/Arrow3dProc.h"
#include "elevator/ElActionManager.h"
#include "elevator/ElActionResultDisp.h"
#include "elevator/ElActionResultProc.h"
#include "elevator/ElBatteryZeroUi.h"
#include "elevator/ElEventParent.h"
#include "elevator/ElKajiKemuriEff.h"
#include "elevator/ElMainProc.h"
#include "elevator/ElMainProcHooks.h"
#include "elevator/ElResultDispCanvas.h"
#include "elevator/ElSyokaiDisp.h"
#include "elevator/ElevatorManager.h"
#include "elevator/Player3DInput.h"
#include "platform/engine/Object.h"

namespace {
using H = ElMainProcHooks;
using EM = ElevatorManager;
using PI = Player3DInput;

// Runs the callable within this same call, which is why the hooks below may capture their
// arguments by reference. When no view answers, the callable is not run and the caller gets no
// sign of it.
template <class F>
void WithView(F f) {
    if (EM* e = EM::Get()) f(*e);
}
// The same rule as for the view: the callable runs at once or not at all.
template <class F>
void WithInput(F f) {
    if (PI* p = PI::Get()) f(*p);
}
// Converts by number, not by name, so both enums must keep the same values for the same arrows.
// HAND_RAIL, for example, is 3 in the table and becomes whichever entry Arrow3dProc numbers 3;
// reordering one enum alone would switch the wrong arrow.
Arrow3dProc::ARROW_TYPE ToArrow(H::ARROW_TYPE t) {
    return static_cast<Arrow3dProc::ARROW_TYPE>(static_cast<int32_t>(t));
}
}  // namespace

// None of the stored hooks captures anything, so the table holds no pointer into the scene and can
// be filled before the view, input or arrows exist. Filling it again simply replaces the hooks.
void InstallElevatorCabinLink(H& h) {
    h.SetCabinQwake = [](bool after) {
        WithView([&](EM& e) {
            e.DispTypeChange(after ? EM::ELEVATOR_DISP_TYPE::AFTER_EARTH_QUAKE
                                   : EM::ELEVATOR_DISP_TYPE::BEFORE_EARTH_QUAKE);
        });
    };
    h.ElevatorLight = [](bool on) { WithView([&](EM& e) { e.LightOnOff(on); }); };
    h.SetDoor = [](H::DOOR_STATE s, bool soon) {
        WithView([&](EM& e) {
            if (s == H::DOOR_STATE::OPEN) e.DoorOpen(soon);
            if (s == H::DOOR_STATE::SLIGHTLY_OPEN) e.DoorMinOpen(soon);
            if (s == H::DOOR_STATE::CLOSE) e.DoorClose(soon);
        });
    };
    h.FloorDisp = [](int32_t n) { WithView([&](EM& e) { e.ChangeLEDpanelDisp(n); }); };
    h.SetHandRail = [](H::HAND_RAIL_STATE s) {
        WithView([&](EM& e) {
            // The after-quake rail is the fallback: any state other than HIDE and BEFORE_QWAKE
            // ends there, so a new state needs its own case.
            e.DispChangeHandRail(s == H::HAND_RAIL_STATE::HIDE ? EM::HAND_RAIL_DISP_TYPE::NONE
                                 : s == H::HAND_RAIL_STATE::BEFORE_QWAKE
                                     ? EM::HAND_RAIL_DISP_TYPE::BEFORE_EARTH_QUAKE
                                     : EM::HAND_RAIL_DISP_TYPE::AFTER_EARTH_QUAKE);
        });
    };
    h.WoodPanelDisp = [](bool b) { WithView([&](EM& e) { e.EnableWoodPanel(b); }); };
    h.WaterSurface = [](bool b) { WithView([&](EM& e) { e.EnableSuimenObj(b); }); };
    h.CameraChange = [](int32_t c) {
        // The number goes through unchanged, so callers must pass a value that CAMERA_KIND has;
        // PLAYER_CAMERA arrives as the kind numbered 0.
        WithView([&](EM& e) { e.CameraChange(static_cast<EM::CAMERA_KIND>(c)); });
    };

    h.ResetInput = [] { WithInput([](PI& p) { p.Init(); }); };
    h.SetInputStatus = [](H::INPUT_STATUS s) {
        WithInput([&](PI& p) {
            // Translated by name, so the two status enums may be numbered differently. Any status
            // not named here ends as DISABLE, not as POSSIBLE.
            p.SetStatus(s == H::INPUT_STATUS::POSSIBLE    ? PI::STATUS::POSSIBLE
                        : s == H::INPUT_STATUS::REST_MODE ? PI::STATUS::REST_MODE
                                                          : PI::STATUS::DISABLE);
        });
    };
    h.SetBodyAnime = [](H::BODY_ANIME a) {
        WithInput([&](PI& p) {
            p.Chara3DAnimeChange(
                a == H::BODY_ANIME::SAGYOU_DOOR     ? PI::CHARA_3D_ANIME_STATUS::SAGYOU_DOOR
                : a == H::BODY_ANIME::SAGYOU_TESURI ? PI::CHARA_3D_ANIME_STATUS::SAGYOU_TESURI
                                                    : PI::CHARA_3D_ANIME_STATUS::NONE);
        });
    };
    h.PlayerLight = [](bool on) { WithInput([&](PI& p) { p.PlayerLightOnOff(on); }); };
    h.SakebuBtnEnable = [](bool b) { WithInput([&](PI& p) { p.SakebuBtnEnable(b); }); };
    h.InputBtnEnable = [](bool b) { WithInput([&](PI& p) { p.EnableInputBtns(b); }); };
    h.MovePlayer = [](H::PLAYER_POSITION pos) {
        WithInput([&](PI& p) {
            switch (pos) {
                case H::PLAYER_POSITION::SHIKANO_SYOKAI:
                    p.SetDoorKojiakeShikanoSyokaiPosition();
                    break;
                case H::PLAYER_POSITION::TENJOU_PANEL:
                    p.SetTenjouPanelPosition();
                    break;
                case H::PLAYER_POSITION::KAKOGAWA_KAIWA:
                    p.SetKakogawaKaiwaPosition();
                    break;
                case H::PLAYER_POSITION::SHIKANO_KAIWA:
                    p.SetShikanoKaiwaPosition();
                    break;
            }
        });
    };
    h.JisinShake = [](bool on) { WithInput([&](PI& p) { p.SetJisinShakeFlag(on); }); };
    // Can only turn the button on; this hook has no argument for hiding it again.
    h.ShowSumahoShortCutBtn = [] { WithInput([](PI& p) { p.EnableSumahoShortCutBtn(true); }); };

    h.ArrowEnable = [](H::ARROW_TYPE t, bool b) {
        Arrow3dManager* a = Arrow3dManager::Get();
        // False tells SetArrowEnable that nobody took the state, and it then writes its own board.
        // True leaves that board untouched.
        if (a == nullptr) return false;
        a->EnableArrowBtn(ToArrow(t), b);
        return true;
    };
    h.IsArrowEnable = [](H::ARROW_TYPE t) -> std::optional<bool> {
        const Arrow3dManager* a = Arrow3dManager::Get();
        // An empty answer differs from false: GetArrowEnable falls back to its board on an empty
        // one but takes false as final.
        if (a == nullptr) return std::nullopt;
        return a->IsEnable(ToArrow(t));
    };
    h.TakeArrowTouch = []() -> std::optional<H::ARROW_TYPE> {
        Arrow3dManager* a = Arrow3dManager::Get();
        if (a == nullptr) return std::nullopt;
        const auto t = static_cast<H::ARROW_TYPE>(static_cast<int32_t>(a->m_TouchType));
        a->SetTouchType(Arrow3dProc::ARROW_TYPE::NONE);
        return t;
    };

    h.IsEventDone = [](Object& o) {
        // The event component has precedence: an object carrying both is judged by it alone. An
        // object with neither counts as done, so a turn waiting on it can go on.
        if (const ElEventParent* e = o.GetComponent<ElEventParent>()) return e->IsDone();
        if (const ElSyokaiDisp* e = o.GetComponent<ElSyokaiDisp>()) return e->IsDone();
        return true;
    };
    // With the smoke component the object stays and only its fade is started. Without it there is
    // nothing to fade, so hiding destroys the object at once and showing leaves it as it is.
    h.KajiEffFade = [](Object& o, bool show, bool soon) {
        if (ElKajiKemuriEff* k = o.GetComponent<ElKajiKemuriEff>()) {
            if (show) {
                k->DispStart(soon);
            } else {
                k->HideStart(soon);
            }
        } else if (!show) {
            o.Destroy();
        }
    };
    h.BatteryZeroUiEnable = [](Object& o, bool b) {
        if (ElBatteryZeroUi* u = o.GetComponent<ElBatteryZeroUi>()) u->Enable(b);
    };
    h.BatteryZeroUiInit = [](Object& o, int32_t wait) {
        if (ElBatteryZeroUi* u = o.GetComponent<ElBatteryZeroUi>()) {
            u->Init();
            u->WaitTouchEnableTimer(wait);
        }
    };
    // Not a pure query: without a presentation component, each call runs SetAddParamDisp before
    // answering true, so a caller that polls should stop at the first true.
    h.IsResultFinish = [](ElActionResultProc& r) {
        if (const ElActionResultDisp* d = r.GetObject().GetComponent<ElActionResultDisp>())
            return d->IsResultFinish();
        // An outcome without its presentation is applied at once.
        r.SetAddParamDisp();
        return true;
    };
}
