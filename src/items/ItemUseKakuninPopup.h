#pragma once
// The item screen's use question: thrifty (one unit), lavish (the item's lavish units) or
// cancel, each with the units before and after. The first lavish choice of a game asks again.
#include <cstdint>
#include <string>

#include "definitions/ItemDefine.h"
#include "platform/debug/EnumNames.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Button;
class CommonPopUpWindow;
class Image;
class Object;
class Text;

class ItemUseKakuninPopup : public Component {
    SHINDO7_COMPONENT(ItemUseKakuninPopup)
  public:
    enum class STEP : int32_t {
        STEP_DISP = 0,
        STEP_IDLE = 1,
        STEP_FINISH = 2,
        STEP_ZEITAKU_POPUP = 3,
        STEP_DONE = 4
    };
    enum class RESULT : int32_t {
        RESULT_CANCEL = 0,
        RESULT_ZEITAKU_USE = 1,
        RESULT_SETUYAKU_USE = 2
    };
    static constexpr const char* RESOURCE = "prefab/items/ItemKakuninPopup";
    static constexpr const char* OBJECT_NAME = "ItemKakuninPopup";

    STEP m_step = STEP::STEP_DISP;
    RESULT m_result = RESULT::RESULT_CANCEL;
    float m_scale = 0;
    Object* m_window = nullptr;
    Image* m_backdrop = nullptr;
    Object* m_title = nullptr;
    Text* m_ZeitakuNumText = nullptr;
    Text* m_SetuyakuNumText = nullptr;
    Button* m_ZeitakuBtn = nullptr;
    Ref<CommonPopUpWindow> m_popup;

    // "r→after" for a use of `units` from `remain`, never below 0.
    static std::string GetUseNumText(int32_t remain, int32_t units);
    void SetUp(const ItemDefine::CONSU_ITEM_NOW_PARAM& entry);
    // 2 thrifty, 1 lavish, 0 cancel; only while the question waits.
    void OnBtnTouch(int32_t num);
    bool IsDone() const { return m_step == STEP::STEP_DONE; }
    RESULT GetResult() const { return m_result; }

    template <class V>
    void VisitFields(V& v) {
        v("m_step", m_step);
        v("m_result", m_result);
        v("m_scale", m_scale);
    }

  protected:
    void Awake() override;
    void Update() override;

  private:
    void SetScale(float s);
};

SHINDO7_ENUM_NAMES(ItemUseKakuninPopup::STEP, "STEP_DISP", "STEP_IDLE", "STEP_FINISH",
                   "STEP_ZEITAKU_POPUP", "STEP_DONE");
SHINDO7_ENUM_NAMES(ItemUseKakuninPopup::RESULT, "RESULT_CANCEL", "RESULT_ZEITAKU_USE",
                   "RESULT_SETUYAKU_USE");
