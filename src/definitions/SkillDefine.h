#pragma once
#include <cstdint>
#include <span>

#include "util/EnumNames.h"

class SkillDefine {
public:
    enum class SKILL_TYPE : int32_t {
        TYPE_MEDICAL = 0,
        TYPE_FIRST_AID = 1,
        TYPE_LUCKY = 2,
        TYPE_WILLPOWER = 3,
        TYPE_TECHNOLOGY = 4,
        NUM = 5,
    };

    // Writes the plate tint (red, green, blue in 0..1) into the first three cells of color.
    // Any other type, or an array shorter than three cells, leaves color untouched.
    static void GetSkillPlateColor(SKILL_TYPE type, std::span<float> color);
};

SHINDO7_ENUM_NAMES(SkillDefine::SKILL_TYPE, "TYPE_MEDICAL", "TYPE_FIRST_AID", "TYPE_LUCKY",
                   "TYPE_WILLPOWER", "TYPE_TECHNOLOGY");
