#pragma once
// The safety badge of a person's plate in the notebook: unknown, confirmed alive, confirmed dead.
#include <cstdint>

#include "definitions/ScreenDef.h"
#include "platform/debug/EnumNames.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class Text;

class TetyouJinbutuAnpiIcon : public Component {
    SHINDO7_COMPONENT(TetyouJinbutuAnpiIcon)
  public:
    // Safety status of a person in the notebook.
    using ANPI_KIND = ScreenDef::ANPI_KIND;

    Text* m_TextObj = nullptr;

    // The badge colour of a status; fully transparent black for a value outside the three.
    static Color GetAnpiColor(ANPI_KIND kind);
    void SetAnpiIcon(ANPI_KIND kind);

  protected:
    void Awake() override;
};
