#pragma once
// The outcome of one spent turn: a shout, a rest, an item use, a call, a talk, a piece of
// escape work, an aftershock or a turn in the dark. At creation the object computes every
// outcome line at once: the action's own effects, then the passing turn, the cabin's damage
// and the countdowns. Each line goes through one admission check that adds the skill bonuses,
// cuts a change to the room left under the limits and passes the loss of an exhausted
// parameter on to LIFE. Creating the object already records the turn's own consequences (the
// battery's count, event flags, items used up, the cabin's state); the parameter, condition,
// skill-point and trust lines change the run record only when they are applied, and they are
// turned into the coloured report text.
//
// The object works as a plain computation (SetUp, then SetAddParamDisp and ResultDataAnalyze)
// and as the component the elevator scene creates with CreateResultProc and later drives
// through its presentation steps.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "definitions/CharaDef.h"
#include "definitions/NovelDef.h"
#include "definitions/ParamDef.h"
#include "definitions/SkillDefine.h"
#include "elevator/ElActionManager.h"
#include "phone/ActionListPlate.h"
#include "platform/debug/EnumNames.h"
#include "platform/engine/Component.h"

class GameData;

class ElActionResultProc : public Component {
    SHINDO7_COMPONENT(ElActionResultProc)
  public:
    using PLAYER_PARAM = ParamDef::PLAYER_PARAM;
    using PLAYER_CONDITION = ParamDef::PLAYER_CONDITION;
    using ROOM_CONDITION = ParamDef::ROOM_CONDITION;
    using CHARA_KIND = CharaDefine::CHARA_KIND;
    using SKILL_TYPE = SkillDefine::SKILL_TYPE;
    using ACTION_LIST_KIND = ActionListPlate::ACTION_LIST_KIND;
    using ITEM_USE_DATA = ElActionManager::ITEM_USE_DATA;
    using NOVEL_SELECT_KIND = NovelDef::NOVEL_SELECT_KIND;
    using NOVEL_SELECT_ANSWER = NovelDef::NOVEL_SELECT_ANSWER;

    // What happened, as the dispatcher reports it.
    enum class ACTION_TYPE : int32_t {
        SAKEBU = 0,
        REST = 1,
        ITEM_USE = 2,
        DENWA_NO_SUCCESE = 3,
        DENWA_SUCCESE = 4,
        DENWA_171 = 5,
        SAGYOU = 6,
        KAIWA_NO_SUCCESE = 7,
        QWAKE = 8,
        BATTERY_ZERO_NONE = 9,
    };
    // A story scene that plays before the report.
    enum class EVENT_LAVEL : int32_t {
        NONE = 0,
        SYOKAI_SAKEBU = 1,
        DENPA_IN_FIRST_119 = 2,
        DENWA_171_AFTER = 3
    };
    // The two sizes of a skill-point gain: LV_00 and LV_01 are small, LV_02 large.
    enum class SKILL_POINT_GET_LV : int32_t { LV_00 = 0, LV_01 = 1, LV_02 = 2 };

    struct ACTION_DATA {
        ACTION_TYPE type = ACTION_TYPE::SAKEBU;
        CHARA_KIND m_charaKind = CHARA_KIND::NONE;
        int32_t num = 0;  // the work: 0 hand rail, 1 door, 2 ceiling panel
        bool operator==(const ACTION_DATA&) const = default;
    };

    // The question of the conversation scene that has just played and the player's answer; the
    // scene hands it over when it creates the outcome of a talk or call.
    struct NOVEL_SELECT_DATA {
        NOVEL_SELECT_KIND kind = NOVEL_SELECT_KIND::NONE;
        NOVEL_SELECT_ANSWER answer = NOVEL_SELECT_ANSWER::SELECT_NONE;
        bool operator==(const NOVEL_SELECT_DATA&) const = default;
    };

