#include <gtest/gtest.h>

#include <map>
#include <set>

#include "NovelLabelForm.h"
#include "definitions/NovelDef.h"

namespace {
using T = NovelDef::NOVEL_TYPE;
using C = CharaDefine::CHARA_KIND;

struct LabelCase {
    T type;
    C kind;
    int32_t number;
    const char* label;
};

const LabelCase kLabelCases[] = {
    {T::OPENING, C::NONE, 0, "オープニング00:0"},
    {T::OPENING, C::NONE, 10, "オープニング10:11"},
    {T::OPENING, C::NONE, 22, "話しかけたが、応答しない:43"},
    {T::OPENING, C::NONE, 35, "*台風来た00:58"},
    {T::OPENING, C::NONE, 47, "天野との雑談:31004"},
    {T::OPENING, C::NONE, 71, "エピローグ:116"},
    {T::OPENING, C::NONE, 72, "話しかけたが、応答しない:43"},
    {T::OPENING, C::NONE, -1, "話しかけたが、応答しない:43"},
    {T::ETC, C::NONE, 0, "叫ぶ:10"},
    {T::ETC, C::NONE, 4, "母親死亡連絡で鹿野と会話し妹に電話をかけた:21004"},
    {T::ETC, C::NONE, 6, "加古川が声をかけてくる雑談で応答した:41006"},
    {T::ETC, C::NONE, 7, "叫ぶ:10"},
    {T::TUTORIAL, C::NONE, 0, "チュートリアル00:12"},
    {T::TUTORIAL, C::NONE, 14, "チュートリアル14:35"},
    {T::TUTORIAL, C::NONE, 28, "チュートリアル28:308"},
    {T::TUTORIAL, C::NONE, 29, "チュートリアル00:12"},
    {T::DENWA_119, C::NONE, 0, "初回の119番へ電話:24"},
    {T::DENWA_119, C::NONE, 1, "電話して119に初めて繋がった:31"},
    {T::DENWA_119, C::NONE, 2, "初めて119に繋がった後のノベル:32"},
    {T::DENWA_119, C::NONE, 3, "初回の119番へ電話:24"},
    {T::TAIHUU, C::SISTER, 0, "妹台風のシナリオ1:20001"},
    {T::TAIHUU, C::SHIKANO_YUKO, 2, "鹿野台風のシナリオ3:50003"},
    {T::TAIHUU, C::SISTER, 3, "妹台風のシナリオ0:20000"},
    {T::TAIHUU, C::KAKOGAWA_NOBUO, -4, "加古川台風のシナリオ0:40000"},
    {T::TAIHUU, C::NONE, 0, "妹台風のシナリオ2:20002"},
    {T::TAIHUU, C::NUM, 1, "妹台風のシナリオ2:20002"},
    {T::KAJI, C::SHIKANO_YUKO, 3, "鹿野火事のシナリオ4:51004"},
    {T::KAJI, C::KAKOGAWA_NOBUO, 3, "加古川火事のシナリオ4:41004"},
    {T::KAJI, C::AMANO_SHINNICHI, 3, "天野火事のシナリオ0:31000"},
    {T::KAJI, C::BANDO_TUYOSHI, 0, "坂東火事のシナリオ1:11001"},
    {T::KAJI, C::SHIKANO_YUKO, 4, "鹿野火事のシナリオ0:51000"},
    {T::KAJI, C::NONE, 0, "妹火事のシナリオ2:21002"},
    {T::BATTERY_ZERO_COMMENT, C::NONE, 0, "バッテリー切れで何も見えない1:81"},
    {T::BATTERY_ZERO_COMMENT, C::NONE, 16, "バッテリー切れで何も見えない17:97"},
    {T::BATTERY_ZERO_COMMENT, C::NONE, -3, "バッテリー切れで何も見えない1:81"},
    {T::BATTERY_ZERO_COMMENT, C::NONE, 17, "バッテリー切れで何も見えない17:97"},
    {T::SHIKANO_ITAI, C::NONE, 3, "鹿野痛がる４:99999"},
    {T::SHIKANO_ITAI, C::NONE, 4, "鹿野痛がる１:99999"},
    {T::HANYOU, C::NONE, 12, "HANYOU"},
    // The unused categories answer their placeholders, and a number past a placeholder list
    // reads its first entry instead of running off the end.
    {T::EVENT, C::SISTER, 1, "TEST2"},
    {T::EVENT, C::NONE, 5, "TEST1"},
    {T::REPORT, C::NONE, 3, "REPORT"},
    {T::NONE, C::NONE, 0, "TEST1"},
    {static_cast<T>(42), C::NONE, 0, "TEST1"},
};

class NovelDefLabelTest : public testing::TestWithParam<LabelCase> {};

TEST_P(NovelDefLabelTest, GivesTheCataloguedLabel) {
    const LabelCase& c = GetParam();
    ParamDef::NOVEL_READ_DATA d;
    d.kind = c.kind;
    d.type = c.type;
    d.number = c.number;
    EXPECT_EQ(NovelDef::GetNovelLavel(d), c.label);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, NovelDefLabelTest, testing::ValuesIn(kLabelCases));

TEST(NovelDefTest, CharacterPrefixesAndTheirFallbacks) {
    using S = NovelDef::CHARA_SCENARIO_TYPE;
    EXPECT_EQ(NovelDef::GetCharaScenarioLabel(S::MAIN, C::SHIKANO_YUKO), "鹿野メインシナリオ:50");
    EXPECT_EQ(NovelDef::GetCharaScenarioLabel(S::SUB, C::SISTER), "妹サブシナリオ:25");
    EXPECT_EQ(NovelDef::GetCharaScenarioLabel(S::END, C::BANDO_TUYOSHI), "坂東エンドシナリオ:16");
    EXPECT_EQ(NovelDef::GetCharaScenarioLabel(S::SUB, C::AMANO_SHINNICHI), "天野サブシナリオ:35");
    EXPECT_EQ(NovelDef::GetCharaScenarioLabel(S::END, C::KAKOGAWA_NOBUO),
              "加古川エンドシナリオ:46");
    // Anyone outside the five, or a series that does not exist, reads Shikano's main prefix.
    EXPECT_EQ(NovelDef::GetCharaScenarioLabel(S::END, C::NONE), "鹿野メインシナリオ:50");
    EXPECT_EQ(NovelDef::GetCharaScenarioLabel(static_cast<S>(3), C::SISTER),
              "鹿野メインシナリオ:50");

    EXPECT_EQ(NovelDef::GetUtsuScenarioLabel(C::SHIKANO_YUKO), "鹿野鬱シナリオ:5801");
    EXPECT_EQ(NovelDef::GetUtsuScenarioLabel(C::KAKOGAWA_NOBUO), "加古川鬱シナリオ:4801");
    EXPECT_EQ(NovelDef::GetUtsuScenarioLabel(C::NONE), "");
    EXPECT_EQ(NovelDef::GetUtsuScenarioLabel(C::NUM), "");

    const NovelDef::HANYOU_DATA h = NovelDef::CreateHanyouCommentData("吉澤　健", "ふぅ。");
    EXPECT_EQ(h.NameText, "吉澤　健");
    EXPECT_EQ(h.CommentText, "ふぅ。");
}

// Every label the catalogue can give, for every category, character (in range or not) and a
// wide band of numbers, has the scene-label form; the only exceptions are the generic text
// scene and the placeholders of the unused categories. And no two different scenes share a
// scene number (the pain scenes of 99999 aside), since the read-state record keys on it.
TEST(NovelDefTest, EveryLabelHasTheFormAndItsOwnNumber) {
    const std::set<std::string> exceptions{"HANYOU", "TEST1", "TEST2", "REPORT"};
    const std::set<T> placeholderTypes{T::HANYOU, T::EVENT, T::REPORT, T::NONE};
    std::map<int32_t, std::set<std::string>> byNumber;
    size_t walked = 0;
    for (int32_t t = 0; t <= 12; ++t) {
        for (int32_t k = -1; k <= 7; ++k) {
            for (int32_t n = -3; n <= 120; ++n) {
                const auto type = static_cast<T>(t);
                const std::string label = NovelDef::GetNovelLavel(type, n, static_cast<C>(k));
                ++walked;
                int32_t number = -1;
                if (IsNovelLabelForm(label, &number)) {
                    EXPECT_FALSE(placeholderTypes.count(type)) << label;
                    byNumber[number].insert(label);
                    continue;
                }
                EXPECT_TRUE(exceptions.count(label))
                    << "type " << t << " kind " << k << " number " << n << ": \"" << label << "\"";
                EXPECT_TRUE(placeholderTypes.count(type) || t > 11) << label;
            }
        }
    }
    EXPECT_GT(walked, 10000u);
    for (const auto& [number, labels] : byNumber) {
        if (number == NovelDef::NOT_READ_NUMBER) continue;
        EXPECT_EQ(labels.size(), 1u) << "scene number " << number << " is shared by "
                                     << *labels.begin() << " and " << *labels.rbegin();
    }
    // The opening table alone holds 72 scenes with 72 different numbers.
    std::set<std::string> opening;
    for (int32_t n = 0; n < NovelDef::OPENING_LABEL_NUM; ++n)
        opening.insert(NovelDef::GetNovelLavel(T::OPENING, n));
    EXPECT_EQ(opening.size(), 72u);
}

TEST(NovelDefTest, LabelFormCheckerRejectsBrokenForms) {
    // The checker the walks rely on must itself tell a broken label from a good one.
    EXPECT_TRUE(IsNovelLabelForm("叫ぶ:10"));
    EXPECT_FALSE(IsNovelLabelForm("HANYOU"));
    EXPECT_FALSE(IsNovelLabelForm("a:1:2"));
    EXPECT_FALSE(IsNovelLabelForm("妹台風のシナリオ-1:2000-1"));
    EXPECT_FALSE(IsNovelLabelForm(":12"));
    EXPECT_FALSE(IsNovelLabelForm("x:"));
    EXPECT_FALSE(IsNovelLabelForm("x:100000"));
}
}  // namespace
