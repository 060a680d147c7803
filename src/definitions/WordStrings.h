#pragma once
// Every text the game's own screens show, in one place, so that no screen holds a message
// literal. Four kinds of operation:
//   - constants: the same text every time;
//   - tables: one entry per enumeration value; a value outside the table gives "";
//   - composed texts: fixed pieces joined with names and numbers (plain decimal);
//   - fillers: the texts of one window written into the caller's slots 0, 1, …; a span shorter
//     than the window gets only the slots that fit, a longer one keeps its extra slots.
// Story dialogue is not here: it lives in the scenario sheets.
#include <cstdint>
#include <span>
#include <string>

#include "definitions/CharaDef.h"
#include "definitions/ParamDef.h"
#include "definitions/ScreenDef.h"
#include "definitions/SkillDefine.h"
#include "platform/debug/EnumNames.h"

class WordStrings {
  public:
    using PLAYER_PARAM = ParamDef::PLAYER_PARAM;
    using PLAYER_CONDITION = ParamDef::PLAYER_CONDITION;
    using ROOM_CONDITION = ParamDef::ROOM_CONDITION;
    using TIME_KIND = ParamDef::TIME_KIND;
    using HINT_TEXT_KIND = ParamDef::HINT_TEXT_KIND;
    using GAME_LEVEL = ParamDef::GAME_LEVEL;
    using CHARA_KIND = CharaDefine::CHARA_KIND;
    using SKILL_TYPE = SkillDefine::SKILL_TYPE;
    using ACTION_LIST_KIND = ScreenDef::ACTION_LIST_KIND;

    // Colours the labels render from "<color=#rrggbb>" … "</color>".
    enum class FONT_COLOR_TAG : int32_t {
        NONE = 0,
        RED = 1,
        BLUE = 2,
        LIGHT_BLUE = 3,
        LIGHT_RED = 4
    };

    // ---- names and states
    static std::string GetRoomConditionStr(ROOM_CONDITION condition);
    static std::string GetPlayerConditionStr(PLAYER_CONDITION condition);
    static std::string GetTimeText(TIME_KIND kind);
    static std::string GetParamerterText(PLAYER_PARAM paramKind);
    static std::string GetSkillTypeName(SKILL_TYPE type);
    static std::string GetCharaName(CHARA_KIND kind);
    static std::string GetLevelText(GAME_LEVEL level);
    static std::string GetAnpiIconText(ScreenDef::ANPI_KIND kind);
    // The opening tag of a colour; NONE (and anything unknown) gives "".
    static std::string GetFontColorText(FONT_COLOR_TAG tag);
    static std::string GetFontColorCloseText();

    // ---- phone hint and explanation balloons
    static std::string GetHintText(HINT_TEXT_KIND kind);
    static std::string GetIconBlackWindowText(ScreenDef::ICON_TYPE type);

    // ---- elevator prompts and refusals
    static void GetSakebuPopUpText(std::span<std::string> texts);  // 2
    static void GetRestWindowText(std::span<std::string> texts);   // 2
    static std::string GetElevatorDoorCloseText();
    static std::string GetSumahoNoOpenText();
    static std::string GetElevatorPanelTouchNoActionText();
    static std::string GetElevatorDoorTouchNoActionText();
    static std::string GetSakebuNoOpenText();
    static std::string GetNoCallSelectItemOrRestText();
    static std::string Get119ErrorMessage();
    static std::string GetNoOpenKakogawaSyokaiText();
    static std::string GetTaihuuNoKaiwaShikanoText();
    static std::string GetTaihuuNoKaiwaShikanoText2();
    static std::string GetTaihuuItemErrorText();
    static std::string GetKajiShikanoKaiwaErrorText();
    static std::string GetKajiItemErrorText();
    static std::string GetMotherDeathShikanoErrorText();
    static std::string GetKakogawaZatudanErrorText();
    static std::string GetKakogawaRidatuActionSelectText();
    static std::string GetKakogawaRidatuElevatorPanelText();
    static std::string GetYumeNoNakaErrorMessage();
    static std::string GetTenjouPanelErrorMessage();
    static std::string GetActionListNoUseText();
    static std::string GetSelectSagyouFinishText();

