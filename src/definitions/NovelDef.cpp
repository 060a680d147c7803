#include "definitions/NovelDef.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace NovlelLabelDefine {

namespace {
using CHARA_KIND = CharaDefine::CHARA_KIND;
using NOVEL_TYPE = NovelDefine::NOVEL_TYPE;

// The numbered story scenes, from the opening to the epilogue.
constexpr std::array<std::string_view, NovelDef::OPENING_LABEL_NUM> kOpening{
    "オープニング00:0",
    "オープニング01:1",
    "オープニング02:2",
    "オープニング03:3",
    "オープニング04:4",
    "オープニング05:5",
    "オープニング06:6",
    "オープニング07:7",
    "オープニング08:8",
    "オープニング09:9",
    "オープニング10:11",
    "衛星電話アダプター装着:28",
    "電波回復後に初めて119:29",
    "電波回復後に119に電話したその後:30",
    "災害用伝言ダイヤル:33",
    "災害用伝言ダイヤルの続き:34",
    "手すりを初めてタッチ:36",
    "手すりを手に入れた:38",
    "手すり入手後にドアを調べた:39",
    "ドアをこじ開けた直後:40",
    "手すり入手後にドアを調べたその2:41",
    "鹿野との2回めの会話:42",
    "話しかけたが、応答しない:43",
    "天井板を初めて調べた:44",
    "鹿野と手を繋ぐ:45",
    "加古川の初回で語りかけてくる:48",
    "加古川の初回で語りかけてくるその2:49",
    "加古川と会話後に坂東へ電話:50",
    "鹿野と会話後に坂東へ電話:51",
    "鹿野との三回目の会話:52",
    "鹿野がめっちゃお腹痛がった後に妹に電話:53",
    "鹿野がお腹めっちゃ痛がった後に妹に電話してその後に鹿野と会話:54",
    "鹿野がめっちゃお腹痛がって坂東へ電話:55",
    "台風接近で坂東からの注意の着信:56",
    "台風接近の初回の主人公の独り言:57",
    "*台風来た00:58",
    "台風が来て浸水00:59",
    "台風が来て浸水01:60",
    "台風が来て浸水02:61",
    "台風が来て鹿野と会話:62",
    "台風が過ぎ去った後のノベル:63",
    "台風が過ぎ去って鹿野と会話:64",
    "火事で鹿野が声をかけてくる:65",
    "火事で鹿野に声をかけた:66",
    "妹から母親の死の電話:67",
    "妹から母親の死の電話切れた後その2:69",
    "妹から母親の死の電話切れた後に鹿野と会話:70",
    "天野との雑談:31004",
    "大きい余震の後に加古川が話しかけてくる:72",
    "加古川の離脱:73",
    "鹿野死亡イベント声をかけてくる:77",
    "鹿野死亡イベント声をかけてくる2:78",
    "バッテリー切れのノベル:79",
    "バッテリー切れのノベル2:80",
    "救助が来た:98",
    "救助活動の坂東視点:99",
    "救助で扉開ける:100",
    "病室で目覚めた:101",
    "避難所で父と再会:102",
    "地震後のビルで社長と再会:103",
    "夢の中のオフィス:104",
    "夢の中でエレベーターへ:105",
    "夢の中で鹿野に話しかけた:106",
    "夢から覚めた:107",
    "天野が避難所にやって来た:108",
    "鹿野の実家へ:109",
    "生命が尽きて死亡:111",
    "夢の中のオフィスでの社員選択の前のノベル:112",
    "全フラグ回収したのでバッテリー限界にしてしまう:130",
    "鹿野と出会って初めての余震１:114",
    "鹿野と出会って初めての余震２:115",
    "エピローグ:116",
};
constexpr std::string_view kOpeningOver = "話しかけたが、応答しない:43";

constexpr std::array<std::string_view, NovelDef::TUTORIAL_LABEL_NUM> kTutorial{
    "チュートリアル00:12",  "チュートリアル01:13",  "チュートリアル02:14",  "チュートリアル03:15",
    "チュートリアル04:16",  "チュートリアル05:17",  "チュートリアル06:18",  "チュートリアル07:19",
    "チュートリアル08:20",  "チュートリアル09:21",  "チュートリアル10:22",  "チュートリアル11:23",
    "チュートリアル12:26",  "チュートリアル13:27",  "チュートリアル14:35",  "チュートリアル15:37",
    "チュートリアル16:46",  "チュートリアル17:47",  "チュートリアル18:71",  "チュートリアル19:110",
    "チュートリアル20:113", "チュートリアル21:301", "チュートリアル22:302", "チュートリアル23:303",
    "チュートリアル24:304", "チュートリアル25:305", "チュートリアル26:306", "チュートリアル27:307",
    "チュートリアル28:308",
};

constexpr std::array<std::string_view, 7> kEtc{
    "叫ぶ:10",
    "初回の119番へ電話が終わった:25",
    "妹への最初の電話:2701",
    "天野への最初の電話:3701",
    "母親死亡連絡で鹿野と会話し妹に電話をかけた:21004",
    "加古川が声をかけてくる雑談:41005",
    "加古川が声をかけてくる雑談で応答した:41006",
};

constexpr std::array<std::string_view, 4> kShikanoItai{
    "鹿野痛がる１:99999",
    "鹿野痛がる２:99999",
    "鹿野痛がる３:99999",
    "鹿野痛がる４:99999",
};

// Unused categories keep placeholder lists; nothing plays them.
constexpr std::array<std::string_view, NovelDef::EVENT_PLACEHOLDER_NUM> kEventPlaceholder{"TEST1",
                                                                                          "TEST2"};
constexpr std::array<std::string_view, NovelDef::REPORT_PLACEHOLDER_NUM> kReportPlaceholder{
    "REPORT"};

struct CharaTexts {
    std::string_view main, sub, end, utsu;
    std::string_view taihuu, taihuuNumber, kaji, kajiNumber;
};

// Index = CHARA_KIND; entry 0 is nobody.
constexpr std::array<CharaTexts, 6> kChara{{
    {},
    {"鹿野メインシナリオ:50", "鹿野サブシナリオ:55", "鹿野エンドシナリオ:56", "鹿野鬱シナリオ:5801",
     "鹿野台風のシナリオ", ":5000", "鹿野火事のシナリオ", ":5100"},
    {"妹メインシナリオ:20", "妹サブシナリオ:25", "妹エンドシナリオ:26", "妹鬱シナリオ:2801",
     "妹台風のシナリオ", ":2000", "妹火事のシナリオ", ":2100"},
    {"坂東メインシナリオ:10", "坂東サブシナリオ:15", "坂東エンドシナリオ:16", "坂東鬱シナリオ:1801",
     "坂東台風のシナリオ", ":1000", "坂東火事のシナリオ", ":1100"},
    {"天野メインシナリオ:30", "天野サブシナリオ:35", "天野エンドシナリオ:36", "天野鬱シナリオ:3801",
     "天野台風のシナリオ", ":3000", "天野火事のシナリオ", ":3100"},
    {"加古川メインシナリオ:40", "加古川サブシナリオ:45", "加古川エンドシナリオ:46",
     "加古川鬱シナリオ:4801", "加古川台風のシナリオ", ":4000", "加古川火事のシナリオ", ":4100"},
}};

bool IsStoryChara(CHARA_KIND kind) {
    const int32_t k = static_cast<int32_t>(kind);
    return k >= 1 && k <= 5;
}

const CharaTexts& Texts(CHARA_KIND kind) {
    return kChara[static_cast<size_t>(kind)];
}

template <size_t N>
std::string_view At(const std::array<std::string_view, N>& list, int32_t number,
                    std::string_view fallback) {
    if (number < 0 || static_cast<size_t>(number) >= N) return fallback;
    return list[static_cast<size_t>(number)];
}

// text + v + number part + v, e.g. "妹台風のシナリオ" 1 ":2000" 1.
std::string SeasonLabel(std::string_view text, std::string_view numberPart, int32_t v) {
    const std::string n = std::to_string(v);
    return std::string(text) + n + std::string(numberPart) + n;
}
}  // namespace

