/*
 * Holds the state of a run as public fields, with accessors grouped by topic around them. The
 * constructor runs Init, Save and Load take the slot to work on, and VisitFields hands every field
 * with its name to a visitor that can read or change it. Each inline setter writes a single field
 * and checks nothing, so related values, such as day, time and turn or current and old music, stay
 * in step only if the caller sets them together. The enum name tables after the class depend on
 * the order of the enumerators, so the two change together.
 */
#pragma once
// The one record of a run: parameters and conditions, the cabin, the clock, the story flags,
// the action chances, trust, the event counters, music, difficulty and play time.
#include <cstdint>
#include <string>
#include <vector>

#include "definitions/CharaDef.h"
#include "definitions/ParamDef.h"
#include "definitions/ScreenDef.h"
#include "platform/debug/EnumNames.h"
#include "platform/engine/Component.h"

// The fields are public, so code can read or write them without going through the accessors. Work
// on the record through a reference or pointer when a change has to reach the shared state,
// because an edit to a copy stays in that copy.
class GameData : public Component {
    SHINDO7_COMPONENT(GameData)
  public:
    using PLAYER_PARAM = ParamDef::PLAYER_PARAM;
    using PLAYER_CONDITION = ParamDef::PLAYER_CONDITION;
    using ROOM_CONDITION = ParamDef::ROOM_CONDITION;
    using TIME_KIND = ParamDef::TIME_KIND;
    using HINT_TEXT_KIND = ParamDef::HINT_TEXT_KIND;
    using GAME_LEVEL = ParamDef::GAME_LEVEL;
    using CHARA_KIND = CharaDefine::CHARA_KIND;
    using ACTION_LIST_KIND = ScreenDef::ACTION_LIST_KIND;

    // The values run from 0 without gaps, and the name table after the class lists its strings in
    // this same order. A new phase needs a string at the matching position there.
    enum class PLAY_STATUS : int32_t { BEFORE_QWAKE = 0, AFTER_QWAKE = 1, YUME_NO_NAKA = 2 };
    // Zero is DEFAULT, not NONE, so a zeroed value selects DEFAULT. Code that wants NONE has to
    // set 5 explicitly.
    enum class MAIN_BGM_KIND : int32_t {
        DEFAULT = 0,
        TAIHUU_00 = 1,
        TAIHUU_01 = 2,
        KAJI_PINCHI = 3,
        SHIKANO_DEATH = 4,
        NONE = 5,
    };

