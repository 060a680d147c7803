#pragma once
// The safety badge of a person's plate in the notebook: unknown, confirmed alive, confirmed dead.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "util/EnumNames.h"

class Text;

class TetyouJinbutuAnpiIcon : public Component {
    SHINDO7_COMPONENT(TetyouJinbutuAnpiIcon)
public:
    // Safety status of a person in the notebook.
    enum class ANPI_KIND : int32_t { HUMEI = 0, SEIZON = 1, SIBOU = 2 };

    Text* m_TextObj = nullptr;

    // The badge colour of a status; fully transparent black for a value outside the three.
    static Color GetAnpiColor(ANPI_KIND kind);
    void SetAnpiIcon(ANPI_KIND kind);

protected:
    void Awake() override;
};

SHINDO7_ENUM_NAMES(TetyouJinbutuAnpiIcon::ANPI_KIND, "HUMEI", "SEIZON", "SIBOU");
