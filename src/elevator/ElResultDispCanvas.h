#pragma once
// The outcome report: a window that grows in, lists the outcome lines in colour and shrinks
// away when the player closes it. The close button acts only once the window is up, so a
// double tap cannot close it twice.
#include <cstdint>
#include <string>

#include "platform/debug/EnumNames.h"
#include "platform/engine/Component.h"

class Button;
class CommonWindowScaleDisp;
class Text;

class ElResultDispCanvas : public Component {
    SHINDO7_COMPONENT(ElResultDispCanvas)
  public:
    enum class STEP : int32_t { DISP_WAIT = 0, IDLE = 1, HIDE_WAIT = 2, DONE = 3 };
    static constexpr const char* RESOURCE = "prefab/ResultDispCanvas";
    static constexpr const char* OBJECT_NAME = "ResultDispCanvas";

    CommonWindowScaleDisp* m_disp = nullptr;
    Text* m_text = nullptr;
    Button* m_closeBtn = nullptr;
    STEP m_step = STEP::DISP_WAIT;

    void SetText(const std::string& txt);
    const std::string& GetText() const;
    bool IsBusy() const { return m_step == STEP::DISP_WAIT || m_step == STEP::HIDE_WAIT; }
    bool IsDone() const { return m_step == STEP::DONE; }
    void OnTouchCloseBtn();
    void DestroyObj();

    template <class V>
    void VisitFields(V& v) {
        v("m_step", m_step);
    }

  protected:
    void Awake() override;
    void Update() override;
};

SHINDO7_ENUM_NAMES(ElResultDispCanvas::STEP, "DISP_WAIT", "IDLE", "HIDE_WAIT", "DONE");