    // Values are contiguous from 0 to 95, which makes NUM both the number of real flags and the
    // first value past them. A table of NUM entries therefore has 95 as its last index, and NUM
    // itself must not be passed as a flag. Inserting an entry in the middle shifts the meaning of
    // every later number, whereas renaming one of the DUMMY entries, 89 to 95, leaves the other
    // values and NUM as they are.
    enum class EVENT_FLAG : int32_t {
        SAKEBU_SYOKAI = 0,
        TUTORIAL_SAKEBU = 1,
        SYOKAI_ELEVATOR_PANEL_TOUCH = 2,
        SYOKAI_ELEVATOR_DOOR_TOUCH = 3,
        TUTORIAL_SUMAHO_BTN = 4,
        TUTORIAL_SUMAHO_GAMEN = 5,
        SYOKAI_DENWA_CALL = 6,
        SYOKAI_DENWA_CALL_AFTER_NOVEL = 7,
        TUTORIAL_ITEM = 8,
        TUTORIAL_SKILL = 9,
        DENPA_IN_SYOKAI_119 = 10,
        DENPA_IN_SYOKAI_119_AFTER = 11,
        CALL_SYOKAI_119_SUCCESE = 12,
        CALL_SYOKAI_119_SUCCESE_AFTER = 13,
        CALL_SUCCESE_171 = 14,
        ENABLE_SISTER_AND_AMANO_ACTION = 15,
        SYOKAI_HAND_RAIL = 16,
        GET_TESURI = 17,
        GET_TESURI_AFTER_NOVEL = 18,
        ACTION_DOOR_AFTER_TESURI = 19,
        SUCCESE_DOOR_KOJIAKE = 20,
        SHIKANO_KAIWA_SYOKAI = 21,
        SHIKANO_KAIWA_2 = 22,
        SHIKANO_KAIWA_3 = 23,
        TENJOU_ITA_SYOKAI = 24,
        SUCCESE_TENJOU_SAGYOU = 25,
        SHIKANO_TE_TUNAGU_NOVEL = 26,
        TUTORIAL_KEHAI = 27,
        SYOKAI_KEHAI = 28,
        SYOKAI_SISTER_CALL = 29,
        SYOKAI_AMANO_CALL = 30,
        SYOKAI_KAKOGAWA_KAIWA = 31,
        BANDOU_KAIWA_SHIKANO_AFTER = 32,
        BANDOU_KAIWA_KAKOGAWA_AFTER = 33,
        SISTER_KAIWA_SHIKANO03_AFTER = 34,
        SHIKANO_KAIWA_SISTER_AFTER = 35,
        BANDOU_KAIWA_SHIKANO03_AFTER = 36,
        TAIHUU_00_NOVEL = 37,
        TAIHUU_BANDOU_CALL = 38,
        TAIHUU_COME = 39,
        TAIHUU_FLOOD_START = 40,
        TAIHUU_SHIKANO_KAIWA = 41,
        TAIHUU_END = 42,
        TAIHUU_END_SHIKANO_KAIWA = 43,
        KAJI_START = 44,
        KAJI_START_SHIKANO_KAIWA = 45,
        KAJI_SPRINKRER_ON = 46,
        KAJI_END = 47,
        MOTHER_DEATH_CALL = 48,
        MOTHER_DEATH_WAIT_SHIKANO = 49,
        MOTHER_DEATH_END_SHIKANO = 50,
        MOTHER_DEATH_AFTER_SISTER_CALL = 51,
        KAKOGAWA_ZATUDAN_START = 52,
        KAKOGAWA_ZATUDAN_END = 53,
        AMANO_ZATUDAN = 54,
        QWAKE_TUTORIAL = 55,
        KAKOGAWA_RIDATU_QWAKE = 56,
        KAKOGAWA_RIDATU = 57,
        SHIKANO_DEATH_KAIWA = 58,
        SHIKANO_DEATH = 59,
        BATTERY_ZERO = 60,
        BATTERY_ZERO_SYOKAI = 61,
        GAME_CLEAR = 62,
        BANDOU_RESCUE = 63,
        NOVEL = 64,
        RESCUE_COME_NOVEL = 65,
        BYOUIN_ME_SAMETA = 66,
        SCHOOL_FOTHER_KAIWA = 67,
        HOUKAI_BILL_SYATYOU_KAIWA = 68,
        YUME_NO_NAKA_SHIKANO_KAIWA = 69,
        YUME_NO_NAKA_FINISH = 70,
        MEZAME_TAIIKUKAN = 71,
        AMANO_KYUUJO_SAIKAI = 72,
        SHIKANO_JIKKA_KAIWA = 73,
        ROOM_COLD_TUTORIAL = 74,
        BANDOU_RESCUE_LARGE_TEXT = 75,
        ACTION_LIST_TUTORIAL = 76,
        MOVE_3D_TUTORIAL = 77,
        SMALL_QWAKE_BGM_02 = 78,
        SUMAHO_SHORTCUT_TUTORIAL = 79,
        SMALL_QWAKE_BGM_03 = 80,
        BATTERY_DOWM_EVENT = 81,
        QWAKE_AFTER_SHIKANO_FLAG = 82,
        QWAKE_AFTER_SHIKANO_KAIWA = 83,
        QWAKE_AFTER_SHIKANO_FINISH = 84,
        END_ROLL_FLAG = 85,
        INPUT_NAME = 86,
        GAME_OVER = 87,
        ZEITAKU_USE_ATTENTION = 88,
        DUMMY_01 = 89,
        DUMMY_02 = 90,
        DUMMY_03 = 91,
        DUMMY_04 = 92,
        DUMMY_05 = 93,
        DUMMY_06 = 94,
        DUMMY_07 = 95,
        NUM = 96,
    };

    // The defaulted comparison covers every member, so two values are equal only if status and
    // both counts match. A member added here joins the comparison by itself but still needs its
    // own line in VisitFields.
    struct TAIHUU_DATA {
        // Kept as a plain integer, so the compiler does not check that a stored number is one of
        // the status values; whoever writes it has to make sure of that.
        int32_t m_TaihuuStatus = 0;  // an ElTaihuuUtil.TAIHUU_STATUS
        int32_t m_TaihuuComeCount = 0;
        int32_t m_TaihuuEndCount = 0;
        bool operator==(const TAIHUU_DATA&) const = default;
    };
    struct KAJI_DATA {
        int32_t m_KajiComeCount = 0;
        bool operator==(const KAJI_DATA&) const = default;
    };