    // ---- action list
    // Title and note of one plate (2); a kind without a plate leaves the span as it is.
    // Shikano's name shows as "???" until she has told it (the caller says whether she has).
    static void GetActionListText(ACTION_LIST_KIND kind, bool isShikanoNamed,
                                  std::span<std::string> strs);
    // Work that is already finished (isWorkDone) shows "---" instead of its chance; calls and
    // talks always show theirs.
    static std::string GetActionKakurituText(ACTION_LIST_KIND kind, int32_t per, bool isWorkDone);
    static std::string GetShinraidoText(int32_t per);
    static std::string GetSintyokudoText(int32_t per);
    static void GetActionListMenuText(std::span<std::string> texts);  // 5
    static std::string GetActionListKirikaeText(ScreenDef::ACTION_DISP_TYPE type);

    // ---- outcome report
    static std::string GetSakebuActionText();
    static std::string GetRestActionText();
    static std::string GetItemUseActionText(const std::string& itemName, bool isSetuyaku);
    static std::string GetDenwaNoSucceseText();
    static std::string GetDenwa171SucceseText();
    static std::string GetKaiwaNoSucceseText(CHARA_KIND kind);
    static std::string GetKaiwaSucceseText(CHARA_KIND kind);
    static std::string GetTimeDamegeText();
    static std::string GetSagyouResultText(ACTION_LIST_KIND kind, bool isSuccese);
    static std::string GetSagyouFinishText(ACTION_LIST_KIND kind);
    static std::string GetQwakeResultTitleText();
    static std::string GetQwakeRoomConditionChangeText();
    static std::string GetRoomConditionDamageText(ROOM_CONDITION condition);
    static std::string GetBatteryZeroResultText();
    static std::string GetPlayerConditionResultText(PLAYER_CONDITION condition);
    static std::string GetUtsuResultText();
    static std::string GetTaihuuSisterCallText();
    static std::string GetKajiBandouCallText();
    static std::string GetDenwaSpilitRecoverText();
    static std::string GetKaiwaSpilitRecoverText();
    static std::string GetResultTextKakogawaKeitai();
    static std::string GetResultTextShikanoKeitai();
    static std::string GetResultTextSelectHanyou();
    static std::string GetResultTextAmanoLuckyPoint();
    static std::string GetResultTextShikanoNomimono();
    static std::string GetResultShinraidoMaxText(CHARA_KIND kind);
    static std::string GetLotItemUseText(const std::string& useItemName);
    static std::string GetGeridomeResultText();
    static std::string GetGeridomeSuccessText();
    static std::string GetGeridomeRemainResultText(int32_t remain);
    static std::string GetCleanZeroToSpilitText();
    static std::string GetParamSetumeiLifeDown(PLAYER_PARAM oldParam);
    // Amounts are shown without their sign; the sign picks the verb.
    static std::string GetAddPlayerParamText(PLAYER_PARAM param, int32_t num);
    // num -1: the condition began; 1: it healed; anything else: "".
    static std::string GetAddPlayerConditionText(PLAYER_CONDITION param, int32_t num);
    static std::string GetAddSkillPointText(SKILL_TYPE type, int32_t num);
    static std::string GetAddShinraidoText(CHARA_KIND chara, int32_t num);
    static std::string GetAddSagyouSintyokuText(int32_t num);

    // ---- items
    static std::string GetConsuItemTitle();
    static std::string GetFixedItemTitle();
    static void GetItemUsePopUpText(std::span<std::string> texts);      // 4
    static void GetZeitakuAttentionText(std::span<std::string> texts);  // 4
    static void GetItemKoukaMongon(std::span<std::string> strs);        // 4
    // rotDay 0: never rots; otherwise the first day (rotDay + 1) on which it may rot.
    static std::string GetItemRotMongonText(int32_t rotDay);
    static std::string GetLotItemText();
    static std::string GetBuyItemListTitle(bool isAll);
    static void GetBuyItemlistBtnText(std::span<std::string> strs);  // 2
    static std::string GetBuyMyItemTitleText();
    static void GetBuyMyItemlistBtnText(std::span<std::string> strs);  // 2
    static std::string GetMyBuyItemListTitleText();
    static std::string GetBuyItemListRemainText();
    static std::string GetNoBuyText();
    static std::string GetPushSlideItemText(const std::string& itemName);

