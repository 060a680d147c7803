#pragma once
// One plate of the notebook: a word, or a person with portrait and safety badge.
#include <cstdint>
#include <string>

#include "notebook/TetyouJinbutuAnpiIcon.h"
#include "platform/debug/EnumNames.h"
#include "platform/engine/Component.h"

class Image;
class Object;
class Text;

class TetyouWordPlate : public Component {
    SHINDO7_COMPONENT(TetyouWordPlate)
  public:
    enum class STATUS : int32_t { DISABLE = 0, NEW_GET = 1, GET = 2 };
    enum class PLATE_TYPE : int32_t { WORD = 0, JINBUTU = 1 };
    struct DATA {
        STATUS status = STATUS::DISABLE;
        std::string titleText;
        int32_t id = 0;
    };
    struct JINBUTU_DATA {
        int32_t iconNo = 0;
        TetyouJinbutuAnpiIcon::ANPI_KIND anpiKind = TetyouJinbutuAnpiIcon::ANPI_KIND::HUMEI;
    };
    // Portraits images/ui/jinbutu_0 .. jinbutu_22, one per person of the notebook's table (the
    // story's eight and the fifteen co-workers); a number outside them shows no portrait.
    static constexpr int32_t PORTRAIT_NUM = 23;
    static constexpr const char* DISABLE_TITLE = "????";

    Text* m_TitleText = nullptr;
    Object* m_DisableMask = nullptr;
    Object* m_AttentionMark = nullptr;
    Object* m_SelectedIcon = nullptr;
    Image* m_JinbutuIcon = nullptr;  // persons only; drawn untinted, hidden until set up
    TetyouJinbutuAnpiIcon* m_AnpiIcon = nullptr;  // persons only
    STATUS m_status = STATUS::DISABLE;
    int32_t m_id = 0;
    bool m_isTouch = false;
    PLATE_TYPE m_plateType = PLATE_TYPE::WORD;

    static std::string GetJinbutuIconSprite(int32_t iconNo);
    void SetUp(const DATA& data);
    void SetUpJinbutu(const JINBUTU_DATA& data);
    void OnTouch();
    bool IsTouch() const { return m_isTouch; }
    void SetTouchFlag(bool flag) { m_isTouch = flag; }
    STATUS GetStatus() const { return m_status; }
    void SetStatus(STATUS s) { m_status = s; }
    int32_t GetId() const { return m_id; }
    PLATE_TYPE GetPlateType() const { return m_plateType; }
    void EnableSelectedIcon(bool flag);
    void EnableAttentionMark(bool flag);
    void DestroyObj();

  protected:
    void Awake() override;
};

SHINDO7_ENUM_NAMES(TetyouWordPlate::STATUS, "DISABLE", "NEW_GET", "GET");
SHINDO7_ENUM_NAMES(TetyouWordPlate::PLATE_TYPE, "WORD", "JINBUTU");