    // Fields, in declaration order.
    std::vector<int32_t> m_PlayerParam;
    // Kept apart from m_PlayerParam, so the amount added to a maximum can change without rewriting
    // the current value of the parameter.
    std::vector<int32_t> m_PlayerAddMaxParam;
    // A list of the conditions now held, not a table with a slot for each kind: its length varies
    // and an empty list means no condition. Do not index it by PLAYER_CONDITION; use
    // IsPlayerCondition to look for one.
    std::vector<PLAYER_CONDITION> m_PlayerCondition;
    ROOM_CONDITION m_RoomCondition = ROOM_CONDITION::NONE;
    int32_t m_nNowDay = 0;
    TIME_KIND m_nNowTime = TIME_KIND::MORNING;
    int32_t m_nNowTurn = 0;
    bool m_bDenpaOn = false;
    int32_t m_n119SuccesePer = 0;
    HINT_TEXT_KIND m_HintKind = HINT_TEXT_KIND::NONE;
    std::vector<bool> m_ActionEnable;
    std::vector<int32_t> m_ActionKakuritu;
    std::vector<int32_t> m_CharaShinraido;
    // Goes with m_CharaShinraido: that one holds the amount of trust, this one whether the bonus
    // was already taken. Both are reached through CHARA_KIND, so they have to cover the same
    // characters.
    std::vector<bool> m_isCharaShinraidoBonus;
    ScreenDef::ACTION_DISP_TYPE m_actionDispType = ScreenDef::ACTION_DISP_TYPE::ACTION_DENWA;
    ScreenDef::ITEM_DISP_TYPE m_itemDispType = ScreenDef::ITEM_DISP_TYPE::TYPE_CONSU;
    ScreenDef::TETYOU_DISP_TYPE m_tetyouDispType = ScreenDef::TETYOU_DISP_TYPE::WORD;
    std::string m_PlayerName;
    int32_t m_nSagyouSintyoku = 0;
    ScreenDef::SCENE m_NowScene = ScreenDef::SCENE::TITLE;
    bool m_isKehai = false;
    int32_t m_KakogawaCount = 0;
    TAIHUU_DATA m_TaihuuData;
    KAJI_DATA m_KajiData;
    int32_t m_TaihuuSyokaiCount = 0;
    int32_t m_MotherDeathCallCount = 0;
    int32_t m_KakogawaZatudanCount = 0;
    int32_t m_AmanoZatudanCount = 0;
    int32_t m_roomConditionRecoverNum = 0;
    int32_t m_KakogawaRidatuCount = 0;
    int32_t m_ShikanoDeathCount = 0;
    int32_t m_BatteryDownCount = 0;
    int32_t m_BatteryZeroTurnCount = 0;
    int32_t m_QwakeTurnCount = 0;
    bool m_isTaihuuNagagutu = false;
    bool m_isKajiMask = false;
    int32_t m_nKanreiCount = 0;
    // A different counter from m_ShikanoDeathCount despite the similar name. IsShikanoDeath tests
    // only m_ShikanoDeathCount, while GetShikanoDeathedCount returns this one, so changing one
    // does not affect the result of the other.
    int32_t m_nShikanoDeathedCount = 0;
    std::vector<bool> m_eventFlag;
    PLAY_STATUS m_PlayStatus = PLAY_STATUS::BEFORE_QWAKE;
    MAIN_BGM_KIND m_MainBgmKind = MAIN_BGM_KIND::DEFAULT;
    MAIN_BGM_KIND m_OldBgmKind = MAIN_BGM_KIND::DEFAULT;
    // Separate from m_PlayerCondition, so clearing the list of held conditions with
    // DeletePlayerConditionAll leaves these numbers untouched.
    std::vector<int32_t> m_nPlayerConditionRecoverNum;
    bool m_isSumahoOpenShortCut = false;
    int32_t m_nGeridomeRemain = 0;
    int32_t m_nNoUtsuCount = 0;
    int32_t m_nShikanoItaiVoiceCount = 0;
    int32_t m_nShikanoItaiVoiceKind = 0;
    // A float in spite of its prefix. It marks a point on the engine clock, while m_fTotalPlayTime
    // is a length of time, and SetPlayStartTime changes the first without resetting the second.
    float m_nPlayStartTime = 0;
    float m_fTotalPlayTime = 0;
    bool m_isDaysTitleShow = false;
    GAME_LEVEL m_gameLevel = GAME_LEVEL::EASY;
    bool m_isContinue = false;
    ROOM_CONDITION m_oldRoomCondition = ROOM_CONDITION::NONE;

    // The scalar fields already have their initial values when the body runs, but the vectors are
    // still empty. Init is the only step in construction that can give them entries, so it has to
    // stay here for code that reads them by kind.
    GameData() { Init(); }
    void Init();

    // Parameters and maxima
    int32_t GetPlayerMaxParam(PLAYER_PARAM kind) const;
    int32_t GetGameLevelAddParamNum(PLAYER_PARAM kind) const;
    int32_t GetPlayerParam(PLAYER_PARAM kind) const;
    void SetPlayerParam(PLAYER_PARAM kind, int32_t num);
    void AddPlayerParam(PLAYER_PARAM kind, int32_t num);
    void SetPlayerAddMaxParam(PLAYER_PARAM kind, int32_t num);
    void AddPlayerAddMaxParam(PLAYER_PARAM kind, int32_t num);
    int32_t GetPlayerAddMaxParam(PLAYER_PARAM kind) const;
    void InitPlayerAddMaxParam();

