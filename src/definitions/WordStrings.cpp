/*
 * Turns enum values, numbers and names into the Japanese text the player reads. Texts for an enum
 * value mostly go through Pick, which uses the value as an index, so a table's order is tied to
 * its enum; window texts go through Fill, where the slot order is the agreement with the caller.
 * Longer sentences are composed from the shorter getters, so rewording a parameter or condition
 * name also changes the outcome lines built on it. The getters keep no state and can be called in
 * any order. One of them is also exposed as a debug call at the end.
 */
#include "definitions/WordStrings.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string_view>

#include "definitions/ScreenDef.h"
#include "platform/debug/DebugCalls.h"

namespace {

using sv = std::string_view;

// The entry for an enumeration value, or "" for a value the table does not have (a value read
// from a damaged save, or a caller's NUM sentinel).
template <class E, size_t N>
std::string Pick(const std::array<sv, N>& table, E value) {
    // The comparison is made on signed 64-bit values, so a negative value stays negative and is
    // caught before the cast to size_t. PLAYER_PARAM::NUM (8) fails the upper test against the
    // eight parameter names.
    const auto i = static_cast<int64_t>(value);
    if (i < 0 || i >= static_cast<int64_t>(N)) return {};
    return std::string(table[static_cast<size_t>(i)]);
}

// Writes the texts of a window into the caller's slots, as many as fit.
void Fill(std::span<std::string> out, std::initializer_list<sv> texts) {
    // The shorter side decides: surplus texts are dropped, and surplus slots keep whatever they
    // held before, so a caller reusing a longer buffer must clear the rest itself.
    const size_t n = std::min(out.size(), texts.size());
    auto it = texts.begin();
    // The copy into an owning string lets callers pass views of local strings that are gone once
    // they return, as GetMyRoomNovel01Text does.
    for (size_t i = 0; i < n; ++i, ++it) out[i] = std::string(*it);
}

// Takes 64 bits so that GetItemRotMongonText can pass a sum beyond the 32-bit range without
// narrowing it.
std::string Num(int64_t n) {
    return std::to_string(n);
}

// |n| in 64 bits, so the most negative 32-bit amount still shows its true size.
std::string AbsNum(int32_t n) {
    // Widening has to come before the negation: -2147483648 has no positive counterpart in 32
    // bits, but prints here as 2147483648.
    const int64_t v = n;
    return std::to_string(v < 0 ? -v : v);
}

// Expects a tag that has a colour code. The closing tag is appended whatever the tag is, while a
// tag without a code produces no opening one.
std::string Colored(WordStrings::FONT_COLOR_TAG tag, sv text) {
    return WordStrings::GetFontColorText(tag) + std::string(text) +
           WordStrings::GetFontColorCloseText();
}

// Shared by the three work entries of GetActionListText; it warns that the work can cause an
// injury.
constexpr sv kSagyouNote = "作業を進めます。怪我をする可能性があります。";

}  // namespace

// ---- names and states

std::string WordStrings::GetRoomConditionStr(ROOM_CONDITION condition) {
    // NONE has a visible name here, the word for normal, unlike GetRoomConditionDamageText, where
    // NONE gives an empty line.
    static constexpr std::array<sv, 5> kTable{"正常", "寒冷", "粉塵", "火事", "浸水"};
    return Pick(kTable, condition);
}

std::string WordStrings::GetPlayerConditionStr(PLAYER_CONDITION condition) {
    // These nouns are also the first half of the sentences in GetAddPlayerConditionText, so they
    // must read well before "became" and "recovered".
    static constexpr std::array<sv, 4> kTable{"正常", "風邪", "怪我", "鬱"};
    return Pick(kTable, condition);
}

std::string WordStrings::GetTimeText(TIME_KIND kind) {
    static constexpr std::array<sv, 3> kTable{"朝", "昼", "夜"};
    return Pick(kTable, kind);
}

std::string WordStrings::GetParamerterText(PLAYER_PARAM paramKind) {
    // The names stand in PLAYER_PARAM order and are reused inside the sentences about gains,
    // losses and parameters at zero.
    static constexpr std::array<sv, 8> kTable{"認知度", "生命", "満腹", "水分",
                                              "体力",   "精神", "清潔", "バッテリー"};
    return Pick(kTable, paramKind);
}

std::string WordStrings::GetSkillTypeName(SKILL_TYPE type) {
    static constexpr std::array<sv, 5> kTable{"医療", "救急", "幸運", "気力", "技術"};
    return Pick(kTable, type);
}

std::string WordStrings::GetCharaName(CHARA_KIND kind) {
    // NONE has no name; the real people start at 1.
    static constexpr std::array<sv, 6> kTable{"",
                                              CharaDef::SHIKANO_YUKO_NAME,
                                              CharaDef::SISTER_NAME,
                                              CharaDef::BANDO_TUYOSHI_NAME,
                                              CharaDef::AMANO_SHINNICHI_NAME,
                                              CharaDef::KAKOGAWA_NOBUO_NAME};
    // An empty result is possible, and the sentence builders that put a name in front do not test
    // for it; pass them one of the five people.
    return Pick(kTable, kind);
}

std::string WordStrings::GetLevelText(GAME_LEVEL level) {
    static constexpr std::array<sv, 4> kTable{"EASY", "NORMAL", "HARD", "SURVIVAL"};
    return Pick(kTable, level);
}

