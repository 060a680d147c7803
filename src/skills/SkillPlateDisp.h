#pragma once
// One plate of the skill screen: name, type, description, learnt mark, favourite star, the
// sliding light of the selection, and the pop-up that offers learning it. Holding a finger on
// the plate is a shortcut for selecting it and pressing the learn button: past PRESS_START_TIME
// frames a learnable plate fills its gauge, and a full gauge offers learning; a plate that
// cannot be learnt says why at once instead of filling a gauge for nothing.
#include <cstdint>

#include "definitions/SkillDefine.h"
#include "platform/debug/EnumNames.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class CommonPopUpWindow;
class Image;
class SkillSelectedIconAnime;
class Object;
class Text;
struct SkillData;

class SkillOkiniiriBtn : public Component {
    SHINDO7_COMPONENT(SkillOkiniiriBtn)
  public:
    enum class STATUS : int32_t { OFF = 0, ON = 1 };
    STATUS m_status = STATUS::OFF;
    bool m_isChange = false;
    Image* m_img = nullptr;

    static const char* GetSprite(STATUS s) {
        return s == STATUS::ON ? "images/ui/star_on" : "images/ui/star_off";
    }
    void OnTouch();
    void SetStatus(STATUS s);

  protected:
    void Awake() override;
};

class SkillPlateDisp : public Component {
    SHINDO7_COMPONENT(SkillPlateDisp)
  public:
    enum class STATUS : int32_t { DISABLE = 0, POSSIBLE = 1, BUYED = 2 };
    enum class INTERACTABLE : int32_t { ON = 0, OFF = 1 };
    static constexpr int32_t PRESS_START_TIME = 30;
    static constexpr int32_t GAGE_FILL_TIME = 60;  // frames from an empty to a full gauge

    int32_t m_skillNo = 0;
    SkillDefine::SKILL_TYPE m_skillType = SkillDefine::SKILL_TYPE::TYPE_MEDICAL;
    STATUS m_status = STATUS::DISABLE;
    INTERACTABLE m_interavtable = INTERACTABLE::ON;
    bool m_isSelect = false;
    bool m_isGetSelect = false;
    bool m_isGet = false;
    Text* m_NameText = nullptr;
    Image* m_TypeIcon = nullptr;
    Object* m_KakutokuzumiIcon = nullptr;
    Text* m_SetumeiText = nullptr;
    Object* m_selectAnime = nullptr;
    SkillSelectedIconAnime* m_selectIconAnime = nullptr;
    Object* m_DisableMask = nullptr;
    SkillOkiniiriBtn* m_OkiniiriBtn = nullptr;
    Object* m_GetGage = nullptr;
    Image* m_GetGageFill = nullptr;
    Ref<CommonPopUpWindow> m_popup;
    bool m_isTitle = false;
    // The long press: a finger is down on the plate, for this many frames; once it has lasted
    // past PRESS_START_TIME the press is used up, and its release is not a tap.
    bool m_isPress = false;
    int32_t m_nPressCounter = 0;
    bool m_isPressUsed = false;
    bool m_isClickBlocked = false;  // the button refuses the click of that release
    int32_t m_nPressTouchId = -1;  // the finger on the plate, and where it went down (layout units)
    Vec2 m_pressPos;

    void SetUp(const SkillData& data, bool isTitle);
    void SetStatus(STATUS s);
    // The plate's own tap: 1 selects it, while it takes touches.
    void SetSelectFlag(int32_t num);
    void SetInteractable(bool on) { m_interavtable = on ? INTERACTABLE::ON : INTERACTABLE::OFF; }
    void EnableSelectAnime(bool on);
    // The finger on the plate goes down or up (bound to the plate's button).
    void OnPressDown();
    void OnPressUp();
    // How full the gauge is, 0 to 1.
    float GetGageFill() const;

  protected:
    void Awake() override;
    void OnDisable() override;
    void Update() override;

  private:
    void UpdatePress();
    bool IsPressFingerMoved();
    void UnblockClick();
    void CancelPress();
    void SetGage(int32_t frames);
};

SHINDO7_ENUM_NAMES(SkillOkiniiriBtn::STATUS, "OFF", "ON");
SHINDO7_ENUM_NAMES(SkillPlateDisp::STATUS, "DISABLE", "POSSIBLE", "BUYED");
SHINDO7_ENUM_NAMES(SkillPlateDisp::INTERACTABLE, "ON", "OFF");