    // Conditions
    void SetPlayerCondition(PLAYER_CONDITION c);
    bool IsPlayerCondition(PLAYER_CONDITION c) const;
    void DeletePlayerCondition(PLAYER_CONDITION c);
    // Empties the list in one step, after which IsPlayerBadConditionNone is true. It does not go
    // through DeletePlayerCondition, so anything added there for a single condition would not run
    // here.
    void DeletePlayerConditionAll() { m_PlayerCondition.clear(); }
    // Looks only at whether the list has entries, not at which ones. Whatever value is stored
    // counts as a condition, so a placeholder must not be put in the list.
    bool IsPlayerBadConditionNone() const { return m_PlayerCondition.empty(); }
    void AddPlayerConditionRecoverNum(PLAYER_CONDITION c);
    // Not const, unlike IsPlayerCondition, so the call is allowed to change the record. Ask once
    // per check and keep the answer instead of calling it again for the same decision.
    bool IsPlayerConditionRecover(PLAYER_CONDITION c);

    // Cabin
    ROOM_CONDITION GetRoomCondition() const { return m_RoomCondition; }
    void SetRoomCondition(ROOM_CONDITION c);
    // Also not const, so treat it as a step of the game and not as a plain query such as
    // GetRoomCondition.
    bool CheckRoomConditionRecover();
    // Stores only the remembered value and leaves m_RoomCondition alone. To remember the present
    // condition, pass GetRoomCondition here before SetRoomCondition replaces it.
    void SetOldRoomCondition(ROOM_CONDITION c) { m_oldRoomCondition = c; }
    ROOM_CONDITION GetOldRoomCondition() const { return m_oldRoomCondition; }

    // Clock
    void SetNowDay(int32_t d) { m_nNowDay = d; }
    // Raises the day and nothing else. From day 2, turn 5, it gives day 3, still turn 5 and the
    // same time of day, so a caller starting a new day sets the time and turn as well.
    void AddNowDay() { ++m_nNowDay; }
    int32_t GetNowDay() const { return m_nNowDay; }
    void SetNowTime(TIME_KIND t) { m_nNowTime = t; }
    TIME_KIND GetNowTime() const { return m_nNowTime; }
    void SetNowTurn(int32_t t) { m_nNowTurn = t; }
    // Has no upper limit and does not move the time or day on; the caller decides when a turn
    // count is full and resets it with SetNowTurn.
    void AddNowTurn() { ++m_nNowTurn; }
    int32_t GetNowTurn() const { return m_nNowTurn; }

    // Phone and hints
    void SetSumahoDenpaOn(bool on) { m_bDenpaOn = on; }
    bool IsSumahoDenpaOn() const { return m_bDenpaOn; }
    void SetHintText(HINT_TEXT_KIND kind) { m_HintKind = kind; }
    HINT_TEXT_KIND GetHintTextKind() const { return m_HintKind; }
    void Add119SuccesePer();
    // Const, so asking leaves m_n119SuccesePer as it was; raising the chance is a separate call to
    // Add119SuccesePer.
    bool IsSuccese119() const;

    // Action list
    void SetActionEnable(ACTION_LIST_KIND kind, bool b);
    bool IsActionEnable(ACTION_LIST_KIND kind) const;
    int32_t GetActionKakuritu(ACTION_LIST_KIND kind) const;
    void SetActionKakuritu(ACTION_LIST_KIND kind, int32_t per);
    void UpdateActionKakuritu();

    // Trust
    void SetShinraido(CHARA_KIND kind, int32_t n);
    void AddShinraido(CHARA_KIND kind, int32_t n);
    int32_t GetShinraido(CHARA_KIND kind) const;
    bool IsCharaShinraidoBonusGot(CHARA_KIND kind) const;
    void SetCharaShinraidoBonusGot(CHARA_KIND kind, bool b);

    // Screens
    void SetActionDispType(ScreenDef::ACTION_DISP_TYPE t) { m_actionDispType = t; }
    ScreenDef::ACTION_DISP_TYPE GetActionDispType() const { return m_actionDispType; }
    void SetItemDispType(ScreenDef::ITEM_DISP_TYPE t) { m_itemDispType = t; }
    ScreenDef::ITEM_DISP_TYPE GetItemDispType() const { return m_itemDispType; }
    void SetTetyouDispType(ScreenDef::TETYOU_DISP_TYPE t) { m_tetyouDispType = t; }
    ScreenDef::TETYOU_DISP_TYPE GetTetyouDispType() const { return m_tetyouDispType; }