std::string WordStrings::GetAnpiIconText(ScreenDef::ANPI_KIND kind) {
    static constexpr std::array<sv, 3> kTable{"安否不明", "生存確認", "死亡確認"};
    return Pick(kTable, kind);
}

std::string WordStrings::GetFontColorText(FONT_COLOR_TAG tag) {
    static constexpr std::array<sv, 5> kCodes{"", "#ff0000", "#0000ff", "#7dfffd", "#ff7d7d"};
    const std::string code = Pick(kCodes, tag);
    // Index 0 has an empty code and an out-of-range tag picks an empty string too; both return no
    // markup instead of an opening tag with no colour in it.
    if (code.empty()) return {};
    return "<color=" + code + ">";
}

std::string WordStrings::GetFontColorCloseText() {
    return "</color>";
}

// ---- phone hint and explanation balloons

std::string WordStrings::GetHintText(HINT_TEXT_KIND kind) {
    // Index 0 is a test message, not an empty string, so a caller that wants no hint for NONE has
    // to check for it before asking.
    static constexpr std::array<sv, 23> kTable{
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
    };
    return Pick(kTable, kind);
}

std::string WordStrings::GetIconBlackWindowText(ScreenDef::ICON_TYPE type) {
    // Follows ICON_TYPE, which is shifted against PLAYER_PARAM: LIFE is 0 here and 1 there, and
    // COGNITION has no icon. Do not index this table with a parameter.
    static constexpr std::array<sv, 9> kTable{
        "「生命」主に清潔以外のパラメーターが0の場合に減少していきます。生命は回復させる手段があり"
        "ません。0になると死に至ります。",
        "「満腹」ターンが進行すると減少していきます。アイテムから食料を使用することで回復できます"
        "。",
        "「水分」ターンが進行すると減少していきます。アイテムから飲料を使用することで回復できます"
        "。",
        "「体力」主にターンの進行や作業をすることで減少していきます。体力が低いと怪我や風邪になる場"
        "合があります。主に休憩をすることで回復できます。",
        "「精神」主にターンの進行や清潔が0の場合に減少していきます。精神が低いと鬱状態になる場合が"
        "あります。主に人物との会話で回復することができます。",
        "「清潔」ターンが進行すると減少していきます。0になると精神が減少していきます。主にアイテム"
        "の使用で回復することができます。",
        "「日時」現在の日数とターン数が表示されます。",
        "「室内環境」エレベーター内の環境が表示されます。粉塵状態や寒冷状態等では、パラメーターの減"
        "少が大きくなるので、注意が必要です。",
        "「状態異常」身体の状態が表示されます。怪我や鬱等の状態では、パラメーターの減少が大きくなる"
        "ので、注意が必要です。",
    };
    return Pick(kTable, type);
}

// ---- elevator prompts and refusals

void WordStrings::GetSakebuPopUpText(std::span<std::string> texts) {
    // Slot 0 is the window title, slot 1 the question with the warning that a turn passes.
    // GetRestWindowText uses the same layout.
    Fill(texts, {"助けを求めて叫ぶ",
                 "エレベーターの外に向けて、助けを求めて叫びますか？\n※ターンが進みます。"});
}

void WordStrings::GetRestWindowText(std::span<std::string> texts) {
    Fill(texts, {"休憩", "休憩して体力を回復させますか？\n※ターンが進みます。"});
}

std::string WordStrings::GetElevatorDoorCloseText() {
    return "ドアを閉じますか？";
}

std::string WordStrings::GetSumahoNoOpenText() {
    return "今はスマホを見ている場合じゃない。状況を確認しないと……。";
}

std::string WordStrings::GetElevatorPanelTouchNoActionText() {
    return "行先階やインターフォンのボタンを押しても、何の反応もない……。";
}

std::string WordStrings::GetElevatorDoorTouchNoActionText() {
    return "閉じたドアをこじ開けようとしても、びくともしない……。";
}

std::string WordStrings::GetSakebuNoOpenText() {
    return "とにかく、今は状況を確認しよう……。";
}

std::string WordStrings::GetNoCallSelectItemOrRestText() {
    return "……今は119番に電話をしないと……。";
}

std::string WordStrings::Get119ErrorMessage() {
    return "119番に電話をしないと……";
}

std::string WordStrings::GetNoOpenKakogawaSyokaiText() {
    return "……聞こえてくる声が何なのかを確かめないと……。";
}

std::string WordStrings::GetTaihuuNoKaiwaShikanoText() {
    return "鹿野さんの様子を確認しないと……！";
}

// Same message as GetTaihuuNoKaiwaShikanoText apart from the leading ellipsis and the closing
// punctuation; a change of wording belongs in both.
std::string WordStrings::GetTaihuuNoKaiwaShikanoText2() {
    return "……鹿野さんの様子を確認しないと……";
}

std::string WordStrings::GetTaihuuItemErrorText() {
    return "浸水しているから、今は無理だ……。";
}

std::string WordStrings::GetKajiShikanoKaiwaErrorText() {
    return "鹿野さんに返事をしないと……。";
}

std::string WordStrings::GetKajiItemErrorText() {
    return "……今は火事を何とかしないと……。";
}

std::string WordStrings::GetMotherDeathShikanoErrorText() {
    return "……鹿野さんに……返事をしないと……。";
}

std::string WordStrings::GetKakogawaZatudanErrorText() {
    return "加古川さんに返事をしないと……。";
}

