#pragma once
// A small black balloon with a text that fades in at a given place and fades out on request.
#include <cstdint>
#include <string>

#include "platform/debug/EnumNames.h"
#include "platform/engine/Component.h"

class CommonWindowScaleDisp;
class Object;
class Text;

class CommonBlackTextWindow : public Component {
    SHINDO7_COMPONENT(CommonBlackTextWindow)
  public:
    enum class STEP : int32_t {
        NONE = 0,
        DISP_START = 1,
        IDLE = 2,
        RESERVE_DISP_END = 3,
        DISP_END = 4,
        DONE = 5
    };
    static constexpr const char* RESOURCE = "prefab/common/CommonBlackTextWindowCanvas";
    static constexpr const char* OBJECT_NAME = "BlackTextWindow";

    Text* m_Text = nullptr;
    Object* m_ObjParent = nullptr;
    CommonWindowScaleDisp* m_scaleDisp = nullptr;
    bool m_isDelete = false;
    STEP m_step = STEP::NONE;

    // Local position of the balloon: layout units from the centre of the canvas, y down.
    void SetUp(const std::string& text, float position_x, float position_y, bool isDelete);
    // Fades out once any opening has finished.
    void DispEnd() { m_step = STEP::RESERVE_DISP_END; }
    bool IsDone() const { return m_step == STEP::DONE; }
    void ObjectDestroy();
    void SetSortOrder(int32_t num);

    template <class V>
    void VisitFields(V& v) {
        v("m_isDelete", m_isDelete);
        v("m_step", m_step);
    }

  protected:
    void Awake() override;
    void Update() override;
};

SHINDO7_ENUM_NAMES(CommonBlackTextWindow::STEP, "NONE", "DISP_START", "IDLE", "RESERVE_DISP_END",
                   "DISP_END", "DONE");
