#pragma once
// One plate of the skill screen: name, type, description, learnt mark, favourite star, and the
// pop-up that offers learning it.
#include <cstdint>

#include "definitions/SkillDefine.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "util/EnumNames.h"

class CommonPopUpWindow;
class Image;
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

    static const char* GetSprite(STATUS s) { return s == STATUS::ON ? "images/ui/star_on" : "images/ui/star_off"; }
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
    Object* m_DisableMask = nullptr;
    SkillOkiniiriBtn* m_OkiniiriBtn = nullptr;
    Ref<CommonPopUpWindow> m_popup;

    void SetUp(const SkillData& data, bool isTitle);
    void SetStatus(STATUS s);
    // The plate's own tap: 1 selects it, while it takes touches.
    void SetSelectFlag(int32_t num);
    void SetInteractable(bool on) { m_interavtable = on ? INTERACTABLE::ON : INTERACTABLE::OFF; }
    void EnableSelectAnime(bool on);

protected:
    void Awake() override;
    void Update() override;
};

SHINDO7_ENUM_NAMES(SkillOkiniiriBtn::STATUS, "OFF", "ON");
SHINDO7_ENUM_NAMES(SkillPlateDisp::STATUS, "DISABLE", "POSSIBLE", "BUYED");
SHINDO7_ENUM_NAMES(SkillPlateDisp::INTERACTABLE, "ON", "OFF");