    // Name
    void SetPlayerName(const std::string& s) { m_PlayerName = s; }
    // Returns the stored string itself by reference, so it changes with the next SetPlayerName.
    // Copy it if the old name is still needed. GetPlayerName and GetPlayerCallName return strings
    // of their own, which stay as they were.
    const std::string& GetPlayerNameFull() const { return m_PlayerName; }
    std::string GetPlayerName() const;
    bool IsPlayerNameLong() const;
    std::string GetPlayerCallName() const;

    // Run phase, work, scene
    void SetPlayStatus(PLAY_STATUS s) { m_PlayStatus = s; }
    PLAY_STATUS GetPlayStatus() const { return m_PlayStatus; }
    void AddSagyouSintyoku(int32_t n);
    int32_t GetSagyouSintyoku() const { return m_nSagyouSintyoku; }
    // Replaces the progress with n as given, negative or large values included. Use
    // AddSagyouSintyoku for a step forward from the present value.
    void SetSagyouSintyoku(int32_t n) { m_nSagyouSintyoku = n; }
    // Only remembers the scene in memory, and LoadNowScene only reads it back. Neither touches a
    // save slot nor changes the scene on screen; the value reaches storage through Save.
    void SaveNowScene(ScreenDef::SCENE s) { m_NowScene = s; }
    ScreenDef::SCENE LoadNowScene() const { return m_NowScene; }

    // Presence
    void UpdateKehai();
    void SetKehai(bool b) { m_isKehai = b; }
    bool IsKehai() const { return m_isKehai; }

    // Event counters
    void AddKakogawaCount();
    // The test is strict: a count of 10 is still false and 11 is the first that is true. It stays
    // true for as long as the count is above 10, so it does not say whether the event has already
    // been played.
    bool IsStartKakogawaSyokai() const { return m_KakogawaCount > 10; }
    void AddTaihuuSyokaiCount();
    bool IsTaihuuSyokaiCome() const { return m_TaihuuSyokaiCount > 10; }
    void AddMotherDeathCallCount();
    bool IsMotherDeathCall() const { return m_MotherDeathCallCount > 10; }
    void AddKakogawaZatudanCount();
    // A lower limit than the tests against 10: a count of 5 is false, 6 is true. IsAmanoZatudan
    // uses the same limit on its own counter, so the two can become true at different times.
    bool IsKakogawaZatudan() const { return m_KakogawaZatudanCount > 5; }
    void AddAmanoZatudanCount();
    bool IsAmanoZatudan() const { return m_AmanoZatudanCount > 5; }
    void AddKakogawaRidatuCount();
    bool IsKakogawaRidatu() const;
    void AddShikanoDeathCount();
    bool IsShikanoDeath() const { return m_ShikanoDeathCount > 10; }
    // Adds n as given, so the step may be larger than one and a negative n lowers the count.
    // SetBatteryDownCount replaces the count instead, for example with 0 to start again.
    void AddBatteryDownCount(int32_t n) { m_BatteryDownCount += n; }
    void SetBatteryDownCount(int32_t n) { m_BatteryDownCount = n; }
    // Not const, although it reads like a query, so it may change the record. The same holds for
    // IsQwakeYoshin, IsShikanoItaiVoiceStart, GetShikanoItaiVoiceKind and IsKanreiCount; avoid
    // calling them from logging or display code that must not affect the run.
    bool IsBatteryDown();
    void AddBatteryZeroTurnCount();
    void SetBatteryZeroTurnCount(int32_t n) { m_BatteryZeroTurnCount = n; }
    bool IsRescueCome() const;
    // False at 12 turns and true from 13. SetBatteryZeroTurnCount with 0 makes it false again,
    // because nothing but the present count is tested.
    bool IsRescueGameOver() const { return m_BatteryZeroTurnCount > 12; }
    void AddQwakeTurnCount();
    bool IsQwakeYoshin();
    // Puts the counter at 10 whatever it held, so a count of 3 jumps forward and one above 10 goes
    // back. The value has to stay in step with the limit that IsQwakeYoshin works with.
    void SetQwakeCountMax() { m_QwakeTurnCount = 10; }
    void AddShikanoDeathedCount();
    int32_t GetShikanoDeathedCount() const { return m_nShikanoDeathedCount; }
    void AddShikanoItaiVoiceCount();
    bool IsShikanoItaiVoiceStart();
    int32_t GetShikanoItaiVoiceKind();
    bool IsCognitionClear() const;
    // Starts the count at 20. Calling it again while a count is under way puts it back to 20
    // instead of adding to what is left.
    void SetKanreiCountStart() { m_nKanreiCount = 20; }
    bool IsKanreiCount();

