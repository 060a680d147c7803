#pragma once
// The name and picture of the person being called, shown on the phone during a call.
#include <string>

#include "definitions/CharaDef.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class Image;
class Text;

class DayalNameDisp : public Component {
    SHINDO7_COMPONENT(DayalNameDisp)
  public:
    Text* m_NameText = nullptr;
    Image* m_Img = nullptr;
    // The layout's own picture and colour, shown for people without a portrait of their own.
    std::string m_defaultSprite;
    Color m_defaultColor;

    // The picture of a person reached by phone; empty for the others, who keep the layout's.
    static std::string GetDenwaPeopleSprite(CharaDefine::CHARA_KIND chara);
    void SetUp(CharaDefine::CHARA_KIND chara);

  protected:
    void Awake() override;
};
