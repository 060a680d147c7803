#pragma once
// The catalogue of story scenes: a scene's identity (category, character, number) goes in, the
// label of its scenario comes out. A label reads "description:number"; the number is the scene's
// key in the read-state record, and 99999 marks scenes that never count as read. Also the records
// handed to a generic text scene and the codes of the choices that scenes report back.
#include <cstdint>
#include <string>

#include "definitions/CharaDef.h"
#include "definitions/ParamDef.h"
#include "platform/debug/EnumNames.h"

namespace NovelDefine {
// Category of a story scene (completes the declaration in ParamDef.h).
enum class NOVEL_TYPE : int32_t {
    NONE = 0,
    EVENT = 1,
    REPORT = 2,
    HANYOU = 3,
    OPENING = 4,
    ETC = 5,
    TUTORIAL = 6,
    DENWA_119 = 7,
    TAIHUU = 8,
    KAJI = 9,
    BATTERY_ZERO_COMMENT = 10,
    SHIKANO_ITAI = 11,
};
}  // namespace NovelDefine

namespace NovlelLabelDefine {

class NovelDef {
  public:
    using NOVEL_TYPE = NovelDefine::NOVEL_TYPE;
    using CHARA_KIND = CharaDefine::CHARA_KIND;

    // The three conversation series of each character.
    enum class CHARA_SCENARIO_TYPE : int32_t { MAIN = 0, SUB = 1, END = 2 };

    // Which question a scene asked.
    enum class NOVEL_SELECT_KIND : int32_t {
        NONE = 0,
        KAKOGAWA_KEITAI_KASU = 1,
        BANDOU_TAITYOU_00 = 2,
        SISTER_TAITYOU_00 = 3,
        SISTER_TAITYOU_01 = 4,
        SISTER_TAITYOU_02 = 5,
        AMANO_LUCKY_UP = 6,
        AMANO_TAITYOU_00 = 7,
        AMANO_TAITYOU_01 = 8,
        SHIKANO_NOMIMONO = 9,
        SHIKANO_TAITYOU_00 = 10,
        SHIKANO_KEITAI_KASU = 11,
        SHIKANO_TAITYOU_01 = 12,
        KAKOGAWA_TAITYOU_00 = 13,
        KAKOGAWA_TAITYOU_01 = 14,
        KAKOGAWA_TAITYOU_02 = 15,
        SISTER_TAITYOU_03 = 16,
        BANDOU_TAITYOU_01 = 17,
        AMANO_TAITYOU_02 = 18,
        KAKOGAWA_TAITYOU_03 = 19,
        NUM = 20,
    };

    // Which choice the player took.
    enum class NOVEL_SELECT_ANSWER : int32_t {
        SELECT_NONE = 0,
        SELECT_01 = 1,
        SELECT_02 = 2,
        SELECT_03 = 3,
        SELECT_04 = 4,
    };

    // One line of a generic text scene.
    struct HANYOU_DATA {
        std::string NameText;
        std::string CommentText;
        bool operator==(const HANYOU_DATA&) const = default;
    };

    // The sound of one line of a generic text scene.
    enum class REPORT_SE_LAVEL : int32_t { NONE = 0, UP_01 = 1, DOWN_01 = 2 };
    struct REPORT_DATA {
        REPORT_SE_LAVEL m_seLavel = REPORT_SE_LAVEL::NONE;
        bool operator==(const REPORT_DATA&) const = default;
    };

    static constexpr const char* HANYOU_LABEL = "HANYOU";
    // Scene numbers that are never counted as read.
    static constexpr int32_t NOT_READ_NUMBER = 99999;

    // The label of a scene.
    static std::string GetNovelLavel(const ParamDef::NOVEL_READ_DATA& data);
    static std::string GetNovelLavel(NOVEL_TYPE type, int32_t number,
                                     CHARA_KIND kind = CHARA_KIND::NONE);
    // The prefix of a character's conversation series; two digits complete it.
    static std::string GetCharaScenarioLabel(CHARA_SCENARIO_TYPE type, CHARA_KIND kind);
    // A character's depression scene; empty for anyone but the five story characters.
    static std::string GetUtsuScenarioLabel(CHARA_KIND kind);
    static HANYOU_DATA CreateHanyouCommentData(const std::string& name, const std::string& comment);

    // The placeholder lists of the unused categories; no scenario stands behind them.
    static constexpr int32_t EVENT_PLACEHOLDER_NUM = 2;
    static constexpr int32_t REPORT_PLACEHOLDER_NUM = 1;
    static constexpr int32_t OPENING_LABEL_NUM = 72;
    static constexpr int32_t TUTORIAL_LABEL_NUM = 29;
    // The player's flat-battery remarks are numbered 0 to 16.
    static constexpr int32_t BATTERY_ZERO_COMMENT_LAST = 16;
};

}  // namespace NovlelLabelDefine

using NovelDef = NovlelLabelDefine::NovelDef;

SHINDO7_ENUM_NAMES(NovelDefine::NOVEL_TYPE, "NONE", "EVENT", "REPORT", "HANYOU", "OPENING", "ETC",
                   "TUTORIAL", "DENWA_119", "TAIHUU", "KAJI", "BATTERY_ZERO_COMMENT",
                   "SHIKANO_ITAI");
SHINDO7_ENUM_NAMES(NovelDef::CHARA_SCENARIO_TYPE, "MAIN", "SUB", "END");
SHINDO7_ENUM_NAMES(NovelDef::NOVEL_SELECT_KIND, "NONE", "KAKOGAWA_KEITAI_KASU", "BANDOU_TAITYOU_00",
                   "SISTER_TAITYOU_00", "SISTER_TAITYOU_01", "SISTER_TAITYOU_02", "AMANO_LUCKY_UP",
                   "AMANO_TAITYOU_00", "AMANO_TAITYOU_01", "SHIKANO_NOMIMONO", "SHIKANO_TAITYOU_00",
                   "SHIKANO_KEITAI_KASU", "SHIKANO_TAITYOU_01", "KAKOGAWA_TAITYOU_00",
                   "KAKOGAWA_TAITYOU_01", "KAKOGAWA_TAITYOU_02", "SISTER_TAITYOU_03",
                   "BANDOU_TAITYOU_01", "AMANO_TAITYOU_02", "KAKOGAWA_TAITYOU_03", "NUM");
SHINDO7_ENUM_NAMES(NovelDef::NOVEL_SELECT_ANSWER, "SELECT_NONE", "SELECT_01", "SELECT_02",
                   "SELECT_03", "SELECT_04");
SHINDO7_ENUM_NAMES(NovelDef::REPORT_SE_LAVEL, "NONE", "UP_01", "DOWN_01");
