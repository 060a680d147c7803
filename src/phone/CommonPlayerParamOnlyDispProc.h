#pragma once
// The parameter gauges as an overlay of their own (the player's room, the office, the outcome
// report): it opens as a window, slides the gauges in, and on close waits for both to finish.
#include <cstdint>

#include "definitions/ParamDef.h"
#include "platform/debug/EnumNames.h"
#include "platform/engine/Component.h"

class Canvas;
class CommonWindowScaleDisp;
class IconBlackWindowSetumeiProc;
class Object;
class PlayerParamDisp;

class CommonPlayerParamOnlyDispProc : public Component {
    SHINDO7_COMPONENT(CommonPlayerParamOnlyDispProc)
  public:
    enum class STEP : int32_t {
        STEP_NONE = 0,
        STEP_INIT_WAIT = 1,
        STEP_DISP_START = 2,
        STEP_IDLE = 3,
        STEP_HIDE_START = 4,
        STEP_DONE = 5,
    };
    static constexpr const char* RESOURCE = "prefab/common/PlayerParamOnlyCanvas";
    static constexpr const char* OBJECT_NAME = "PlayerParamOnlyCanvas";

    PlayerParamDisp* m_paramDisp = nullptr;
    Object* m_blackMask = nullptr;
    Object* m_CloseBtn = nullptr;
    Object* m_SetumeiText = nullptr;
    CommonWindowScaleDisp* m_window = nullptr;
    IconBlackWindowSetumeiProc* m_setumei = nullptr;
    Canvas* m_canvas = nullptr;
    STEP m_step = STEP::STEP_NONE;

    // Created under the scene's top object at position 0; nullptr when the layout is missing.
    static CommonPlayerParamOnlyDispProc* Create();

    void OnTouchCloseBtn(bool isSe);
    void SetClose() { OnTouchCloseBtn(false); }
    bool IsDone() const { return m_step == STEP::STEP_DONE; }
    void DestroyObj();
    void GageEnable(bool flag);
    void UpdatePlayerParamDisp();
    void CreateAddParamNum(ParamDef::PLAYER_PARAM kind, int32_t num);
    void DeleteAddParamNum();
    void EnableBlackMask(bool flag);
    void EnableCloseBtn(bool flag);
    void EnableSetumeiText(bool flag);
    void EnableBlackWindowSetumei(bool flag);
    void SetSortLastRender(int32_t order);

    template <class V>
    void VisitFields(V& v) {
        v("m_step", m_step);
    }

  protected:
    void Awake() override;
    void Update() override;
};

SHINDO7_ENUM_NAMES(CommonPlayerParamOnlyDispProc::STEP, "STEP_NONE", "STEP_INIT_WAIT",
                   "STEP_DISP_START", "STEP_IDLE", "STEP_HIDE_START", "STEP_DONE");
