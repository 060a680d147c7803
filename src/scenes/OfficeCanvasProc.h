#pragma once
// The office's screen: the carousel of co-workers with the name plate of the centred one, the
// count of requests still to accept, the main button (offer to shop, or at the store choose my
// own) and the button that moves on (to the store, or end the shopping). The office's driver
// calls it; it never decides anything about the run itself.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "util/EnumNames.h"

class Button;
class Canvas;
class Image;
class CommonFuwafuwa;
class Object;
class OfficePeopleSelectManager;
class Text;

class OfficeCanvasProc : public Component {
    SHINDO7_COMPONENT(OfficeCanvasProc)
  public:
    enum class STEP : int32_t {
        STEP_NONE = 0,
        STEP_DISP_WAIT = 1,
        STEP_IDLE = 2,
        STEP_KONBINI_IDLE = 3,
        STEP_HIDE = 4
    };
    static constexpr const char* OBJECT_NAME = "OfficeCanvas";
    static constexpr int32_t HIDE_FRAME = 10;
    static constexpr Color DISABLED_COLOR{0.55f, 0.55f, 0.58f, 1.0f};

    OfficePeopleSelectManager* m_selectManager = nullptr;
    Object* m_SetumeiPlate = nullptr;
    Text* m_NameText = nullptr;
    Text* m_SetumeiText = nullptr;
    Object* m_CountePlate = nullptr;
    Text* m_CountText = nullptr;
    Button* m_buyBtn = nullptr;
    Image* m_buyBtnImage = nullptr;
    Color m_buyBtnColor;
    Text* m_buyBtnText = nullptr;
    CommonFuwafuwa* m_buyBtnFuwafuwa = nullptr;
    Object* m_NextBtnPlate = nullptr;
    Text* m_nextBtnText = nullptr;
    Object* m_SwipeSetumei = nullptr;
    Button* m_ItemListBtn = nullptr;
    Canvas* m_canvas = nullptr;
    int32_t m_nSelectedIndex = -1;
    bool m_isKonbini = false;
    STEP m_step = STEP::STEP_NONE;
    int32_t m_nCounter = 0;

    // Shows or hides the whole screen (hidden while the opening stories play).
    void Enable(bool b);
    void SetDragSelectStatus(int32_t status);
    void UpdateBuyBtn();
    void EnableBuyBtn(bool b);
    void UpdateCountText();
    void BuyBtnFuwaFuwaEnable(bool b);
    void SetDispTypeKonbini();
    void UpdateKonbiniNextBtn();
    void ShowBuyBtn(bool b);
    void SetNamePlateText(int32_t id);
    // Every plate back to its colour, and outside the dream the accepted co-workers darkened.
    void UpdatePlateMarks();
    int32_t GetShainPlateNum() const;
    int32_t GetCenterId() const;
    // Fades out over 10 frames, then removes itself.
    void DestroyObj();
    bool IsDisplayed() const {
        return m_step == STEP::STEP_IDLE || m_step == STEP::STEP_KONBINI_IDLE;
    }

    template <class V>
    void VisitFields(V& v) {
        v("m_nSelectedIndex", m_nSelectedIndex);
        v("m_isKonbini", m_isKonbini);
        v("m_step", m_step);
        v("m_nCounter", m_nCounter);
    }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void SetAlpha(float a);
    int32_t AcceptedNum() const;
    static bool IsDream();
};

SHINDO7_ENUM_NAMES(OfficeCanvasProc::STEP, "STEP_NONE", "STEP_DISP_WAIT", "STEP_IDLE",
                   "STEP_KONBINI_IDLE", "STEP_HIDE");