std::string WordStrings::GetKakogawaRidatuActionSelectText() {
    return "選択することができません。";
}

std::string WordStrings::GetKakogawaRidatuElevatorPanelText() {
    return "……加古川さんはもう管理室にいないはずだ……。";
}

std::string WordStrings::GetYumeNoNakaErrorMessage() {
    // The text is an ellipsis, not an empty string, so there is still something to display.
    return "……。";
}

std::string WordStrings::GetTenjouPanelErrorMessage() {
    return "瓦礫のことよりも、今は女性のことが気になるな……。";
}

std::string WordStrings::GetActionListNoUseText() {
    return "今はショートカットが使用できません。";
}

std::string WordStrings::GetSelectSagyouFinishText() {
    return "この作業は既に完了しています。";
}

// ---- action list

void WordStrings::GetActionListText(ACTION_LIST_KIND kind, bool isShikanoNamed,
                                    std::span<std::string> strs) {
    using K = ACTION_LIST_KIND;
    // Slot 0 receives the title and slot 1 the description: the skill points to be gained for
    // calls and talks, the injury warning for work.
    switch (kind) {
        case K::DENWA_IMOUTO:
            Fill(strs, {"妹に電話する",
                        "[医療ポイント（大）][救急ポイント（小）][気力ポイント（小）] 獲得可能"});
            break;
        case K::DENWA_BANDOU:
            Fill(strs, {"坂東毅に電話する",
                        "[救急ポイント（大）][医療ポイント（小）][技術ポイント（小）] 獲得可能"});
            break;
        case K::DENWA_AMANO:
            Fill(strs, {"天野新一に電話する",
                        "[幸運ポイント（大）][技術ポイント（小）][気力ポイント（小）] 獲得可能"});
            break;
        case K::KAIWA_SHIKANO: {
            // The player does not know her name before she tells it.
            const std::string title =
                std::string(isShikanoNamed ? "鹿野結子" : "???") + "と会話する";
            // The list holds a view of the local title; Fill copies it before this block ends.
            Fill(strs,
                 {title, "[気力ポイント（大）][幸運ポイント（小）][医療ポイント（小）] 獲得可能"});
            break;
        }
        case K::KAIWA_KAKOGAWA:
            Fill(strs, {"加古川信雄と会話する",
                        "[技術ポイント（大）][救急ポイント（小）][幸運ポイント（小）] 獲得可能"});
            break;
        case K::ACTION_TOTTE:
            Fill(strs, {"手すりを取り外す作業をする", kSagyouNote});
            break;
        case K::ACTION_DOOR:
            Fill(strs, {"扉をこじ開ける作業をする", kSagyouNote});
            break;
        case K::ACTION_GAREKI:
            Fill(strs, {"天井板を撤去する作業をする", kSagyouNote});
            break;
        // NONE and NUM write nothing, so the slots keep their earlier contents.
        default:
            break;
    }
}

std::string WordStrings::GetActionKakurituText(ACTION_LIST_KIND kind, int32_t per,
                                               bool isWorkDone) {
    using K = ACTION_LIST_KIND;
    // Calls and talks show the chance of an answer, work shows the chance of success. The
    // percentage is printed as given, without clamping.
    switch (kind) {
        case K::DENWA_IMOUTO:
        case K::DENWA_BANDOU:
        case K::DENWA_AMANO:
        case K::KAIWA_SHIKANO:
        case K::KAIWA_KAKOGAWA:
            return "応答確率：" + Num(per) + "%";
        case K::ACTION_TOTTE:
        case K::ACTION_DOOR:
        case K::ACTION_GAREKI:
            // Finished work has no chance left to show, so dashes replace the number and per is
            // ignored. The flag has no effect on calls and talks.
            if (isWorkDone) return "成功確率：---%";
            return "成功確率：" + Num(per) + "%";
        default:
            return {};
    }
}

// The leading full-width space is part of the returned text, here and in GetSintyokudoText.
std::string WordStrings::GetShinraidoText(int32_t per) {
    return "　信頼度：" + Num(per) + "%";
}

std::string WordStrings::GetSintyokudoText(int32_t per) {
    return "　進捗率：" + Num(per) + "%";
}

void WordStrings::GetActionListMenuText(std::span<std::string> texts) {
    Fill(texts, {"アクションリスト", "ダイヤル", "電話",
                 "ショートカット（イベント中は使用できません）", "閉じる"});
}

std::string WordStrings::GetActionListKirikaeText(ScreenDef::ACTION_DISP_TYPE type) {
    // The button names the tab it switches to.
    static constexpr std::array<sv, 2> kTable{"ダイヤル", "アクション"};
    // ACTION_LIST (0) returns the dial label and ACTION_DENWA (1) the action label.
    return Pick(kTable, type);
}

// ---- outcome report

std::string WordStrings::GetSakebuActionText() {
    return "助けを求めて、力いっぱい叫んだ。";
}

std::string WordStrings::GetRestActionText() {
    return "何もせずに休憩した。";
}

std::string WordStrings::GetItemUseActionText(const std::string& itemName, bool isSetuyaku) {
    // The flag picks the adverb: true reads as used sparingly, false as used lavishly.
    return itemName + "を" + (isSetuyaku ? "節約して" : "贅沢に") + "使用した。";
}

std::string WordStrings::GetDenwaNoSucceseText() {
    return "電話は繋がらなかった。";
}

std::string WordStrings::GetDenwa171SucceseText() {
    return "災害用伝言ダイヤルに電話をし、2人の伝言を聞いた。";
}