    // One outcome line. Exactly one of: a text (non-empty text), a parameter change
    // (playerParam below NUM), a condition gained (-1) or cured (+1), skill points, trust, or
    // work progress; every other field keeps its "none" value.
    struct RESULT_DATA {
        PLAYER_PARAM playerParam = PLAYER_PARAM::NUM;
        PLAYER_CONDITION playerCondition = PLAYER_CONDITION::NUM;
        // The amount; on a text line a colour hint (above 100 gain, below -100 loss).
        int32_t addNum = 0;
        std::string text;
        SKILL_TYPE skillType = SKILL_TYPE::NUM;
        CHARA_KIND charaKind = CHARA_KIND::NUM;
        bool isSagyou = false;
        // The exhausted parameter whose loss was passed on to LIFE, or NUM.
        PLAYER_PARAM oldParam = PLAYER_PARAM::NUM;
        bool operator==(const RESULT_DATA&) const = default;
    };

    static constexpr const char* RESOURCE = "prefab/elevator/ActionResultObj";
    static constexpr const char* OBJECT_NAME = "ActionResultObj";
    // How much one phone call adds to the battery drain counter.
    static constexpr int32_t BATTERY_DOWN_NUM = 1;
    // Turns of protection the anti-diarrhoea medicine gives.
    static constexpr int32_t GERIDOME_MAX_REMAIN = 5;
    static constexpr int32_t GERIDOME_ITEM_ID = 55;
    // Holding it lessens smoke and dust losses.
    static constexpr int32_t MASK_ITEM_ID = 53;
    // The special item the hand-rail work yields.
    static constexpr int32_t HAND_RAIL_ITEM_ID = 4;
    // Turns after a cured depression in which no new one can start.
    static constexpr int32_t NO_UTSU_TURN_NUM = 7;
    // A colour hint for a text line that reports a gain.
    static constexpr int32_t TEXT_UP_COLOR_NUM = 101;

    ACTION_DATA m_actionData;
    ITEM_USE_DATA m_itemData;
    NOVEL_SELECT_DATA m_novelSelect;
    std::vector<RESULT_DATA> m_resultList;
    // Conditions an item cured in this action; their turn damage is skipped.
    std::array<bool, 4> m_isPlayerConditionRecover{};
    EVENT_LAVEL m_eventLavel = EVENT_LAVEL::NONE;
    // Sums of the applied amounts per parameter, COGNITION to BATTERY (for the rising numbers).
    std::array<int32_t, 8> m_addParamTotal{};
    bool m_isApplied = false;
    // The report text once ResultDataAnalyze has built it.
    std::string m_resultText;

    // Creates the outcome object under the scene's top object and computes its lines.
    // The talk and call outcomes read the scene's question and answer from `select`.
    static ElActionResultProc* CreateResultProc(const ACTION_DATA& data);
    static ElActionResultProc* CreateResultProc(const ACTION_DATA& data,
                                                const NOVEL_SELECT_DATA& select);
    static ElActionResultProc* CreateResultProc(const ACTION_DATA& data,
                                                const ITEM_USE_DATA& itemData);
    static ElActionResultProc* CreateResultProc(const ACTION_DATA& data,
                                                const ITEM_USE_DATA& itemData,
                                                const NOVEL_SELECT_DATA& select);
    // The bare object: from its layout when there is one, built by code otherwise.
    static ElActionResultProc* Create();

    // Computes the whole line list.
    void SetUp(const ACTION_DATA& data);
    void SetUp(const ACTION_DATA& data, const ITEM_USE_DATA& itemData);
    void SetEvent(EVENT_LAVEL lavel) { m_eventLavel = lavel; }

    // Builds one line (the "none" values for what does not apply) and admits it.
    void AddResultData(const std::string& str, PLAYER_PARAM param, PLAYER_CONDITION condition,
                       int32_t num, SKILL_TYPE skillType, CHARA_KIND charaKind, bool isSagyou);
    // The admission check. May rewrite data; sets isRecheck when it has redirected the line to
    // another parameter (and then answers false), so the same loss is checked again there.
    bool AddParamCheck(RESULT_DATA& data, bool& isRecheck);
    bool IsExistDataToKind(PLAYER_PARAM paramKind) const;
    bool IsExistDataToKind(PLAYER_CONDITION conditionKind) const;