    // Typhoon and fire
    TAIHUU_DATA GetTaihuuData() const { return m_TaihuuData; }
    // GetTaihuuData returns a copy, so an edit counts only once the struct is passed back here.
    // All three members are replaced: if two callers each hold a copy, the later write undoes the
    // earlier one, so read, change and store without other typhoon work in between.
    void SetTaihuuData(const TAIHUU_DATA& d) { m_TaihuuData = d; }
    KAJI_DATA GetKajiData() const { return m_KajiData; }
    // Follows the same pattern as the typhoon data: GetKajiData gives a copy, and a changed count
    // is lost unless it is stored here.
    void SetKajiData(const KAJI_DATA& d) { m_KajiData = d; }

    // Items of the run
    void SetTaihuuNagagutu(bool b) { m_isTaihuuNagagutu = b; }
    bool IsTaihuuNagagutu() const { return m_isTaihuuNagagutu; }
    void SetKajiMask(bool b) { m_isKajiMask = b; }
    bool IsKajiMask() const { return m_isKajiMask; }
    void SetGeridomeRemainNum(int32_t n) { m_nGeridomeRemain = n; }
    int32_t GetGeridomeRemain() const { return m_nGeridomeRemain; }
    void SetNoUtsuCount(int32_t n) { m_nNoUtsuCount = n; }
    int32_t GetNoUtsuCount() const { return m_nNoUtsuCount; }
    void SetSumahoShortCut(bool b) { m_isSumahoOpenShortCut = b; }
    bool IsSumahoShortCut() const { return m_isSumahoOpenShortCut; }

    // Music
    std::string GetMainBgmStr() const;
    MAIN_BGM_KIND GetMainBgmKind() const { return m_MainBgmKind; }
    // Does not keep the previous kind. To be able to return to it, pass GetMainBgmKind to
    // SetOldBgmKind first; after this call the earlier value is gone.
    void SetMainBgmKind(MAIN_BGM_KIND k) { m_MainBgmKind = k; }
    MAIN_BGM_KIND GetOldBgmKind() const { return m_OldBgmKind; }
    void SetOldBgmKind(MAIN_BGM_KIND k) { m_OldBgmKind = k; }

    // Play time, in seconds of engine time
    void SetPlayStartTime(float t) { m_nPlayStartTime = t; }
    float GetPlayStartTime() const { return m_nPlayStartTime; }
    void UpdateTotalPlayTime();
    float GetTotalPlayTime() const { return m_fTotalPlayTime; }

    // Other flags
    void SetDaysTitleShow(bool b) { m_isDaysTitleShow = b; }
    bool GetDaysTitleShowFlag() const { return m_isDaysTitleShow; }
    GAME_LEVEL GetGameLevel() const { return m_gameLevel; }
    // Stores the level only. Parameter values already in the record are not recalculated by this
    // call.
    void SetGameLavel(GAME_LEVEL l) { m_gameLevel = l; }
    bool IsContinue() const { return m_isContinue; }
    void SetContinueFlag(bool b) { m_isContinue = b; }
    bool IsEventFlag(EVENT_FLAG flag) const;
    void SetEventFlag(EVENT_FLAG flag, bool b);

    // Persistence: every key is the field name followed by the slot suffix.
    void Save(const std::string& slot);
    // Needs the same slot string that Save was given. By the key rule above, slot A would keep
    // m_nNowDay under m_nNowDayA, so renaming a field also changes the key its saved value is
    // found under.
    void Load(const std::string& slot);
    bool IsExistSaveData(const std::string& slot);

    // Every field by name, for the runner's dump and set.
    template <class V>
    void VisitFields(V& v);

  private:
    // Arrays loaded from a save are padded or cut to exactly the length of their enumeration.
    void EnsureArrayLengths();
};

// The macro receives only strings, so each name belongs to a value by its position: the third
// string is value 2. The enum is nested in GameData, so this has to follow the class definition.
SHINDO7_ENUM_NAMES(GameData::PLAY_STATUS, "BEFORE_QWAKE", "AFTER_QWAKE", "YUME_NO_NAKA");
// Six strings for values 0 to 5, with NONE last as in the enum. Moving NONE to the front here
// would shift every name by one.
SHINDO7_ENUM_NAMES(GameData::MAIN_BGM_KIND, "DEFAULT", "TAIHUU_00", "TAIHUU_01", "KAJI_PINCHI",
                   "SHIKANO_DEATH", "NONE");