    // ---- skills
    static std::string GetCommonPopUpSkillBuyText(const std::string& skillName);
    static std::string GetCommonPopUpSkillDisableText();
    static std::string GetCommonPopUpSkillBuyedText();
    static std::string GetSuperSkillTitleText();
    static std::string GetSuperSkillSetumeiText();

    // ---- notebook and notices
    static std::string GetTetyouWordEmptyText();
    static std::string GetTetyouInfoText(ScreenDef::TETYOU_DISP_TYPE type);
    static void GetTetyouKirikaeBtnText(std::span<std::string> text);  // 2
    static std::string GetTetyouJinbutuShainText();
    static std::string GetPushSliderWordText();
    static std::string GetPushSliderJinbtsuText();

    // ---- office day
    static void GetSelectShainBuyBtnText(std::span<std::string> texts);  // 3
    static std::string GetBuyListCancelText();
    static std::string GetKonbiniGoConfirmText();
    static std::string GetKonbiniBuyBtnText();
    static void GetKonbiniStartText(std::span<std::string> strs);  // 2
    static std::string GetMyBuyItemCanceText();
    static std::string GetKonbiniNextBtnText();
    static std::string GetKonbiniEndPopUpText();
    static void GetQwakeAfterPeopleComment(std::span<std::string> texts);  // 12

    // ---- player room and opening (playerName: the run's player name)
    static void GetMyRoomInputMyNameText(std::span<std::string> strs);  // 2
    static void GetMyRoomNovel01Text(const std::string& playerName, std::span<std::string> strs);
    static void GetMyRoomNovel02Text(const std::string& playerName, std::span<std::string> strs);
    static void GetMyRoomInputFinishText(std::span<std::string> strs);  // 2
    static std::string GetOpeningTitle00();
    static std::string GetOpeningTitle01();

    // ---- days, continuing, ending and results
    static std::string GetDaysTitleText(int32_t num);
    // Day 0 is the placeholder before the clock starts; time and turn are then ignored.
    static std::string GetDayTimeText(int32_t day, TIME_KIND time, int32_t turn);
    // When the run ended (its day, time and turn), then the two titles of that time (3).
    static void GetEndResultTexts(int32_t day, TIME_KIND time, int32_t turn,
                                  std::span<std::string> texts);
    static std::string GetResultScoreText(int32_t num);
    static std::string GetFukkatuTitleText();
    static std::string GetFukkatuSetumeiText(GAME_LEVEL level);
    static void GetBeforeEndingComment(std::span<std::string> texts);  // 6
    static std::string GetBandouBeforeText();

    // ---- title, difficulty and settings
    static std::string GetTitleMenuSelectSyokai();
    static std::string GetReviewYudoTitleText();
    static std::string GetReviewYudoText();
    static void GetGameLevelText(std::span<std::string> titles,
                                 std::span<std::string> setumeis);  // 4, 4
    static std::string GetNextText();
    static void GetNovelSettingTexts(std::span<std::string> text);  // 4
    static std::string GetXcameraSettingText(bool isReverse);
    static std::string GetYcameraSettingText(bool isReverse);
    static void GetGameEndPopUpText(std::span<std::string> text);  // 4
    static std::string GetCommonPopUpCloseBtnText();
    // Said where sharing copies the text instead of opening a share sheet.
    static std::string GetShareCopiedText();
    // The same where a captured screen was saved with it, naming the file.
    static std::string GetSharePictureSavedText(const std::string& path);
};

SHINDO7_ENUM_NAMES(WordStrings::FONT_COLOR_TAG, "NONE", "RED", "BLUE", "LIGHT_BLUE", "LIGHT_RED");

// The runner's "WordStrings.GetAddPlayerParamText PARAM NUM", printing the text as a JSON string.
void RegisterWordStringsDebugCalls();