    // The three closing blocks of every outcome, in this order.
    void SetUpTimeDamege();
    void SetRoomConditionDamage();
    void SetItemRemainData();

    // Applies line `counter` to the run record.
    void PlayerGameDataUpdate(int32_t counter);
    // Applies every line in order, once, and sums the amounts per parameter.
    void SetAddParamDisp();
    // The report: one coloured text line per outcome line.
    std::string ResultDataAnalyze();

    // ---- the amount rules, one home each
    int32_t GetSakebuEnergyDownNum();
    int32_t GetSakebuCongnitionUpNum();
    int32_t GetRestEnergyUpNum();
    int32_t GetShinraidoUpNum();
    int32_t GetSagyouUpNum();
    int32_t GetSagyouEnergyDownNum();
    int32_t GetRecoverJinbutuHunger();
    int32_t GetRecoverJinbutuEnergy();
    int32_t GetRecoverJinbutuSmallNum();
    int32_t GetKaiwaSpilitUpNum(bool isDenwa);
    int32_t GetDenwaCallDownNum() const { return -1; }
    int32_t Get171spilitUpNum() const { return 1; }
    int32_t GetCognitionUpNum(CHARA_KIND chara) const;
    int32_t GetHungerDownNum();
    int32_t GetWaterDownNum();
    int32_t GetEnergyDownNum();
    int32_t GetSplitDownNum();
    int32_t GetCleanDownNum();
    int32_t GetJikanBatteryDownNum();
    int32_t GetConditionDownNum();
    int32_t GetInjuryEnergyDownNum();
    int32_t GetDustLifeDownNum();
    int32_t GetKajiLifeDownNum();
    int32_t GetFloodEnergyDownNum();
    int32_t GetItemKoukaNum(int32_t min, int32_t max, int32_t useNum);
    int32_t GetSkillPointUpNum(SKILL_POINT_GET_LV lv);

    // Whether a character is reached by phone (the sister, Bandou, Amano) rather than in person.
    static bool IsDenwaChara(CHARA_KIND chara);
    // The work of SAGYOU's num: the hand rail, the door or the ceiling panel (NONE otherwise).
    static ACTION_LIST_KIND ConvSagyouNumToKind(int32_t num);

  private:
    void AddText(const std::string& str, int32_t colorNum = 0);
    void AddParam(PLAYER_PARAM param, int32_t num);
    void AddCondition(PLAYER_CONDITION condition, int32_t num);
    void AddSkillPoint(SKILL_TYPE type, int32_t num);
    void AddShinraido(CHARA_KIND chara, int32_t num);
    void AddSagyou(int32_t num);

    void AddSakebuResultData(GameData& g);
    void AddRestResultData(const GameData& g);
    void AddKaiwaResultData(GameData& g);
    void AddSelectResultData(NOVEL_SELECT_KIND kind, bool isAnswer01);
    void AddResultItemData(GameData& g);
    void AddSagyouResultData(GameData& g);
    void AddQwakeResultData(GameData& g);
    void AddConditionTimeDamage(GameData& g, PLAYER_CONDITION condition);
    // The slide-in notice of the hand rail, which also grants it.
    static void ShowHandRailNotice();
};

SHINDO7_ENUM_NAMES(ElActionResultProc::ACTION_TYPE, "SAKEBU", "REST", "ITEM_USE",
                   "DENWA_NO_SUCCESE", "DENWA_SUCCESE", "DENWA_171", "SAGYOU", "KAIWA_NO_SUCCESE",
                   "QWAKE", "BATTERY_ZERO_NONE");
SHINDO7_ENUM_NAMES(ElActionResultProc::EVENT_LAVEL, "NONE", "SYOKAI_SAKEBU", "DENPA_IN_FIRST_119",
                   "DENWA_171_AFTER");
SHINDO7_ENUM_NAMES(ElActionResultProc::SKILL_POINT_GET_LV, "LV_00", "LV_01", "LV_02");