std::string WordStrings::GetKaiwaNoSucceseText(CHARA_KIND kind) {
    return GetCharaName(kind) + "に話しかけたが、応答は無かった。";
}

std::string WordStrings::GetKaiwaSucceseText(CHARA_KIND kind) {
    // The sister, Bandou and Amano are only ever reached by phone.
    const bool byPhone = kind == CHARA_KIND::SISTER || kind == CHARA_KIND::BANDO_TUYOSHI ||
                         kind == CHARA_KIND::AMANO_SHINNICHI;
    return GetCharaName(kind) + (byPhone ? "と電話で会話した。" : "と会話した。");
}

std::string WordStrings::GetTimeDamegeText() {
    return "ターンが進んだ。";
}

std::string WordStrings::GetSagyouResultText(ACTION_LIST_KIND kind, bool isSuccese) {
    // The work kinds are 6, 7 and 8, so six blank entries stand before them to let the kind index
    // the table directly.
    static constexpr std::array<sv, 9> kWork{"",
                                             "",
                                             "",
                                             "",
                                             "",
                                             "",
                                             "手すりを取り外す作業",
                                             "ドアをこじ開ける作業",
                                             "天井板を撤去する作業"};
    // The ending is added even when the picked noun is empty, so this is meant for the three work
    // kinds; DENWA_AMANO (3), for example, would give a sentence without a subject.
    return Pick(kWork, kind) + (isSuccese ? "を進めた。" : "に失敗した。");
}

std::string WordStrings::GetSagyouFinishText(ACTION_LIST_KIND kind) {
    // Holds whole sentences, so a kind that is not work gives a plain empty string, unlike
    // GetSagyouResultText.
    static constexpr std::array<sv, 9> kTable{"",
                                              "",
                                              "",
                                              "",
                                              "",
                                              "",
                                              "手すりを取り外すことができた。",
                                              "少しだけドアをこじ開けることができた。",
                                              "天井板を撤去することができた。"};
    return Pick(kTable, kind);
}

std::string WordStrings::GetQwakeResultTitleText() {
    return "余震が発生した。";
}

std::string WordStrings::GetQwakeRoomConditionChangeText() {
    return Colored(FONT_COLOR_TAG::RED, "室内環境が粉塵状態になった。");
}

std::string WordStrings::GetRoomConditionDamageText(ROOM_CONDITION condition) {
    // A normal room gives an empty string, so there is no line to report. The other texts name a
    // cause as well as a state: dust is put down to an aftershock and flooding to the typhoon.
    static constexpr std::array<sv, 5> kTable{
        "",
        "気温が低いため、寒さを感じる。",
        "余震が発生したため、粉塵が飛散している。",
        "火事が発生しているため、煙が充満している。",
        "台風による大雨が入り込んでいるため、浸水している。",
    };
    return Pick(kTable, condition);
}

std::string WordStrings::GetBatteryZeroResultText() {
    return "暗闇で何もできなかった。";
}

std::string WordStrings::GetPlayerConditionResultText(PLAYER_CONDITION condition) {
    // NONE is empty because a healthy player has nothing to report; GetPlayerConditionStr has a
    // word for it instead.
    static constexpr std::array<sv, 4> kTable{"", "風邪をひいている。", "怪我をしている。",
                                              "鬱状態になっている。"};
    return Pick(kTable, condition);
}

std::string WordStrings::GetUtsuResultText() {
    return Colored(FONT_COLOR_TAG::RED, "鬱状態のため、正常な会話ができなかった。");
}

std::string WordStrings::GetTaihuuSisterCallText() {
    // Blue marks good news, here a smaller loss from flooding, and likewise in
    // GetKajiBandouCallText; the dust and depression lines use red.
    return Colored(FONT_COLOR_TAG::BLUE,
                   "レジ袋を靴にかぶせたことで、浸水による減少値が軽減されるようになった。");
}

std::string WordStrings::GetKajiBandouCallText() {
    return Colored(
        FONT_COLOR_TAG::BLUE,
        "ハンカチをマスク代わりにしたことで、火事の煙による減少値が軽減されるようになった。");
}

std::string WordStrings::GetDenwaSpilitRecoverText() {
    // Worded as a strong relief, while GetKaiwaSpilitRecoverText speaks of a slight one; the two
    // are not interchangeable.
    return "外の人間と会話ができたことで、とても心が落ち着いた。";
}

std::string WordStrings::GetKaiwaSpilitRecoverText() {
    return "人と会話ができたことで、少し心が落ち着いた。";
}

std::string WordStrings::GetResultTextKakogawaKeitai() {
    // The name constant becomes a std::string first so that the plus sign joins text.
    return std::string(CharaDef::KAKOGAWA_NOBUO_NAME) + "にスマートフォンを貸した。";
}

std::string WordStrings::GetResultTextShikanoKeitai() {
    return std::string(CharaDef::SHIKANO_YUKO_NAME) + "にスマートフォンを貸した。";
}

std::string WordStrings::GetResultTextSelectHanyou() {
    return "質問に回答した。";
}

std::string WordStrings::GetResultTextAmanoLuckyPoint() {
    return std::string(CharaDef::AMANO_SHINNICHI_NAME) + "が運を分けてくれたようだ。";
}

std::string WordStrings::GetResultTextShikanoNomimono() {
    return std::string(CharaDef::SHIKANO_YUKO_NAME) + "に飲み物を渡した。";
}

