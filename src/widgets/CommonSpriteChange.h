#pragma once
// Switches the object's image between the sprites listed in its layout.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

class CommonSpriteChange : public Component {
    SHINDO7_COMPONENT(CommonSpriteChange)
  public:
    std::vector<std::string> m_sprite;

    void LoadLayout(LayoutReader& reader) override;
    // A number outside the list leaves the image as it is.
    void SpriteChange(int32_t id);
};
