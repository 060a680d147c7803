/*
 * Declares a window component whose m_step runs through DISP_START, IDLE, DISP_END and DONE for
 * each showing, begun by SetUp and ended by OnTouchClose.
 */
#pragma once
// The window that shows the skill just learnt.
#include <cstdint>

#include "platform/debug/EnumNames.h"
#include "platform/engine/Component.h"

class CommonWindowScaleDisp;
class Image;
class Text;
struct SkillData;

class SkillGetWindowDisp : public Component {
    SHINDO7_COMPONENT(SkillGetWindowDisp)
  public:
    enum class STEP : int32_t { DISP_START = 0, IDLE = 1, DISP_END = 2, DONE = 3 };
    // DONE doubles as the resting state, so IsDone is already true before the first SetUp.
    STEP m_step = STEP::DONE;
    Text* m_NameText = nullptr;
    Text* m_SetumeiText = nullptr;
    Image* m_Icon = nullptr;
    CommonWindowScaleDisp* m_scaleDisp = nullptr;

    void SetUp(const SkillData& data);
    void OnTouchClose();
    bool IsDone() const { return m_step == STEP::DONE; }

  protected:
    void Awake() override;
    void Update() override;
};

SHINDO7_ENUM_NAMES(SkillGetWindowDisp::STEP, "DISP_START", "IDLE", "DISP_END", "DONE");