std::string NovelDef::GetNovelLavel(const ParamDef::NOVEL_READ_DATA& data) {
    return GetNovelLavel(data.type, data.number, data.kind);
}

std::string NovelDef::GetNovelLavel(NOVEL_TYPE type, int32_t number, CHARA_KIND kind) {
    switch (type) {
        case NOVEL_TYPE::HANYOU:
            return HANYOU_LABEL;
        case NOVEL_TYPE::OPENING:
            return std::string(At(kOpening, number, kOpeningOver));
        case NOVEL_TYPE::ETC:
            return std::string(At(kEtc, number, kEtc[0]));
        case NOVEL_TYPE::TUTORIAL:
            return std::string(At(kTutorial, number, kTutorial[0]));
        case NOVEL_TYPE::DENWA_119:
            if (number == 1) return "電話して119に初めて繋がった:31";
            if (number == 2) return "初めて119に繋がった後のノベル:32";
            return "初回の119番へ電話:24";
        case NOVEL_TYPE::TAIHUU: {
            if (!IsStoryChara(kind)) return "妹台風のシナリオ2:20002";
            // Three typhoon scenes per character; anything else (a negative number included,
            // which would otherwise put a minus sign into the label) falls back to 0.
            const int32_t v = (number >= 0 && number <= 2) ? number + 1 : 0;
            return SeasonLabel(Texts(kind).taihuu, Texts(kind).taihuuNumber, v);
        }
        case NOVEL_TYPE::KAJI: {
            if (!IsStoryChara(kind)) return "妹火事のシナリオ2:21002";
            // The fourth fire scene (the sprinkler) exists only for Shikano and Kakogawa. No
            // character has a fifth: past the fourth the label would carry the number of another
            // scene (Shikano's 51005 is a calling-out scene) or one too long for the read-state
            // record, so it falls back like every other number out of range.
            int32_t v = (number >= 0 && number <= 3) ? number + 1 : 0;
            if (v == 4 && kind != CHARA_KIND::SHIKANO_YUKO && kind != CHARA_KIND::KAKOGAWA_NOBUO)
                v = 0;
            return SeasonLabel(Texts(kind).kaji, Texts(kind).kajiNumber, v);
        }
        case NOVEL_TYPE::BATTERY_ZERO_COMMENT: {
            // Seventeen remarks, counted from 0. Outside them the label would carry a minus sign
            // or, from 17 on, the number of an ending scene (98 is the rescue), so the count is
            // held to the remarks that exist.
            const int32_t n = std::clamp(number, 0, BATTERY_ZERO_COMMENT_LAST);
            return "バッテリー切れで何も見えない" + std::to_string(n + 1) + ":" +
                   std::to_string(n + 81);
        }
        case NOVEL_TYPE::SHIKANO_ITAI:
            return std::string(At(kShikanoItai, number, kShikanoItai[0]));
        case NOVEL_TYPE::EVENT:
            // Every character has the same placeholder list; a number past it reads the first.
            return std::string(At(kEventPlaceholder, number, kEventPlaceholder[0]));
        case NOVEL_TYPE::REPORT:
            return std::string(At(kReportPlaceholder, number, kReportPlaceholder[0]));
        case NOVEL_TYPE::NONE:
        default:
            return std::string(kEventPlaceholder[0]);
    }
}

std::string NovelDef::GetCharaScenarioLabel(CHARA_SCENARIO_TYPE type, CHARA_KIND kind) {
    if (!IsStoryChara(kind)) return std::string(kChara[1].main);
    const CharaTexts& t = Texts(kind);
    switch (type) {
        case CHARA_SCENARIO_TYPE::MAIN:
            return std::string(t.main);
        case CHARA_SCENARIO_TYPE::SUB:
            return std::string(t.sub);
        case CHARA_SCENARIO_TYPE::END:
            return std::string(t.end);
        default:
            return std::string(kChara[1].main);
    }
}

std::string NovelDef::GetUtsuScenarioLabel(CHARA_KIND kind) {
    if (!IsStoryChara(kind)) return "";
    return std::string(Texts(kind).utsu);
}

NovelDef::HANYOU_DATA NovelDef::CreateHanyouCommentData(const std::string& name,
                                                        const std::string& comment) {
    return HANYOU_DATA{name, comment};
}

}  // namespace NovlelLabelDefine
