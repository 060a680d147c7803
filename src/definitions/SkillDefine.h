#pragma once
#include <cstdint>
#include <span>

#include "platform/debug/EnumNames.h"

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

    // The skills the rules test, by their id in the skill table (assets/data/skills.json).
    struct SKILL_ID {
        static constexpr int32_t LIFE_LOSS_LESS = 0;    // 応急手当の心得
        static constexpr int32_t ENERGY_LOSS_LESS = 1;  // 体力温存
        static constexpr int32_t SPIRIT_LOSS_LESS = 2;  // 平常心
        static constexpr int32_t CLEAN_LOSS_LESS = 3;   // 身だしなみ
        static constexpr int32_t COLD_GUARD = 4;        // 寒さへの備え
        static constexpr int32_t POSITIVE_MIND = 5;     // 前向きな心
        static constexpr int32_t NARROW_ESCAPE = 6;     // 九死に一生
        static constexpr int32_t GOOD_REST = 7;         // 上手な休息
        static constexpr int32_t HUNGER_TOLERANCE = 8;  // 空腹への耐性
        static constexpr int32_t THIRST_TOLERANCE = 9;  // 渇きへの耐性
        static constexpr int32_t LOUD_VOICE = 10;       // よく通る声
        static constexpr int32_t AMBITION = 11;         // 向上心
        static constexpr int32_t QWAKE_FORESIGHT = 12;  // 揺れの予感
        static constexpr int32_t COLD_WAVE_GUARD = 13;  // 寒波よけ
        static constexpr int32_t GOOD_TALKER = 14;      // 話し上手
        static constexpr int32_t SINCERITY = 15;        // 誠実な態度
        static constexpr int32_t STRONG_STOMACH = 16;   // 丈夫な胃腸
        static constexpr int32_t SHARP_EARS = 17;       // 研ぎ澄まされた耳
        static constexpr int32_t REFRESH = 18;          // 気分転換
        static constexpr int32_t MIND_CARE = 19;        // 心のケア
        static constexpr int32_t COLD_CARE = 20;        // 風邪の養生
        static constexpr int32_t BREAKFAST = 21;        // 朝ごはんの力
        static constexpr int32_t LATE_SUPPER = 22;      // 夜食の知恵
        static constexpr int32_t LAST_DITCH = 23;       // 土壇場の粘り
        static constexpr int32_t SAFE_WORK = 24;        // 安全な作業手順
        static constexpr int32_t WORK_KNACK = 25;       // 作業のコツ
        static constexpr int32_t SIGNAL_HUNT = 26;      // 電波の探り方
        static constexpr int32_t WOUND_CARE = 27;       // 傷の手当て
        static constexpr int32_t POWER_SAVING = 28;     // 省電力の工夫
        static constexpr int32_t FOOD_KEEPING = 29;     // 保存の工夫
    };

    // Writes the plate tint (red, green, blue in 0..1) into the first three cells of color.
    // Any other type, or an array shorter than three cells, leaves color untouched.
    static void GetSkillPlateColor(SKILL_TYPE type, std::span<float> color);
};

SHINDO7_ENUM_NAMES(SkillDefine::SKILL_TYPE, "TYPE_MEDICAL", "TYPE_FIRST_AID", "TYPE_LUCKY",
                   "TYPE_WILLPOWER", "TYPE_TECHNOLOGY", "NUM");
