/*
 * Pins the Japanese texts that WordStrings returns for the game's screens. The tests split by how
 * a text is made: looked up by an enumerator's value, constant, composed from arguments, or
 * written into a span of strings the caller owns. Small case tables and two helpers, one for lists
 * of calls and one for whole enum tables, carry most of the checks, and expected texts are
 * literals, so a change of wording has to be made here as well. Two tests go past WordStrings: one
 * passes its output through the rich-text parser, the other reaches it through a registered debug
 * call. The last test covers the names given to sentinel enumerators.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "definitions/ScreenDef.h"
#include "definitions/WordStrings.h"
#include "platform/debug/DebugCalls.h"
#include "platform/engine/Ui.h"

// Expected texts are written out in full here, byte for byte as the screens must show them.
// "\u3000" marks every ideographic space so that an ordinary space cannot pass for one.

namespace {

using W = WordStrings;
using PP = ParamDef::PLAYER_PARAM;
using PC = ParamDef::PLAYER_CONDITION;
using RC = ParamDef::ROOM_CONDITION;
using TK = ParamDef::TIME_KIND;
using HK = ParamDef::HINT_TEXT_KIND;
using GL = ParamDef::GAME_LEVEL;
using CK = CharaDefine::CHARA_KIND;
using ST = SkillDefine::SKILL_TYPE;
using AK = ScreenDef::ACTION_LIST_KIND;
using FC = WordStrings::FONT_COLOR_TAG;

// One call and the text it must give. The call is stored and not yet run, so a table can be built
// first and each getter is then run next to its own label.
struct TextCase {
    // Only printed when the check fails; it tells apart rows that call the same getter with
    // different arguments.
    const char* call;
    // Holds either a getter without parameters, given by its bare name, or a lambda that binds the
    // arguments.
    std::function<std::string()> text;
    std::string expected;
};

// Runs the rows in order with EXPECT, not ASSERT, so one wrong text does not hide the rows after
// it.
void ExpectTexts(const std::vector<TextCase>& cases) {
    for (const auto& c : cases) EXPECT_EQ(c.text(), c.expected) << c.call;
}

// Every entry of a table in order from `first`, then values the table does not have.
template <class E>
void ExpectTable(const char* name, std::string (*f)(E), int32_t first,
                 const std::vector<std::string>& entries) {
    // The entry at index i belongs to the enumerator whose value is first + i, so the list must
    // follow the numeric order of the enum without gaps. Adding an enumerator in the middle shifts
    // every later pairing.
    for (size_t i = 0; i < entries.size(); ++i) {
        const int32_t v = first + static_cast<int32_t>(i);
        EXPECT_EQ(f(static_cast<E>(v)), entries[i]) << name << "(" << v << ")";
    }
    // The first value after the table. For GetCharaName, with first = 1 and five entries, the loop
    // covers 1 to 5 and past is 6.
    const int32_t past = first + static_cast<int32_t>(entries.size());
    // Values just outside both ends and far away must give an empty string, not a neighbour's text
    // or a read out of bounds. With first = 1 and five entries these are 0, 6, 7, 1000 and the two
    // int limits. The enum needs a 32-bit underlying type for this: in an 8-bit one INT_MIN would
    // turn into 0, which may be a real entry.
    for (const int32_t v : {first - 1, past, past + 1, 1000, INT_MAX, INT_MIN}) {
        EXPECT_EQ(f(static_cast<E>(v)), "") << name << "(" << v << ") lies outside the table";
    }
}

// ---- tables

TEST(WordStringsTable, NamesAndStatesInEnumerationOrder) {
    ExpectTable<RC>("GetRoomConditionStr", W::GetRoomConditionStr, 0,
                    {"正常", "寒冷", "粉塵", "火事", "浸水"});
    ExpectTable<PC>("GetPlayerConditionStr", W::GetPlayerConditionStr, 0,
                    {"正常", "風邪", "怪我", "鬱"});
    ExpectTable<TK>("GetTimeText", W::GetTimeText, 0, {"朝", "昼", "夜"});
    // BATTERY comes last, at value 7, and 生命 sits at value 1; the debug call test at the end
    // relies on that second position when it passes the number 1.
    ExpectTable<PP>("GetParamerterText", W::GetParamerterText, 0,
                    {"認知度", "生命", "満腹", "水分", "体力", "精神", "清潔", "バッテリー"});
    ExpectTable<ST>("GetSkillTypeName", W::GetSkillTypeName, 0,
                    {"医療", "救急", "幸運", "気力", "技術"});
    // NONE (0) has no name.
    ExpectTable<CK>("GetCharaName", W::GetCharaName, 1,
                    {"鹿野\u3000結子", "妹", "坂東\u3000毅", "天野\u3000新一", "加古川\u3000信雄"});
    ExpectTable<GL>("GetLevelText", W::GetLevelText, 0, {"EASY", "NORMAL", "HARD", "SURVIVAL"});
    ExpectTable<ScreenDef::ANPI_KIND>("GetAnpiIconText", W::GetAnpiIconText, 0,
                                      {"安否不明", "生存確認", "死亡確認"});
    ExpectTable<ScreenDef::TETYOU_DISP_TYPE>("GetTetyouInfoText", W::GetTetyouInfoText, 0,
                                             {"入手したワードを閲覧することができます。",
                                              "出会った人物の情報を閲覧することができます。"});
    ExpectTable<ScreenDef::ACTION_DISP_TYPE>(
        "GetActionListKirikaeText", W::GetActionListKirikaeText, 0, {"ダイヤル", "アクション"});
}

// NONE has value 0 and no tag, so the table starts at 1 and the probe at first - 1 asks for NONE
// once more. One closing tag serves all four colours, which lets a coloured text be built as
// opening tag, words, closing tag.
TEST(WordStringsTable, ColourTagsOpenWithTheirCodeAndNoneHasNoTag) {
    EXPECT_EQ(W::GetFontColorText(FC::NONE), "");
    ExpectTable<FC>("GetFontColorText", W::GetFontColorText, 1,
                    {"<color=#ff0000>", "<color=#0000ff>", "<color=#7dfffd>", "<color=#ff7d7d>"});
    EXPECT_EQ(W::GetFontColorCloseText(), "</color>");
}

// The hints are found by position alone, so the 23 lines stand for values 0 to 22, and 23 and 24
// are probed as the first values without a hint. A new hint in the middle needs its line at the
// same place here.
TEST(WordStringsTable, EveryPhoneHint) {
    ExpectTable<HK>("GetHintText", W::GetHintText, 0,
                    {
                        "テストメッセージです。",
                        "とにかく、状況を確認しないと……",
                        "119に電話して助けを求めないと……",
                        "繋がるまで119に電話し続けるしかない……",
                        "災害伝言ダイヤルは171と言っていたな……",
                        "エレベーターの中で使えるものを探そう",
                        "手すりを取り外してみるか……",
                        "手すりを使って、何かできないか？",
                        "ドアをこじ開けてみよう……",
                        "瓦礫の下敷きになっている女性が心配だ……",
                        "瓦礫をどうにかできないか、調べてみよう",
                        "天井板を撤去しよう",
                        "救助が来るまで、ここで待つしかない…",
                        "水が冷たい…どうすればいんだ…",
                        "火事をどうにかしないと……",
                        "鹿野さん……返事をしてくれよ……",
                        "しばらく待てば電波が回復するかも……",
                        "孤独だ……誰かと話したい……",
                        "バッテリーが無くなる前に体調を整えないと……",
                        "鹿野さんのことを妹に相談しよう……",
                        "鹿野さんのことが心配だ……",
                        "妹と……ちゃんと話そう……",
                        "妹と天野に電話をしよう……",
                    });
}

TEST(WordStringsTable, ExplanationBalloons) {
    using IT = ScreenDef::ICON_TYPE;
    ExpectTexts({
        {"LIFE", [] { return W::GetIconBlackWindowText(IT::LIFE); },
         "「生命」主に清潔以外のパラメーターが0の場合に減少していきます。生命は回復させる手段があり"
         "ません。0になると死に至ります。"},
        {"SPIRIT", [] { return W::GetIconBlackWindowText(IT::SPIRIT); },
         "「精神」主にターンの進行や清潔が0の場合に減少していきます。精神が低いと鬱状態になる場合が"
         "あります。主に人物との会話で回復することができます。"},
        {"DAY_TIME", [] { return W::GetIconBlackWindowText(IT::DAY_TIME); },
         "「日時」現在の日数とターン数が表示されます。"},
        {"PLAYER", [] { return W::GetIconBlackWindowText(IT::PLAYER); },
         "「状態異常」身体の状態が表示されます。怪我や鬱等の状態では、パラメーターの減少が大きくな"
         "るので、注意が必要です。"},
    });
    // An icon type without a balloon gives an empty text. The value is printed on failure, since a
    // cast number has no name to show.
    for (const int32_t v : {-1, 9, 100})
        EXPECT_EQ(W::GetIconBlackWindowText(static_cast<IT>(v)), "") << v;
}

// A report has nothing to say about the normal state, so these tables begin at 1 and value 0 must
// be empty. That is checked twice: as the probe below the table, and by the name NONE, which would
// still hold if the enumerators were renumbered.
TEST(WordStringsTable, ReportLinesPerStateHaveNothingForTheNormalState) {
    ExpectTable<RC>("GetRoomConditionDamageText", W::GetRoomConditionDamageText, 1,
                    {"気温が低いため、寒さを感じる。", "余震が発生したため、粉塵が飛散している。",
                     "火事が発生しているため、煙が充満している。",
                     "台風による大雨が入り込んでいるため、浸水している。"});
    EXPECT_EQ(W::GetRoomConditionDamageText(RC::NONE), "");
    ExpectTable<PC>("GetPlayerConditionResultText", W::GetPlayerConditionResultText, 1,
                    {"風邪をひいている。", "怪我をしている。", "鬱状態になっている。"});
    EXPECT_EQ(W::GetPlayerConditionResultText(PC::NONE), "");
    // Work starts at value 6 in ACTION_LIST_KIND: 6 is the handrail, 7 the door and 8 the ceiling
    // board, while 5 and 9 are probed as empty. If an action is added before the work entries, the
    // 6 has to move with them.
    ExpectTable<AK>("GetSagyouFinishText", W::GetSagyouFinishText, 6,
                    {"手すりを取り外すことができた。", "少しだけドアをこじ開けることができた。",
                     "天井板を撤去することができた。"});
    for (const AK k : {AK::NONE, AK::DENWA_IMOUTO, AK::KAIWA_KAKOGAWA})
        EXPECT_EQ(W::GetSagyouFinishText(k), "");
}

// ---- constants

TEST(WordStringsConstant, ASampleOfEveryScreen) {
    // These getters take no argument, so their names go into the table directly. Neighbouring
    // literals are joined with nothing between them; a line break on the screen exists only where
    // \n is written.
    ExpectTexts({
        {"GetElevatorDoorCloseText", W::GetElevatorDoorCloseText, "ドアを閉じますか？"},
        {"GetSumahoNoOpenText", W::GetSumahoNoOpenText,
         "今はスマホを見ている場合じゃない。状況を確認しないと……。"},
        {"GetNoCallSelectItemOrRestText", W::GetNoCallSelectItemOrRestText,
         "……今は119番に電話をしないと……。"},
        {"Get119ErrorMessage", W::Get119ErrorMessage, "119番に電話をしないと……"},
        {"GetTaihuuNoKaiwaShikanoText", W::GetTaihuuNoKaiwaShikanoText,
         "鹿野さんの様子を確認しないと……！"},
        {"GetTaihuuNoKaiwaShikanoText2", W::GetTaihuuNoKaiwaShikanoText2,
         "……鹿野さんの様子を確認しないと……"},
        {"GetMotherDeathShikanoErrorText", W::GetMotherDeathShikanoErrorText,
         "……鹿野さんに……返事をしないと……。"},
        {"GetKakogawaRidatuElevatorPanelText", W::GetKakogawaRidatuElevatorPanelText,
         "……加古川さんはもう管理室にいないはずだ……。"},
        {"GetYumeNoNakaErrorMessage", W::GetYumeNoNakaErrorMessage, "……。"},
        {"GetSelectSagyouFinishText", W::GetSelectSagyouFinishText,
         "この作業は既に完了しています。"},
        {"GetSakebuActionText", W::GetSakebuActionText, "助けを求めて、力いっぱい叫んだ。"},
        {"GetDenwa171SucceseText", W::GetDenwa171SucceseText,
         "災害用伝言ダイヤルに電話をし、2人の伝言を聞いた。"},
        {"GetTimeDamegeText", W::GetTimeDamegeText, "ターンが進んだ。"},
        {"GetResultTextKakogawaKeitai", W::GetResultTextKakogawaKeitai,
         "加古川\u3000信雄にスマートフォンを貸した。"},
        {"GetResultTextShikanoKeitai", W::GetResultTextShikanoKeitai,
         "鹿野\u3000結子にスマートフォンを貸した。"},
        {"GetResultTextAmanoLuckyPoint", W::GetResultTextAmanoLuckyPoint,
         "天野\u3000新一が運を分けてくれたようだ。"},
        {"GetResultTextShikanoNomimono", W::GetResultTextShikanoNomimono,
         "鹿野\u3000結子に飲み物を渡した。"},
        {"GetGeridomeResultText", W::GetGeridomeResultText,
         "下痢止め薬を使用したことで、これから5ターンは腐ったものを飲食しても平気になった。"},
        {"GetCleanZeroToSpilitText", W::GetCleanZeroToSpilitText,
         "清潔が0なので、精神が減っていく。"},
        {"GetBuyItemListRemainText", W::GetBuyItemListRemainText, "回分"},
        {"GetNoBuyText", W::GetNoBuyText,
         "このアイテムは消費することが無く、\n所持しているだけで効果があります。\n追加で購入する必"
         "要はありません。"},
        {"GetSuperSkillSetumeiText", W::GetSuperSkillSetumeiText,
         "「初めから」を選んでゲームを開始する際に、\nこれまでに取得したスキルを引継ぎして\n開始が"
         "選択できるようになりました。"},
        {"GetPushSliderJinbtsuText", W::GetPushSliderJinbtsuText,
         "手帳の人物情報が更新されました。"},
        {"GetMyBuyItemCanceText", W::GetMyBuyItemCanceText, "購入をキャンセルしますか？"},
        {"GetOpeningTitle00", W::GetOpeningTitle00, "2011年3月"},
        {"GetOpeningTitle01", W::GetOpeningTitle01, "15年後"},
        {"GetFukkatuTitleText", W::GetFukkatuTitleText, "コンティニューしますか？"},
        {"GetBandouBeforeText", W::GetBandouBeforeText, "時間は防犯ブザーが鳴る少し前に遡る"},
        {"GetTitleMenuSelectSyokai", W::GetTitleMenuSelectSyokai,
         "プレイ中のセーブデータが存在します。\n初めからプレイをすると、現在のセーブデータは削除さ"
         "れます。\nよろしいですか？"},
        {"GetNextText", W::GetNextText, "次へ"},
        {"GetCommonPopUpCloseBtnText", W::GetCommonPopUpCloseBtnText, "閉じる"},
    });
}

// The colour is part of the returned string, so the tags are compared along with the words. In
// these rows red marks harm, blue marks a protection gained, and the lighter red marks rotten
// food.
TEST(WordStringsConstant, ColouredReportLines) {
    ExpectTexts({
        {"GetQwakeRoomConditionChangeText", W::GetQwakeRoomConditionChangeText,
         "<color=#ff0000>室内環境が粉塵状態になった。</color>"},
        {"GetUtsuResultText", W::GetUtsuResultText,
         "<color=#ff0000>鬱状態のため、正常な会話ができなかった。</color>"},
        {"GetTaihuuSisterCallText", W::GetTaihuuSisterCallText,
         "<color=#0000ff>レジ袋を靴にかぶせたことで、浸水による減少値が軽減されるようになった。</"
         "color>"},
        {"GetKajiBandouCallText", W::GetKajiBandouCallText,
         "<color=#0000ff>"
         "ハンカチをマスク代わりにしたことで、火事の煙による減少値が軽減されるようになった。</"
         "color>"},
        {"GetLotItemText", W::GetLotItemText, "<color=#ff7d7d>[腐っている]</color>"},
    });
}

TEST(WordStringsConstant, TheLabelsReadTheColourTagsAsColour) {
    // The tags must be ones the rich-text labels understand, not text shown as written.
    const auto spans = RichText::Parse(W::GetUtsuResultText());
    // One span means that the tags leave no empty pieces before or after the words. ASSERT is
    // needed because the next lines index the vector, which would be undefined if it were empty.
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_EQ(spans[0].text, "鬱状態のため、正常な会話ができなかった。");
    // The colour is optional, so its presence must be settled before it is dereferenced.
    ASSERT_TRUE(spans[0].color.has_value());
    // An exact comparison works here because ff and 00 map to exactly 1 and 0. The tag has six
    // digits and gives no alpha, which then comes out as 1, fully opaque.
    EXPECT_EQ(*spans[0].color, (Color{1, 0, 0, 1}));

    // The argument 0 picks the text for items that do not rot, the one in the pale blue #7dfffd.
    const auto rot = RichText::Parse(W::GetItemRotMongonText(0));
    ASSERT_EQ(rot.size(), 1u);
    EXPECT_EQ(rot[0].text, "[腐らない]");
    ASSERT_TRUE(rot[0].color.has_value());
    // 0x7d is 125, and 125 / 255 is about 0.49, which a float cannot hold exactly. EXPECT_FLOAT_EQ
    // allows the few units of rounding that an exact comparison would reject.
    EXPECT_FLOAT_EQ(rot[0].color->r, 0x7d / 255.0f);
    EXPECT_FLOAT_EQ(rot[0].color->g, 1.0f);
}

// ---- composed

TEST(WordStringsComposed, ParameterChangesShowTheSizeAndLetTheSignPickTheVerb) {
    // Three sentence shapes are covered. COGNITION speaks only for a gain and gives no number, so
    // 0 and -3 are empty. BATTERY has its own sentence with a percent sign. The others join the
    // parameter's name, the amount without its sign, and a verb: LIFE with -4 gives 生命が4悪化した。 Zero
    // counts as a gain, so it takes the verb for an increase. The amount must be widened before it
    // is negated, or INT_MIN would overflow.
    ExpectTexts({
        {"COGNITION +5", [] { return W::GetAddPlayerParamText(PP::COGNITION, 5); },
         "自分のことが世間に少し認知されたようだ。"},
        {"COGNITION 0", [] { return W::GetAddPlayerParamText(PP::COGNITION, 0); }, ""},
        {"COGNITION -3", [] { return W::GetAddPlayerParamText(PP::COGNITION, -3); }, ""},
        {"BATTERY -10", [] { return W::GetAddPlayerParamText(PP::BATTERY, -10); },
         "スマートフォンのバッテリー残量が10%減った。"},
        {"BATTERY 0", [] { return W::GetAddPlayerParamText(PP::BATTERY, 0); },
         "スマートフォンのバッテリー残量が0%増えた。"},
        {"BATTERY +25", [] { return W::GetAddPlayerParamText(PP::BATTERY, 25); },
         "スマートフォンのバッテリー残量が25%増えた。"},
        {"LIFE -4", [] { return W::GetAddPlayerParamText(PP::LIFE, -4); }, "生命が4悪化した。"},
        {"HUNGER 0", [] { return W::GetAddPlayerParamText(PP::HUNGER, 0); }, "満腹が0回復した。"},
        {"CLEAN +3", [] { return W::GetAddPlayerParamText(PP::CLEAN, 3); }, "清潔が3回復した。"},
        {"WATER +120", [] { return W::GetAddPlayerParamText(PP::WATER, 120); },
         "水分が120回復した。"},
        // The most negative amount has no 32-bit absolute value.
        {"LIFE INT_MIN", [] { return W::GetAddPlayerParamText(PP::LIFE, INT_MIN); },
         "生命が2147483648悪化した。"},
        {"BATTERY INT_MIN", [] { return W::GetAddPlayerParamText(PP::BATTERY, INT_MIN); },
         "スマートフォンのバッテリー残量が2147483648%減った。"},
        {"SPIRIT INT_MAX", [] { return W::GetAddPlayerParamText(PP::SPIRIT, INT_MAX); },
         "精神が2147483647回復した。"},
    });
}

TEST(WordStringsComposed, TrustConditionsSkillsAndWork) {
    // Trust follows the same rule as the parameters: the sign picks the verb, the number is shown
    // without it, and 0 counts as a rise. Conditions work differently: the amount is a switch and
    // not a size. -1 means the condition has been caught, +1 that it is cured, and 0, 2 and -2
    // give no text. The skill and work lines have one fixed verb each. The last row ends in a
    // comma because it is only the first half of a sentence.
    ExpectTexts({
        {"trust -5", [] { return W::GetAddShinraidoText(CK::SHIKANO_YUKO, -5); },
         "鹿野\u3000結子の信頼度が5下がった。"},
        {"trust 0", [] { return W::GetAddShinraidoText(CK::SISTER, 0); },
         "妹の信頼度が0上がった。"},
        {"trust +12", [] { return W::GetAddShinraidoText(CK::KAKOGAWA_NOBUO, 12); },
         "加古川\u3000信雄の信頼度が12上がった。"},
        {"trust INT_MIN", [] { return W::GetAddShinraidoText(CK::BANDO_TUYOSHI, INT_MIN); },
         "坂東\u3000毅の信頼度が2147483648下がった。"},
        {"condition -1", [] { return W::GetAddPlayerConditionText(PC::COLD, -1); },
         "風邪になった。"},
        {"condition +1", [] { return W::GetAddPlayerConditionText(PC::DEPRESSION, 1); },
         "鬱が回復した。"},
        {"condition 0", [] { return W::GetAddPlayerConditionText(PC::INJURY, 0); }, ""},
        {"condition +2", [] { return W::GetAddPlayerConditionText(PC::INJURY, 2); }, ""},
        {"condition -2", [] { return W::GetAddPlayerConditionText(PC::INJURY, -2); }, ""},
        {"skill +3", [] { return W::GetAddSkillPointText(ST::TYPE_LUCKY, 3); },
         "幸運のスキルポイントを3取得した。"},
        {"skill 0", [] { return W::GetAddSkillPointText(ST::TYPE_TECHNOLOGY, 0); },
         "技術のスキルポイントを0取得した。"},
        {"work +15", [] { return W::GetAddSagyouSintyokuText(15); }, "作業の進捗率が15上がった。"},
        {"trust max", [] { return W::GetResultShinraidoMaxText(CK::AMANO_SHINNICHI); },
         "天野\u3000新一の信頼度が100%になった。"},
        {"life down", [] { return W::GetParamSetumeiLifeDown(PP::WATER); }, "水分が0なので、"},
    });
}

TEST(WordStringsComposed, ActionOutcomes) {
    // The character decides how a talk is reported: Shikano and Kakogawa are spoken to directly,
    // while the sister, Bandou and Amano get the wording for a phone call. The flag of
    // GetItemUseActionText is true for thrifty use, and that of GetSagyouResultText is true for
    // success. Item and skill names are put in front as they are given.
    ExpectTexts({
        {"item thrifty", [] { return W::GetItemUseActionText("おにぎり", true); },
         "おにぎりを節約して使用した。"},
        {"item lavish", [] { return W::GetItemUseActionText("おにぎり", false); },
         "おにぎりを贅沢に使用した。"},
        {"no answer", [] { return W::GetKaiwaNoSucceseText(CK::KAKOGAWA_NOBUO); },
         "加古川\u3000信雄に話しかけたが、応答は無かった。"},
        {"talk Shikano", [] { return W::GetKaiwaSucceseText(CK::SHIKANO_YUKO); },
         "鹿野\u3000結子と会話した。"},
        {"talk Kakogawa", [] { return W::GetKaiwaSucceseText(CK::KAKOGAWA_NOBUO); },
         "加古川\u3000信雄と会話した。"},
        {"call sister", [] { return W::GetKaiwaSucceseText(CK::SISTER); }, "妹と電話で会話した。"},
        {"call Bandou", [] { return W::GetKaiwaSucceseText(CK::BANDO_TUYOSHI); },
         "坂東\u3000毅と電話で会話した。"},
        {"call Amano", [] { return W::GetKaiwaSucceseText(CK::AMANO_SHINNICHI); },
         "天野\u3000新一と電話で会話した。"},
        {"work done", [] { return W::GetSagyouResultText(AK::ACTION_DOOR, true); },
         "ドアをこじ開ける作業を進めた。"},
        {"work failed", [] { return W::GetSagyouResultText(AK::ACTION_GAREKI, false); },
         "天井板を撤去する作業に失敗した。"},
        {"handrail done", [] { return W::GetSagyouResultText(AK::ACTION_TOTTE, true); },
         "手すりを取り外す作業を進めた。"},
        // A kind without work has no work name; only the ending is left.
        {"no work", [] { return W::GetSagyouResultText(AK::DENWA_IMOUTO, false); }, "に失敗した。"},
        {"rotten", [] { return W::GetLotItemUseText("パン"); }, "パンは腐っていた。"},
        {"slide item", [] { return W::GetPushSlideItemText("懐中電灯"); },
         "懐中電灯が特殊アイテムに追加されました。"},
        {"skill buy", [] { return W::GetCommonPopUpSkillBuyText("応急処置"); },
         "応急処置を獲得しますか？"},
    });
}

TEST(WordStringsComposed, CountsOfTurnsAndDays) {
    ExpectTexts({
        {"geridome -1", [] { return W::GetGeridomeRemainResultText(-1); },
         "下痢止め薬の効果が切れた。"},
        {"geridome 0", [] { return W::GetGeridomeRemainResultText(0); },
         "下痢止め薬の効果が切れた。"},
        {"geridome 1", [] { return W::GetGeridomeRemainResultText(1); },
         "下痢止め薬の効果は残り1ターンだ。"},
        {"geridome 5", [] { return W::GetGeridomeRemainResultText(5); },
         "下痢止め薬の効果は残り5ターンだ。"},
        {"rot 0", [] { return W::GetItemRotMongonText(0); }, "<color=#7dfffd>[腐らない]</color>"},
        {"rot 1", [] { return W::GetItemRotMongonText(1); },
         "<color=#ff7d7d>[2日目から腐りやすくなる]</color>"},
        {"rot 3", [] { return W::GetItemRotMongonText(3); },
         "<color=#ff7d7d>[4日目から腐りやすくなる]</color>"},
        // The day after the largest day must not wrap around to a negative day.
        {"rot INT_MAX", [] { return W::GetItemRotMongonText(INT_MAX); },
         "<color=#ff7d7d>[2147483648日目から腐りやすくなる]</color>"},
        {"days 3", [] { return W::GetDaysTitleText(3); }, "3日目"},
        {"score 0", [] { return W::GetResultScoreText(0); }, "0点"},
        {"score 12345", [] { return W::GetResultScoreText(12345); }, "12345点"},
        {"score -5", [] { return W::GetResultScoreText(-5); }, "-5点"},
        {"day 0", [] { return W::GetDayTimeText(0, TK::NIGHT, 7); },
         "--日目\u3000--\u3000--ターン"},
        {"day 1 night 1", [] { return W::GetDayTimeText(1, TK::NIGHT, 1); },
         "1日目\u3000夜\u30001ターン"},
        {"day 12 morning 10", [] { return W::GetDayTimeText(12, TK::MORNING, 10); },
         "12日目\u3000朝\u300010ターン"},
        {"trust text", [] { return W::GetShinraidoText(85); }, "\u3000信頼度：85%"},
        {"trust text 0", [] { return W::GetShinraidoText(0); }, "\u3000信頼度：0%"},
        {"progress text", [] { return W::GetSintyokudoText(100); }, "\u3000進捗率：100%"},
    });
}

TEST(WordStringsComposed, SettingsAndDifficulty) {
    // Everything after the name of the difficulty is the same in each of these texts, so it is
    // kept once and only the opening words differ.
    const std::string continueTail =
        "では、死亡した場合はコンティニューができます。\n続きからプレイをしますか？\n※生命とバッテ"
        "リーが回復し、アイテムに飲料水と食料が追加された\n状態からの続きとなります。\n※コンティニ"
        "ューした場合、クリア時のスコアは0点になります。";
    EXPECT_EQ(W::GetFukkatuSetumeiText(GL::NORMAL), "難易度NORMAL" + continueTail);
    EXPECT_EQ(W::GetFukkatuSetumeiText(GL::EASY), "難易度EASY" + continueTail);
    EXPECT_EQ(W::GetFukkatuSetumeiText(GL::HARD), "難易度EASY" + continueTail);
    // Both camera getters take true for the reversed direction, and GetBuyItemListTitle takes true
    // when every item on the list has been accepted.
    ExpectTexts({
        {"x normal", [] { return W::GetXcameraSettingText(false); },
         "◆横方向の視点操作【現在の設定：通常】"},
        {"x reverse", [] { return W::GetXcameraSettingText(true); },
         "◆横方向の視点操作【現在の設定：反転】"},
        {"y normal", [] { return W::GetYcameraSettingText(false); },
         "◆縦方向の視点操作【現在の設定：通常】"},
        {"y reverse", [] { return W::GetYcameraSettingText(true); },
         "◆縦方向の視点操作【現在の設定：反転】"},
        {"buy all", [] { return W::GetBuyItemListTitle(true); },
         "買い出しを引き受けた全てのアイテム"},
        {"buy wanted", [] { return W::GetBuyItemListTitle(false); }, "買い出し希望のアイテム"},
    });
}

// ---- fillers

struct FillerCase {
    const char* call;
    // A span is a view: the filler writes into strings that the caller owns and cannot make room
    // for more. How many slots it may touch is decided by the span's length alone.
    std::function<void(std::span<std::string>)> fill;
    // Its size is also the number of slots the window has, and the tests derive their span lengths
    // from it.
    std::vector<std::string> expected;
};

// The table is built on the first call and shared by the tests that loop over it. Fillers that
// take only the span are stored by name; GetActionListText needs a kind and a flag as well, so a
// lambda supplies them.
const std::vector<FillerCase>& Fillers() {
    static const std::vector<FillerCase> cases{
        {"GetSakebuPopUpText",
         W::GetSakebuPopUpText,
         {"助けを求めて叫ぶ",
          "エレベーターの外に向けて、助けを求めて叫びますか？\n※ターンが進みます。"}},
        {"GetRestWindowText",
         W::GetRestWindowText,
         {"休憩", "休憩して体力を回復させますか？\n※ターンが進みます。"}},
        {"GetActionListMenuText",
         W::GetActionListMenuText,
         {"アクションリスト", "ダイヤル", "電話", "ショートカット（イベント中は使用できません）",
          "閉じる"}},
        {"GetItemUsePopUpText",
         W::GetItemUsePopUpText,
         {"どのように使用しますか？\n※ターンが進みます。", "節約して使用", "贅沢に使用", "やめる"}},
        {"GetZeitakuAttentionText",
         W::GetZeitakuAttentionText,
         {"贅沢に使用してよろしいですか？",
          "贅沢に使用すると、アイテムの１つあたりの効果値が下がります。\nターンを節約したい場合や、"
          "急いで多く回復したい場合のみの\n使用をお勧めします。",
          "贅沢に使用", "やめる"}},
        {"GetItemKoukaMongon", W::GetItemKoukaMongon, {"回復", "悪化", "の確率で治癒", "が"}},
        {"GetBuyItemlistBtnText", W::GetBuyItemlistBtnText, {"引き受ける", "断る"}},
        {"GetBuyMyItemlistBtnText", W::GetBuyMyItemlistBtnText, {"選択する", "閉じる"}},
        {"GetTetyouKirikaeBtnText", W::GetTetyouKirikaeBtnText, {"人物", "ワード"}},
        {"GetSelectShainBuyBtnText",
         W::GetSelectShainBuyBtnText,
         {"買い出しを申し出る", "引き受け済", "上限まで引き受け済"}},
        {"GetKonbiniStartText",
         W::GetKonbiniStartText,
         {"ふぅ、コンビニに着いたぞ。",
          "みんなの分は買い物かごに入れたから、自分の昼食を決めよう。"}},
        {"GetQwakeAfterPeopleComment",
         W::GetQwakeAfterPeopleComment,
         {"よく言うよ。どうせ戻ってこないくせに。", "俺達の昼飯、美味かったか？",
          "何で生きてんだよ？お前が死ねばよかったのに。", "申し訳なく思うんだったら死ねよ？",
          "お前のせいで俺達は死んだんだ。全部お前のせいだ。",
          "よく言うね。どうせ戻ってこないくせに。", "私達のお昼ごはん、美味しかった？",
          "何で生きてるの？あなたが死ねばよかったのに。", "申し訳なく思うんだったら死んでよ？",
          "あなたのせいで私達は死んだんだ。全部あなたのせいよ。", "あの、昼飯買って来ましょうか？",
          "……死ね……。"}},
        {"GetMyRoomInputMyNameText",
         W::GetMyRoomInputMyNameText,
         {"名前が正しく入力されていません。", "が名前でよろしいですか？"}},
        {"GetMyRoomInputFinishText",
         W::GetMyRoomInputFinishText,
         {"質問が完了しました。",
          "すべての質問に回答しました。お間違えないでしょうか？\n※「いいえ」を選ぶと、質問をやり直"
          "すことができます。"}},
        {"GetBeforeEndingComment",
         W::GetBeforeEndingComment,
         {"1923年9月1日\n関東大震災\n死者・行方不明者 105,385人",
          "1995年1月17日\n阪神・淡路大震災\n死者・行方不明者 6,437人",
          "2011年3月11日\n東日本大震災\n死者・行方不明者 18,428人",
          "東日本大震災により、\n現在も約4万2千人の全国に散らばった\n避難者が存在している",
          "今後30年以内に発生する確率が\n80％といわれる南海トラフ地震では、\n政府が想定する\n最大死"
          "者・行方不明者数は23万人である。",
          "この数字は、私たちが備えておくことで、\nきっと減らすことができるはずだ。"}},
        {"GetNovelSettingTexts",
         W::GetNovelSettingTexts,
         {"◆シナリオのスキップは既読シナリオだけにする\u3000\u3000",
          "◆未読シナリオと既読シナリオ両方ともスキップする",
          "◆シナリオの最後のメッセージでスキップを停止する",
          "◆シナリオの最後のメッセージも停止せずにスキップ"}},
        {"GetGameEndPopUpText",
         W::GetGameEndPopUpText,
         {"中断", "ゲームを中断して、タイトル画面へ戻りますか？", "はい", "いいえ"}},
        {"GetActionListText(ACTION_TOTTE)",
         [](std::span<std::string> s) { W::GetActionListText(AK::ACTION_TOTTE, false, s); },
         {"手すりを取り外す作業をする", "作業を進めます。怪我をする可能性があります。"}},
    };
    return cases;
}

TEST(WordStringsFiller, AWindowOfTheRightSizeGetsEverySlot) {
    for (const auto& c : Fillers()) {
        // The slots start as empty strings. No expected text is empty, so a slot that was skipped
        // shows up as a difference.
        std::vector<std::string> slots(c.expected.size());
        c.fill(slots);
        EXPECT_EQ(slots, c.expected) << c.call;
    }
}

// Runs each filler with a span that is too short, one with no slots and one that is too long. A
// filler has to check the length before each write, and must neither clear nor append to what lies
// beyond its own texts.
TEST(WordStringsFiller, AShortSpanGetsOnlyTheSlotsThatFitAndALongOneKeepsItsExtraSlots) {
    for (const auto& c : Fillers()) {
        // Exactly as long as asked for, so a write past the end is caught by the sanitizer.
        std::vector<std::string> one(1);
        c.fill(one);
        EXPECT_EQ(one[0], c.expected[0]) << c.call;

        std::vector<std::string> none;
        // There is nothing to compare afterwards. The call passes by returning without touching
        // the empty span, whose data pointer may be null.
        c.fill(none);

        // Two slots more than needed, marked so that a stray write can be seen. For
        // GetRestWindowText that makes four: 0 and 1 receive its texts, 2 and 3 must stay as they
        // were.
        std::vector<std::string> longer(c.expected.size() + 2, "untouched");
        c.fill(longer);
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(longer[i], c.expected[i]) << c.call << " " << i;
        EXPECT_EQ(longer[c.expected.size()], "untouched") << c.call;
        EXPECT_EQ(longer[c.expected.size() + 1], "untouched") << c.call;
    }
}

// This filler takes two spans, so it does not fit the shared table and is tested by itself. Index
// i in both spans means the same level, from EASY at 0 to SURVIVAL at 3.
TEST(WordStringsFiller, LevelTitlesAndDescriptionsFillTheirOwnSpans) {
    std::vector<std::string> titles(4), setumeis(4);
    W::GetGameLevelText(titles, setumeis);
    EXPECT_EQ(titles, (std::vector<std::string>{"現在の設定【EASY】", "現在の設定【NORMAL】",
                                                "現在の設定【HARD】", "現在の設定【SURVIVAL】"}));
    EXPECT_EQ(setumeis[0],
              "やさしい難易度です。\n生命などのパラメーターの上限が増えており、死亡しにくくなってい"
              "ます。\n死亡した場合は、コンティニューを選ぶことができます。");
    EXPECT_EQ(
        setumeis[3],
        "かなり難しい難易度です。\n常に最適な行動を取らなければ生き残れないでしょう。\nスキルの引継"
        "ぎが行われません。\n死亡した場合はゲームオーバーとなり、コンティニューはできません。");

    // Spans of different lengths are filled independently.
    std::vector<std::string> twoTitles(2), noSetumei;
    // Each span has to be checked against its own length. Here there are two titles and no
    // descriptions, and further down no titles and one description; a loop bounded by only one of
    // the two sizes would write past the end of the other.
    W::GetGameLevelText(twoTitles, noSetumei);
    EXPECT_EQ(twoTitles, (std::vector<std::string>{"現在の設定【EASY】", "現在の設定【NORMAL】"}));
    std::vector<std::string> oneSetumei(1);
    W::GetGameLevelText(noSetumei, oneSetumei);
    EXPECT_EQ(oneSetumei[0], setumeis[0]);
}

TEST(WordStringsFiller, EndResultUsesTheRunClockWithOrdinarySpaces) {
    // Only slot 0 is composed, from day, time and turn; the other two are fixed labels. Its parts
    // are separated by ordinary spaces, unlike GetDayTimeText, which uses ideographic ones, so the
    // two cannot share one format.
    std::vector<std::string> texts(3);
    W::GetEndResultTexts(4, TK::NOON, 9, texts);
    EXPECT_EQ(texts, (std::vector<std::string>{"4日目 昼 9ターン", "救出日時", "死亡日時"}));

    std::vector<std::string> one(1);
    W::GetEndResultTexts(4, TK::NOON, 9, one);
    EXPECT_EQ(one[0], "4日目 昼 9ターン");
}

// ---- texts composed from what the caller reads of the run

std::vector<std::string> PlateOf(AK kind, bool isShikanoNamed = false) {
    // Slot 0 takes the title and slot 1 the note. Both start with a marker because a kind without
    // a plate must leave them alone, and that could not be told from an empty text otherwise.
    std::vector<std::string> s(2, "untouched");
    W::GetActionListText(kind, isShikanoNamed, s);
    return s;
}

TEST(WordStringsRunTexts, ShikanoStaysNamelessUntilSheHasToldHerName) {
    const std::string note =
        "[気力ポイント（大）][幸運ポイント（小）][医療ポイント（小）] 獲得可能";
    EXPECT_EQ(PlateOf(AK::KAIWA_SHIKANO, false), (std::vector<std::string>{"???と会話する", note}));
    EXPECT_EQ(PlateOf(AK::KAIWA_SHIKANO, true),
              (std::vector<std::string>{"鹿野結子と会話する", note}));
    EXPECT_EQ(PlateOf(AK::KAIWA_KAKOGAWA, true)[0], "加古川信雄と会話する")
        << "only Shikano's plate hides a name";
}

TEST(WordStringsRunTexts, PlatesOfEveryListedAction) {
    EXPECT_EQ(PlateOf(AK::DENWA_IMOUTO),
              (std::vector<std::string>{
                  "妹に電話する",
                  "[医療ポイント（大）][救急ポイント（小）][気力ポイント（小）] 獲得可能"}));
    EXPECT_EQ(PlateOf(AK::DENWA_BANDOU),
              (std::vector<std::string>{
                  "坂東毅に電話する",
                  "[救急ポイント（大）][医療ポイント（小）][技術ポイント（小）] 獲得可能"}));
    EXPECT_EQ(PlateOf(AK::DENWA_AMANO),
              (std::vector<std::string>{
                  "天野新一に電話する",
                  "[幸運ポイント（大）][技術ポイント（小）][気力ポイント（小）] 獲得可能"}));
    EXPECT_EQ(PlateOf(AK::KAIWA_KAKOGAWA),
              (std::vector<std::string>{
                  "加古川信雄と会話する",
                  "[技術ポイント（大）][救急ポイント（小）][幸運ポイント（小）] 獲得可能"}));
    // The work plates share one note. The door is called 扉 here but ドア in GetSagyouResultText, so
    // the plate's title is a wording of its own and not the work name with an ending.
    const std::string workNote = "作業を進めます。怪我をする可能性があります。";
    EXPECT_EQ(PlateOf(AK::ACTION_DOOR),
              (std::vector<std::string>{"扉をこじ開ける作業をする", workNote}));
    EXPECT_EQ(PlateOf(AK::ACTION_GAREKI),
              (std::vector<std::string>{"天井板を撤去する作業をする", workNote}));
    // NONE, the sentinel NUM and a negative value have no plate: the call returns with both slots
    // as they were.
    for (const AK k : {AK::NONE, AK::NUM, static_cast<AK>(-1)}) {
        EXPECT_EQ(PlateOf(k), (std::vector<std::string>{"untouched", "untouched"}))
            << static_cast<int>(k);
    }
}

TEST(WordStringsRunTexts, FinishedWorkHidesItsChanceCallsAndTalksNever) {
    // For work the flag says that it is finished, and the number then gives way to dashes. A
    // chance of 0 on unfinished work is still printed as 0%, so dashes cannot be mistaken for a
    // chance of zero.
    for (const AK w : {AK::ACTION_TOTTE, AK::ACTION_DOOR, AK::ACTION_GAREKI}) {
        EXPECT_EQ(W::GetActionKakurituText(w, 35, false), "成功確率：35%") << static_cast<int>(w);
        EXPECT_EQ(W::GetActionKakurituText(w, 35, true), "成功確率：---%") << static_cast<int>(w);
        EXPECT_EQ(W::GetActionKakurituText(w, 0, false), "成功確率：0%") << static_cast<int>(w);
    }
    // Calls and talks have a chance of being answered instead, hence the other prefix. They ignore
    // the finished flag: even with true, 0 is shown as 0%.
    for (const AK k : {AK::DENWA_IMOUTO, AK::DENWA_BANDOU, AK::DENWA_AMANO, AK::KAIWA_SHIKANO,
                       AK::KAIWA_KAKOGAWA}) {
        EXPECT_EQ(W::GetActionKakurituText(k, 100, false), "応答確率：100%");
        EXPECT_EQ(W::GetActionKakurituText(k, 0, true), "応答確率：0%") << "not a work";
    }
    // Kinds that are not an action give an empty string whatever the chance and the flag are.
    EXPECT_EQ(W::GetActionKakurituText(AK::NONE, 50, false), "");
    EXPECT_EQ(W::GetActionKakurituText(AK::NUM, 50, true), "");
}

TEST(WordStringsRunTexts, RoomTextsUseTheNameTheyAreGiven) {
    // The name is inserted exactly as given, with its ideographic space, and without an honorific
    // because the speaker is naming himself. Only slot 0 depends on it.
    std::vector<std::string> intro(2);
    W::GetMyRoomNovel01Text("吉澤\u3000健", intro);
    EXPECT_EQ(intro,
              (std::vector<std::string>{"俺の名前は吉澤\u3000健だ。", "俺のことについてだが……"}));

    // Here the name is used in the first two slots, each time followed by さん; the last two are
    // fixed.
    std::vector<std::string> quiz(4);
    W::GetMyRoomNovel02Text("吉澤\u3000健", quiz);
    EXPECT_EQ(quiz, (std::vector<std::string>{
                        "画面上部に、吉澤\u3000健さんの初期ステータスが表示されています。",
                        "吉澤\u3000健さんは一人暮らしをしている社会人です。",
                        "これからいくつかの質問が表示されます。",
                        "回答によってステータスが変動していくので、好きな方を選んでください。"}));

    std::vector<std::string> first(1);
    W::GetMyRoomNovel02Text("長谷川部", first);
    EXPECT_EQ(first[0], "画面上部に、長谷川部さんの初期ステータスが表示されています。");
    // An empty name is no special case: the words around it simply close up. The vector from the
    // first call is reused, so slot 0 must be overwritten and not added to.
    W::GetMyRoomNovel01Text("", intro);
    EXPECT_EQ(intro[0], "俺の名前はだ。");
}

// ---- runner

TEST(WordStringsDebugCall, PrintsTheParameterTextAsAJsonString) {
    // Registration has to come before Find, which looks the call up by its name. The pointer is
    // then asserted because every step below dereferences it.
    RegisterWordStringsDebugCalls();
    const DebugCalls::Call* call = DebugCalls::Find("WordStrings.GetAddPlayerParamText");
    ASSERT_NE(call, nullptr);

    // The parameter may be given by name or by number; in the next case 1 stands for LIFE, so the
    // answer speaks of 生命.
    DebugArgs byName({"BATTERY", "-10"});
    EXPECT_EQ((*call)(byName), nlohmann::json("スマートフォンのバッテリー残量が10%減った。"));
    DebugArgs byNumber({"1", "3"});
    EXPECT_EQ((*call)(byNumber), nlohmann::json("生命が3回復した。"));
    // A text with nothing to say still comes back as a JSON string, an empty one, and not as null.
    DebugArgs nothingToSay({"COGNITION", "0"});
    EXPECT_EQ((*call)(nothingToSay), nlohmann::json(""));

    // Too few arguments, too many, a parameter that does not exist and an amount that is no number
    // must each end in DebugCallError, so a mistyped call is reported and not answered with some
    // default text.
    DebugArgs missing({"LIFE"});
    EXPECT_THROW((*call)(missing), DebugCallError);
    DebugArgs extra({"LIFE", "1", "2"});
    EXPECT_THROW((*call)(extra), DebugCallError);
    // NUM is a name the enum knows, as the last test shows, but it stands for no parameter. Being
    // able to read the name is therefore not enough for the call to accept it.
    DebugArgs notAParam({"NUM", "1"});
    EXPECT_THROW((*call)(notAParam), DebugCallError);
    DebugArgs notANumber({"LIFE", "x"});
    EXPECT_THROW((*call)(notANumber), DebugCallError);
}

}  // namespace

// A sentinel member has its name like every other, so a record holding it dumps a name and a
// debug call can be given it.
TEST(EnumNamesTest, SentinelMembersHaveNames) {
    EXPECT_EQ(EnumToName(CharaDefine::CHARA_KIND::NUM), "NUM");
    EXPECT_EQ(EnumToName(ParamDef::PLAYER_PARAM::NUM), "NUM");
    EXPECT_EQ(EnumToName(GameData::EVENT_FLAG::NUM), "NUM");
    // The way back from text to value: DebugArgs must turn the name into the sentinel itself, so
    // that a dumped name can be fed in again.
    DebugArgs args({"NUM"});
    EXPECT_EQ(args.Enum<CharaDefine::CHARA_KIND>(), CharaDefine::CHARA_KIND::NUM);
}