// Holds 97 strings: 96 flags and NUM at position 96. They match the enumerators letter for letter,
// so a rename has to be made in both places, and a string left out would give each later flag the
// name of its neighbour.
SHINDO7_ENUM_NAMES(
    GameData::EVENT_FLAG, "SAKEBU_SYOKAI", "TUTORIAL_SAKEBU", "SYOKAI_ELEVATOR_PANEL_TOUCH",
    "SYOKAI_ELEVATOR_DOOR_TOUCH", "TUTORIAL_SUMAHO_BTN", "TUTORIAL_SUMAHO_GAMEN",
    "SYOKAI_DENWA_CALL", "SYOKAI_DENWA_CALL_AFTER_NOVEL", "TUTORIAL_ITEM", "TUTORIAL_SKILL",
    "DENPA_IN_SYOKAI_119", "DENPA_IN_SYOKAI_119_AFTER", "CALL_SYOKAI_119_SUCCESE",
    "CALL_SYOKAI_119_SUCCESE_AFTER", "CALL_SUCCESE_171", "ENABLE_SISTER_AND_AMANO_ACTION",
    "SYOKAI_HAND_RAIL", "GET_TESURI", "GET_TESURI_AFTER_NOVEL", "ACTION_DOOR_AFTER_TESURI",
    "SUCCESE_DOOR_KOJIAKE", "SHIKANO_KAIWA_SYOKAI", "SHIKANO_KAIWA_2", "SHIKANO_KAIWA_3",
    "TENJOU_ITA_SYOKAI", "SUCCESE_TENJOU_SAGYOU", "SHIKANO_TE_TUNAGU_NOVEL", "TUTORIAL_KEHAI",
    "SYOKAI_KEHAI", "SYOKAI_SISTER_CALL", "SYOKAI_AMANO_CALL", "SYOKAI_KAKOGAWA_KAIWA",
    "BANDOU_KAIWA_SHIKANO_AFTER", "BANDOU_KAIWA_KAKOGAWA_AFTER", "SISTER_KAIWA_SHIKANO03_AFTER",
    "SHIKANO_KAIWA_SISTER_AFTER", "BANDOU_KAIWA_SHIKANO03_AFTER", "TAIHUU_00_NOVEL",
    "TAIHUU_BANDOU_CALL", "TAIHUU_COME", "TAIHUU_FLOOD_START", "TAIHUU_SHIKANO_KAIWA", "TAIHUU_END",
    "TAIHUU_END_SHIKANO_KAIWA", "KAJI_START", "KAJI_START_SHIKANO_KAIWA", "KAJI_SPRINKRER_ON",
    "KAJI_END", "MOTHER_DEATH_CALL", "MOTHER_DEATH_WAIT_SHIKANO", "MOTHER_DEATH_END_SHIKANO",
    "MOTHER_DEATH_AFTER_SISTER_CALL", "KAKOGAWA_ZATUDAN_START", "KAKOGAWA_ZATUDAN_END",
    "AMANO_ZATUDAN", "QWAKE_TUTORIAL", "KAKOGAWA_RIDATU_QWAKE", "KAKOGAWA_RIDATU",
    "SHIKANO_DEATH_KAIWA", "SHIKANO_DEATH", "BATTERY_ZERO", "BATTERY_ZERO_SYOKAI", "GAME_CLEAR",
    "BANDOU_RESCUE", "NOVEL", "RESCUE_COME_NOVEL", "BYOUIN_ME_SAMETA", "SCHOOL_FOTHER_KAIWA",
    "HOUKAI_BILL_SYATYOU_KAIWA", "YUME_NO_NAKA_SHIKANO_KAIWA", "YUME_NO_NAKA_FINISH",
    "MEZAME_TAIIKUKAN", "AMANO_KYUUJO_SAIKAI", "SHIKANO_JIKKA_KAIWA", "ROOM_COLD_TUTORIAL",
    "BANDOU_RESCUE_LARGE_TEXT", "ACTION_LIST_TUTORIAL", "MOVE_3D_TUTORIAL", "SMALL_QWAKE_BGM_02",
    "SUMAHO_SHORTCUT_TUTORIAL", "SMALL_QWAKE_BGM_03", "BATTERY_DOWM_EVENT",
    "QWAKE_AFTER_SHIKANO_FLAG", "QWAKE_AFTER_SHIKANO_KAIWA", "QWAKE_AFTER_SHIKANO_FINISH",
    "END_ROLL_FLAG", "INPUT_NAME", "GAME_OVER", "ZEITAKU_USE_ATTENTION", "DUMMY_01", "DUMMY_02",
    "DUMMY_03", "DUMMY_04", "DUMMY_05", "DUMMY_06", "DUMMY_07", "NUM");

