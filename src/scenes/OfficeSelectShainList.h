#pragma once
// The side panel of the item screen's list of every accepted request: the co-workers whose
// shopping the player took on, in acceptance order. Until the choice is closed, holding a
// co-worker's plate for 46 frames asks whether to cancel that request.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "util/EnumNames.h"

class CommonPopUpWindow;
class Image;
class Object;
class Text;

class OfficeSelectShainList : public Component {
    SHINDO7_COMPONENT(OfficeSelectShainList)
  public:
    enum class STEP : int32_t {
        STEP_NONE = 0,
        STEP_IDLE = 1,
        STEP_POPUP = 2,
        STEP_REMOVE_WAIT = 3
    };
    static constexpr int32_t NAGAOSHI_FRAME = 46;

    std::vector<Object*> m_ShainPlateObj;
    std::vector<Image*> m_ShainIcon;
    std::vector<Text*> m_ShainNameText;
    Object* NoListObj = nullptr;
    Object* m_SetumeiText = nullptr;
    Ref<CommonPopUpWindow> m_popup;
    int32_t m_nTouchCounter = 0;
    int32_t m_nTouchNo = -1;
    bool m_isSelectFinishShain = false;
    STEP m_step = STEP::STEP_NONE;

    // Told after a request was cancelled, so the owner redraws the items; the list then
    // rebuilds itself and takes presses again.
    std::function<void()> m_onRemoved;

    void Rebuild();
    int32_t GetShownNum() const;

    template <class V>
    void VisitFields(V& v) {
        v("m_nTouchCounter", m_nTouchCounter);
        v("m_nTouchNo", m_nTouchNo);
        v("m_isSelectFinishShain", m_isSelectFinishShain);
        v("m_step", m_step);
    }

  protected:
    void Awake() override;
    void Update() override;
};

SHINDO7_ENUM_NAMES(OfficeSelectShainList::STEP, "STEP_NONE", "STEP_IDLE", "STEP_POPUP",
                   "STEP_REMOVE_WAIT");