std::string WordStrings::GetResultShinraidoMaxText(CHARA_KIND kind) {
    // The 100 is fixed text and nothing is checked here, so the caller decides when full trust has
    // been reached.
    return GetCharaName(kind) + "の信頼度が100%になった。";
}

std::string WordStrings::GetLotItemUseText(const std::string& useItemName) {
    return useItemName + "は腐っていた。";
}

std::string WordStrings::GetGeridomeResultText() {
    // The five turns are written into the sentence, so they must be kept in step with the duration
    // the rules use.
    return "下痢止め薬を使用したことで、これから5ターンは腐ったものを飲食しても平気になった。";
}

std::string WordStrings::GetGeridomeSuccessText() {
    return "下痢止め薬の効果で腐っていても平気だった。";
}

std::string WordStrings::GetGeridomeRemainResultText(int32_t remain) {
    // Zero and below both read as worn off; 3 reads as three turns remaining.
    if (remain <= 0) return "下痢止め薬の効果が切れた。";
    return "下痢止め薬の効果は残り" + Num(remain) + "ターンだ。";
}

std::string WordStrings::GetCleanZeroToSpilitText() {
    return GetParamerterText(PLAYER_PARAM::CLEAN) + "が0なので、" +
           GetParamerterText(PLAYER_PARAM::SPIRIT) + "が減っていく。";
}

std::string WordStrings::GetParamSetumeiLifeDown(PLAYER_PARAM oldParam) {
    // Gives just the cause and ends in a comma, so a text naming the effect has to follow it.
    return GetParamerterText(oldParam) + "が0なので、";
}

std::string WordStrings::GetAddPlayerParamText(PLAYER_PARAM param, int32_t num) {
    // Tested first because this parameter is announced without its amount. Zero gives an empty
    // string just like a loss, so callers must accept an empty line.
    if (param == PLAYER_PARAM::COGNITION) {
        // Being forgotten is never announced.
        return num > 0 ? "自分のことが世間に少し認知されたようだ。" : "";
    }
    if (param == PLAYER_PARAM::BATTERY) {
        // The amount is shown without its sign and the verb carries the direction: -4 reads as the
        // charge having dropped by 4%.
        return "スマートフォンのバッテリー残量が" + AbsNum(num) + "%" +
               (num < 0 ? "減った。" : "増えた。");
    }
    // For SPIRIT, -3 reads as worsened by 3 and 3 as recovered by 3. Zero falls on the recovery
    // side.
    return GetParamerterText(param) + "が" + AbsNum(num) + (num < 0 ? "悪化" : "回復") + "した。";
}

std::string WordStrings::GetAddPlayerConditionText(PLAYER_CONDITION param, int32_t num) {
    // The sign is seen from the player's well-being, not from the condition: -1 with COLD means a
    // cold was caught, 1 means it was cured. Other amounts, including 0 and 2, give an empty
    // string.
    if (num == -1) return GetPlayerConditionStr(param) + "になった。";
    if (num == 1) return GetPlayerConditionStr(param) + "が" + "回復" + "した。";
    return {};
}

std::string WordStrings::GetAddSkillPointText(SKILL_TYPE type, int32_t num) {
    // Num keeps a minus sign and the verb says acquired, so this sentence suits gains.
    // GetAddSagyouSintyokuText has the same limit.
    return GetSkillTypeName(type) + "のスキルポイントを" + Num(num) + "取得した。";
}

std::string WordStrings::GetAddShinraidoText(CHARA_KIND chara, int32_t num) {
    // Here a loss is possible: -5 drops its sign and reads as trust having fallen by 5.
    return GetCharaName(chara) + "の信頼度が" + AbsNum(num) +
           (num < 0 ? "下がった。" : "上がった。");
}

std::string WordStrings::GetAddSagyouSintyokuText(int32_t num) {
    return "作業の進捗率が" + Num(num) + "上がった。";
}

// ---- items

std::string WordStrings::GetConsuItemTitle() {
    return "消費アイテム";
}

std::string WordStrings::GetFixedItemTitle() {
    return "特殊アイテム";
}

void WordStrings::GetItemUsePopUpText(std::span<std::string> texts) {
    // Slot order is question, use sparingly, use lavishly, cancel.
    Fill(texts,
         {"どのように使用しますか？\n※ターンが進みます。", "節約して使用", "贅沢に使用", "やめる"});
}

void WordStrings::GetZeitakuAttentionText(std::span<std::string> texts) {
    // This second prompt has its explanation in slot 1, so its confirm and cancel labels sit in
    // slots 2 and 3.
    Fill(texts, {"贅沢に使用してよろしいですか？",
                 "贅沢に使用すると、アイテムの１つあたりの効果値が下がります。\nターンを節約したい"
                 "場合や、急いで多く回復したい場合のみの\n使用をお勧めします。",
                 "贅沢に使用", "やめる"});
}

void WordStrings::GetItemKoukaMongon(std::span<std::string> strs) {
    // These are fragments, not sentences: recovery, worsening, the tail of a chance to cure, and a
    // particle. The caller places the names and numbers around them.
    Fill(strs, {"回復", "悪化", "の確率で治癒", "が"});
}

