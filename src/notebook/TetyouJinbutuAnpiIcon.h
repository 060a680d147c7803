#pragma once
#include <cstdint>

#include "util/EnumNames.h"

class TetyouJinbutuAnpiIcon {
public:
    // Safety status of a person in the notebook.
    enum class ANPI_KIND : int32_t { HUMEI = 0, SEIZON = 1, SIBOU = 2 };
};

SHINDO7_ENUM_NAMES(TetyouJinbutuAnpiIcon::ANPI_KIND, "HUMEI", "SEIZON", "SIBOU");
