#pragma once
// The six parameter gauges (LIFE to CLEAN) that slide in when the phone is held up, and the
// rising change numbers beside them. A show or hide asked for during a slide waits for it.
#include <array>
#include <cstdint>
#include <vector>

#include "definitions/ParamDef.h"
#include "platform/debug/EnumNames.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class Canvas;
class Object;
class ProgressBar;

class PlayerParamDisp : public Component {
    SHINDO7_COMPONENT(PlayerParamDisp)
  public:
    using PLAYER_PARAM = ParamDef::PLAYER_PARAM;
    enum class STATUS : int32_t {
        NONE = 0,
        HIDE = 1,
        DISP = 2,
        HIDE_DO = 3,
        DISP_DO = 4,
        RESERVE = 5
    };
    static constexpr const char* RESOURCE = "prefab/phone/ParamDisp";
    static constexpr const char* OBJECT_NAME = "ParamDisp";
    static constexpr const char* ADD_PARAM_RESOURCE = "prefab/common/CommonAddParamNums";
    static constexpr const char* ADD_PARAM_OBJECT_NAME = "CommonAddParamNums";
    static constexpr int32_t SUMAHO_DISP_FRAME = 10;
    static constexpr float SUMAHO_ICON_MOVE = 20.0f;
    static constexpr float SUMAHO_ICON_STEP = SUMAHO_ICON_MOVE / SUMAHO_DISP_FRAME;
    static constexpr int32_t PARAM_KIND_START = 1;
    static constexpr int32_t PARAM_KIND_MAX = 6;
    static constexpr int32_t GAGE_NUM = PARAM_KIND_MAX - PARAM_KIND_START + 1;
    static constexpr int32_t DEFAULT_MAX = 100;

    // One gauge: the bar it draws into and the values it draws.
    struct GAGE {
        Object* obj = nullptr;
        ProgressBar* bar = nullptr;
        int32_t max = DEFAULT_MAX;
        int32_t now = 0;
    };
    struct ADD_PARAM_POINTER {
        Ref<Object> addParamNum;
        PLAYER_PARAM paramKind = PLAYER_PARAM::COGNITION;
    };

    std::array<GAGE, GAGE_NUM> m_GageObj{};
    std::array<Vec2, GAGE_NUM> m_GagePosition{};
    int32_t m_counter = 0;
    bool m_isInited = false;
    STATUS m_status = STATUS::NONE;
    STATUS m_reserveStatus = STATUS::NONE;
    Canvas* m_canvasGroup = nullptr;
    std::vector<ADD_PARAM_POINTER> m_addParamPtrList;

    void GageEnable(bool enable);
    void UpdatePlayerParamDisp();
    void SetParamMax(PLAYER_PARAM param, int32_t num);
    void SetParamProgress(PLAYER_PARAM param, int32_t num);
    // Index into the gauges; -1 for COGNITION and BATTERY, which have none.
    static int32_t GetKindToIndex(PLAYER_PARAM param);
    bool IsBusy() const;
    bool IsInited() const { return m_isInited; }
    void HideSoon() { m_counter = SUMAHO_DISP_FRAME; }
    void UpdateReserveStatus();
    void CreateAddParamNum(PLAYER_PARAM paramKind, int32_t num);
    void DeleteAddParamNum();
    // The local offset of a change number beside its gauge (y down).
    static Vec2 GetAddParamNumPos(PLAYER_PARAM paramKind);
    // The phone's gauges, created in the phone's gauge place the first time they are asked
    // for; nullptr outside the elevator.
    static PlayerParamDisp* GetPhoneGages();
    const GAGE& GetGage(PLAYER_PARAM param) const {
        return m_GageObj[static_cast<size_t>(GetKindToIndex(param))];
    }

    template <class V>
    void VisitFields(V& v) {
        v("m_counter", m_counter);
        v("m_isInited", m_isInited);
        v("m_status", m_status);
        v("m_reserveStatus", m_reserveStatus);
    }

  protected:
    void Awake() override;
    void Update() override;

  private:
    void StartAim(STATUS aim);
    void StepSlide();
    void RedrawGage(GAGE& g);
    void PlaceGage(size_t i, float dy, bool show);
};

SHINDO7_ENUM_NAMES(PlayerParamDisp::STATUS, "NONE", "HIDE", "DISP", "HIDE_DO", "DISP_DO",
                   "RESERVE");