std::string WordStrings::GetItemRotMongonText(int32_t rotDay) {
    // Zero is the marker for food that does not spoil. Other values are shown one day later: 3
    // reads as likely to spoil from day 4, and 2147483647 becomes 2147483648.
    if (rotDay == 0) return Colored(FONT_COLOR_TAG::LIGHT_BLUE, "[腐らない]");
    // In 64 bits: a table's largest day must not wrap to a negative day.
    const std::string text =
        "[" + Num(static_cast<int64_t>(rotDay) + 1) + "日目から腐りやすくなる]";
    return Colored(FONT_COLOR_TAG::LIGHT_RED, text);
}

std::string WordStrings::GetLotItemText() {
    return Colored(FONT_COLOR_TAG::LIGHT_RED, "[腐っている]");
}

std::string WordStrings::GetBuyItemListTitle(bool isAll) {
    return isAll ? "買い出しを引き受けた全てのアイテム" : "買い出し希望のアイテム";
}

void WordStrings::GetBuyItemlistBtnText(std::span<std::string> strs) {
    Fill(strs, {"引き受ける", "断る"});
}

std::string WordStrings::GetBuyMyItemTitleText() {
    return "購入できるアイテム";
}

void WordStrings::GetBuyMyItemlistBtnText(std::span<std::string> strs) {
    Fill(strs, {"選択する", "閉じる"});
}

std::string WordStrings::GetMyBuyItemListTitleText() {
    return "選択済みアイテム";
}

std::string WordStrings::GetBuyItemListRemainText() {
    return "回分";
}

std::string WordStrings::GetNoBuyText() {
    // The line breaks sit at fixed places in the text, so a longer wording needs them placed anew.
    return "このアイテムは消費することが無く、\n所持しているだけで効果があります。\n追加で購入する"
           "必要はありません。";
}

std::string WordStrings::GetPushSlideItemText(const std::string& itemName) {
    return itemName + "が特殊アイテムに追加されました。";
}

// ---- skills

std::string WordStrings::GetCommonPopUpSkillBuyText(const std::string& skillName) {
    return skillName + "を獲得しますか？";
}

std::string WordStrings::GetCommonPopUpSkillDisableText() {
    return "ポイントが不足しているため、獲得できません。";
}

std::string WordStrings::GetCommonPopUpSkillBuyedText() {
    return "既に獲得しています。";
}

std::string WordStrings::GetSuperSkillTitleText() {
    return "スキルの引継ぎが可能になりました。";
}

std::string WordStrings::GetSuperSkillSetumeiText() {
    return "「初めから」を選んでゲームを開始する際に、\nこれまでに取得したスキルを引継ぎして\n開始"
           "が選択できるようになりました。";
}

// ---- notebook and notices

std::string WordStrings::GetTetyouWordEmptyText() {
    return "まだ入手していません。";
}

std::string WordStrings::GetTetyouInfoText(ScreenDef::TETYOU_DISP_TYPE type) {
    // Order is WORD, then JINBUTU, as in TETYOU_DISP_TYPE.
    static constexpr std::array<sv, 2> kTable{"入手したワードを閲覧することができます。",
                                              "出会った人物の情報を閲覧することができます。"};
    return Pick(kTable, type);
}

void WordStrings::GetTetyouKirikaeBtnText(std::span<std::string> text) {
    // The reverse of TETYOU_DISP_TYPE: slot 0 says people although WORD is 0. Indexed by the open
    // page, the label thus names the other page, as GetActionListKirikaeText does.
    Fill(text, {"人物", "ワード"});
}

std::string WordStrings::GetTetyouJinbutuShainText() {
    return "昼食の買い出しを頼まれた。";
}

std::string WordStrings::GetPushSliderWordText() {
    return "手帳のワード情報が更新されました。";
}

std::string WordStrings::GetPushSliderJinbtsuText() {
    return "手帳の人物情報が更新されました。";
}

// ---- office day

void WordStrings::GetSelectShainBuyBtnText(std::span<std::string> texts) {
    // The labels stand for three states of a request: can be offered, already taken on, and limit
    // reached.
    Fill(texts, {"買い出しを申し出る", "引き受け済", "上限まで引き受け済"});
}

std::string WordStrings::GetBuyListCancelText() {
    return "買い出しの依頼をキャンセルしますか？";
}

std::string WordStrings::GetKonbiniGoConfirmText() {
    return "コンビニへ行きますか？";
}

std::string WordStrings::GetKonbiniBuyBtnText() {
    return "自分の分を選ぶ";
}

void WordStrings::GetKonbiniStartText(std::span<std::string> strs) {
    Fill(strs, {"ふぅ、コンビニに着いたぞ。",
                "みんなの分は買い物かごに入れたから、自分の昼食を決めよう。"});
}

std::string WordStrings::GetMyBuyItemCanceText() {
    return "購入をキャンセルしますか？";
}

std::string WordStrings::GetKonbiniNextBtnText() {
    return "買い物終了";
}

std::string WordStrings::GetKonbiniEndPopUpText() {
    return "買い物を終了しますか？";
}

