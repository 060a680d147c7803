/*
 * Copies a fixed red, green and blue tint for a skill type into the caller's buffer; the type and
 * the buffer length are both checked before the first write.
 */
#include "definitions/SkillDefine.h"

#include <array>

void SkillDefine::GetSkillPlateColor(SKILL_TYPE type, std::span<float> color) {
    static constexpr std::array<std::array<float, 3>, 5> kTints{{
        {1.0f, 0.9163f, 0.9103f},
        {0.882f, 0.9111f, 1.0f},
        {1.0f, 0.9887f, 0.8823f},
        {1.0f, 0.9131f, 0.8349f},
        {0.9305f, 1.0f, 0.9292f},
    }};
    const auto i = static_cast<int32_t>(type);
    if (i < 0 || i >= static_cast<int32_t>(kTints.size()) || color.size() < 3) return;
    for (size_t c = 0; c < 3; ++c) color[c] = kTints[static_cast<size_t>(i)][c];
}