// The body is in the header so that it can be instantiated for whatever visitor type a caller
// passes. Fields are passed as they are, not as copies, so a visitor that takes references can
// write to them; such writes bypass the setters and EnsureArrayLengths. The visitor must accept
// int32_t, bool, float, std::string, the enum types and three kinds of vector. A new field needs a
// line here, or the visitor never sees it.
template <class V>
void GameData::VisitFields(V& v) {
    v("m_PlayerParam", m_PlayerParam);
    v("m_PlayerAddMaxParam", m_PlayerAddMaxParam);
    // The only vector of enum values in the record, so a visitor needs a case for it besides those
    // for int32_t and bool. Its length is the number of entries held and may be zero.
    v("m_PlayerCondition", m_PlayerCondition);
    v("m_RoomCondition", m_RoomCondition);
    v("m_nNowDay", m_nNowDay);
    v("m_nNowTime", m_nNowTime);
    v("m_nNowTurn", m_nNowTurn);
    v("m_bDenpaOn", m_bDenpaOn);
    v("m_n119SuccesePer", m_n119SuccesePer);
    v("m_HintKind", m_HintKind);
    // Elements of std::vector<bool> are reached through proxy objects, so a visitor cannot bind a
    // bool reference to one. It has to read the value or assign through the index.
    v("m_ActionEnable", m_ActionEnable);
    v("m_ActionKakuritu", m_ActionKakuritu);
    v("m_CharaShinraido", m_CharaShinraido);
    v("m_isCharaShinraidoBonus", m_isCharaShinraidoBonus);
    v("m_actionDispType", m_actionDispType);
    v("m_itemDispType", m_itemDispType);
    v("m_tetyouDispType", m_tetyouDispType);
    v("m_PlayerName", m_PlayerName);
    v("m_nSagyouSintyoku", m_nSagyouSintyoku);
    v("m_NowScene", m_NowScene);
    v("m_isKehai", m_isKehai);
    v("m_KakogawaCount", m_KakogawaCount);
    // The struct is taken apart, and the names of field and member are joined with an underscore.
    // The visitor thus gets plain integers and needs no case for TAIHUU_DATA; m_KajiData is
    // handled the same way below.
    v("m_TaihuuData_m_TaihuuStatus", m_TaihuuData.m_TaihuuStatus);
    v("m_TaihuuData_m_TaihuuComeCount", m_TaihuuData.m_TaihuuComeCount);
    v("m_TaihuuData_m_TaihuuEndCount", m_TaihuuData.m_TaihuuEndCount);
    v("m_KajiData_m_KajiComeCount", m_KajiData.m_KajiComeCount);
    v("m_TaihuuSyokaiCount", m_TaihuuSyokaiCount);
    v("m_MotherDeathCallCount", m_MotherDeathCallCount);
    v("m_KakogawaZatudanCount", m_KakogawaZatudanCount);
    v("m_AmanoZatudanCount", m_AmanoZatudanCount);
    v("m_roomConditionRecoverNum", m_roomConditionRecoverNum);
    v("m_KakogawaRidatuCount", m_KakogawaRidatuCount);
    v("m_ShikanoDeathCount", m_ShikanoDeathCount);
    v("m_BatteryDownCount", m_BatteryDownCount);
    v("m_BatteryZeroTurnCount", m_BatteryZeroTurnCount);
    v("m_QwakeTurnCount", m_QwakeTurnCount);
    v("m_isTaihuuNagagutu", m_isTaihuuNagagutu);
    v("m_isKajiMask", m_isKajiMask);
    v("m_nKanreiCount", m_nKanreiCount);
    v("m_nShikanoDeathedCount", m_nShikanoDeathedCount);
    // All event flags go out in one call under one name, so a visitor that wants to show or set a
    // single flag has to pick the element itself.
    v("m_eventFlag", m_eventFlag);
    v("m_PlayStatus", m_PlayStatus);
    v("m_MainBgmKind", m_MainBgmKind);
    v("m_OldBgmKind", m_OldBgmKind);
    v("m_nPlayerConditionRecoverNum", m_nPlayerConditionRecoverNum);
    v("m_isSumahoOpenShortCut", m_isSumahoOpenShortCut);
    v("m_nGeridomeRemain", m_nGeridomeRemain);
    v("m_nNoUtsuCount", m_nNoUtsuCount);
    v("m_nShikanoItaiVoiceCount", m_nShikanoItaiVoiceCount);
    v("m_nShikanoItaiVoiceKind", m_nShikanoItaiVoiceKind);
    v("m_nPlayStartTime", m_nPlayStartTime);
    v("m_fTotalPlayTime", m_fTotalPlayTime);
    v("m_isDaysTitleShow", m_isDaysTitleShow);
    v("m_gameLevel", m_gameLevel);
    v("m_isContinue", m_isContinue);
    // Visited apart from m_RoomCondition, so setting one through a visitor leaves the other
    // unchanged; set both when the present and remembered conditions must agree.
    v("m_oldRoomCondition", m_oldRoomCondition);
}