void WordStrings::GetQwakeAfterPeopleComment(std::span<std::string> texts) {
    // The first ten lines form two sets of five, the same reproaches in two manners of speech, so
    // slot n matches slot n + 5: slots 1 and 6 both ask whether lunch was tasty. Slots 10 and 11
    // stand alone. A buffer shorter than twelve loses lines from the end.
    Fill(texts, {
                    "よく言うよ。どうせ戻ってこないくせに。",
                    "俺達の昼飯、美味かったか？",
                    "何で生きてんだよ？お前が死ねばよかったのに。",
                    "申し訳なく思うんだったら死ねよ？",
                    "お前のせいで俺達は死んだんだ。全部お前のせいだ。",
                    "よく言うね。どうせ戻ってこないくせに。",
                    "私達のお昼ごはん、美味しかった？",
                    "何で生きてるの？あなたが死ねばよかったのに。",
                    "申し訳なく思うんだったら死んでよ？",
                    "あなたのせいで私達は死んだんだ。全部あなたのせいよ。",
                    "あの、昼飯買って来ましょうか？",
                    "……死ね……。",
                });
}

// ---- player room and opening

void WordStrings::GetMyRoomInputMyNameText(std::span<std::string> strs) {
    // Slot 0 is a complete error message, but slot 1 starts in mid-sentence and needs the entered
    // name put in front of it.
    Fill(strs, {"名前が正しく入力されていません。", "が名前でよろしいですか？"});
}

void WordStrings::GetMyRoomNovel01Text(const std::string& playerName, std::span<std::string> strs) {
    // Owns the joined text while the list given to Fill refers to it.
    const std::string intro = "俺の名前は" + playerName + "だ。";
    Fill(strs, {intro, "俺のことについてだが……"});
}

void WordStrings::GetMyRoomNovel02Text(const std::string& playerName, std::span<std::string> strs) {
    const std::string& name = playerName;
    // The name is inserted as it comes, followed by an honorific; an empty name would leave the
    // honorific alone, so the input has to be checked earlier.
    const std::string status = "画面上部に、" + name + "さんの初期ステータスが表示されています。";
    const std::string life = name + "さんは一人暮らしをしている社会人です。";
    Fill(strs, {status, life, "これからいくつかの質問が表示されます。",
                "回答によってステータスが変動していくので、好きな方を選んでください。"});
}

void WordStrings::GetMyRoomInputFinishText(std::span<std::string> strs) {
    // Slot 1 tells the player that answering no restarts the questions, so the caller's no branch
    // has to do that.
    Fill(strs, {"質問が完了しました。",
                "すべての質問に回答しました。お間違えないでしょうか？\n※「いいえ」を選ぶと、質問を"
                "やり直すことができます。"});
}

std::string WordStrings::GetOpeningTitle00() {
    return "2011年3月";
}

std::string WordStrings::GetOpeningTitle01() {
    // Counted from the caption in GetOpeningTitle00: fifteen years after March 2011 is 2026.
    // Changing one caption affects the other.
    return "15年後";
}

// ---- days, continuing, ending and results

std::string WordStrings::GetDaysTitleText(int32_t num) {
    // The number is printed unchanged, with no step from a zero-based count, unlike the day in
    // GetItemRotMongonText.
    return Num(num) + "日目";
}

std::string WordStrings::GetDayTimeText(int32_t day, TIME_KIND time, int32_t turn) {
    // Day 0 means there is no date to show: day, time and turn all become dashes and the other two
    // arguments are ignored. Day 3, NIGHT, turn 5 prints all three values.
    if (day == 0) return "--日目　--　--ターン";
    return Num(day) + "日目　" + GetTimeText(time) + "　" + Num(turn) + "ターン";
}

void WordStrings::GetEndResultTexts(int32_t day, TIME_KIND time, int32_t turn,
                                    std::span<std::string> texts) {
    // Uses plain spaces where GetDayTimeText uses full-width ones, and has no dashes for day 0.
    const std::string when = Num(day) + "日目 " + GetTimeText(time) + " " + Num(turn) + "ターン";
    // Both captions are written whatever the outcome; slot 1 is for a rescue and slot 2 for a
    // death, and the caller picks one.
    Fill(texts, {when, "救出日時", "死亡日時"});
}

std::string WordStrings::GetResultScoreText(int32_t num) {
    return Num(num) + "点";
}

std::string WordStrings::GetFukkatuTitleText() {
    return "コンティニューしますか？";
}

// The text promises restored life and battery, added water and food, and a score of 0 on clearing.
// Nothing here applies those effects, so a rule change must be carried into the wording.
std::string WordStrings::GetFukkatuSetumeiText(GAME_LEVEL level) {
    // Only EASY and NORMAL ever offer a continue, so anything but NORMAL reads as EASY.
    return std::string("難易度") + (level == GAME_LEVEL::NORMAL ? "NORMAL" : "EASY") +
           "では、死亡した場合はコンティニューができます。\n続きからプレイをしますか？" +
           "\n※生命とバッテリーが回復し、アイテムに飲料水と食料が追加された\n状態からの続きとなりま"
           "す。" +
           "\n※コンティニューした場合、クリア時のスコアは0点になります。";
}

void WordStrings::GetBeforeEndingComment(std::span<std::string> texts) {
    // The order matters: three past earthquakes by date, the people still displaced, a forecast,
    // and a closing line whose "this number" refers to the forecast just before it.
    Fill(texts,
         {
             "1923年9月1日\n関東大震災\n死者・行方不明者 105,385人",
             "1995年1月17日\n阪神・淡路大震災\n死者・行方不明者 6,437人",
             "2011年3月11日\n東日本大震災\n死者・行方不明者 18,428人",
             "東日本大震災により、\n現在も約4万2千人の全国に散らばった\n避難者が存在している",
             "今後30年以内に発生する確率が\n80％といわれる南海トラフ地震では、\n政府が想定する\n最"
             "大死者・行方不明者数は23万人である。",
             "この数字は、私たちが備えておくことで、\nきっと減らすことができるはずだ。",
         });
}

std::string WordStrings::GetBandouBeforeText() {
    return "時間は防犯ブザーが鳴る少し前に遡る";
}

// ---- title, difficulty and settings

std::string WordStrings::GetTitleMenuSelectSyokai() {
    // Warns that a new game deletes the current save, so it belongs before the deletion, while the
    // player can still decline.
    return "プレイ中のセーブデータが存在します。\n初めからプレイをすると、現在のセーブデータは削除"
           "されます。\nよろしいですか？";
}

std::string WordStrings::GetReviewYudoTitleText() {
    return "プレイありがとうございます。";
}

std::string WordStrings::GetReviewYudoText() {
    return "ゲームはいかがでしょうか？\n開発者の励みになりますので、よろしければ是非、\nストアのレ"
           "ビューをお願いいたします。";
}

void WordStrings::GetGameLevelText(std::span<std::string> titles, std::span<std::string> setumeis) {
    // Titles and descriptions both follow GAME_LEVEL order, so one index serves both. Fill limits
    // each buffer separately; a short titles buffer does not shorten the descriptions.
    Fill(titles, {"現在の設定【EASY】", "現在の設定【NORMAL】", "現在の設定【HARD】",
                  "現在の設定【SURVIVAL】"});
    // The descriptions restate rules: a continue on EASY and NORMAL alone, and no carried-over
    // skills on SURVIVAL. They have to change together with those rules and with
    // GetFukkatuSetumeiText.
    Fill(setumeis,
         {
             "やさしい難易度です。\n生命などのパラメーターの上限が増えており、死亡しにくくなってい"
             "ます。\n死亡した場合は、コンティニューを選ぶことができます。",
             "標準的な難易度です。\n限られたアイテムを上手く節約しながら適切に使用し、状況に応じた"
             "行動を取る必要があるでしょう。\n死亡した場合は、コンティニューを選ぶことができます。",
             "難しい難易度です。\nアイテムやスキルを上手く活用し、状況に応じて最適な行動をするよう"
             "に心がけましょう。\n死亡した場合はゲームオーバーとなり、コンティニューはできません。",
             "かなり難しい難易度です。\n常に最適な行動を取らなければ生き残れないでしょう。\nスキル"
             "の引継ぎが行われません。\n死亡した場合はゲームオーバーとなり、コンティニューはできま"
             "せん。",
         });
}

std::string WordStrings::GetNextText() {
    return "次へ";
}

void WordStrings::GetNovelSettingTexts(std::span<std::string> text) {
    // Two pairs of opposites: slots 0 and 1 limit skipping to read scenes or allow unread ones
    // too, slots 2 and 3 stop at a scene's last message or run past it. The full-width spaces
    // ending slot 0 are part of the text.
    Fill(text, {
                   "◆シナリオのスキップは既読シナリオだけにする　　",
                   "◆未読シナリオと既読シナリオ両方ともスキップする",
                   "◆シナリオの最後のメッセージでスキップを停止する",
                   "◆シナリオの最後のメッセージも停止せずにスキップ",
               });
}

std::string WordStrings::GetXcameraSettingText(bool isReverse) {
    // The label shows the current setting, not the one a press would switch to; true reads as
    // reversed.
    return std::string("◆横方向の視点操作【現在の設定：") + (isReverse ? "反転】" : "通常】");
}

std::string WordStrings::GetYcameraSettingText(bool isReverse) {
    return std::string("◆縦方向の視点操作【現在の設定：") + (isReverse ? "反転】" : "通常】");
}

void WordStrings::GetGameEndPopUpText(std::span<std::string> text) {
    // Slot order is title, question, yes, no.
    Fill(text, {"中断", "ゲームを中断して、タイトル画面へ戻りますか？", "はい", "いいえ"});
}

std::string WordStrings::GetCommonPopUpCloseBtnText() {
    return "閉じる";
}

std::string WordStrings::GetShareCopiedText() {
    return "共有する文章と、ゲームのページのアドレスをクリップボードにコピーしました。";
}

std::string WordStrings::GetSharePictureSavedText(const std::string& path) {
    // The sentence reports both the copied text and the saved picture, so show it after both have
    // succeeded; the path follows unchanged on its own line.
    return "共有する文章とゲームのページのアドレスをクリップボードにコピーし、結果の画面を画像とし"
           "て文章と同じ場所に保存しました。\n" +
           path;
}

// ---- runner

void RegisterWordStringsDebugCalls() {
    // Makes the getter with the most branches callable by name. The parameter is read first and
    // the amount second.
    DebugCalls::Register("WordStrings.GetAddPlayerParamText",
                         [](DebugArgs& args) -> std::optional<nlohmann::json> {
                             const auto param = args.Enum<ParamDef::PLAYER_PARAM>();
                             const int32_t num = args.Int();
                             args.Done();
                             // The count of the parameters names none of them.
                             if (param == ParamDef::PLAYER_PARAM::NUM) {
                                 // Let through, NUM would pick an empty name and return just the
                                 // tail of the sentence, such as recovered by 5, which looks like
                                 // a valid answer.
                                 throw DebugCallError("NUM is not a player parameter");
                             }
                             // For COGNITION with an amount of 0 or less this is an empty JSON
                             // string, not a null.
                             return nlohmann::json(WordStrings::GetAddPlayerParamText(param, num));
                         });
}
