/*
 * Checks the list of scenes already read. A label is reduced to the number after its separator,
 * and that number is what is kept, compared and saved, so two labels with different words and the
 * same number are one scene. Reading the list also depends on two settings, looked at when the
 * question is asked. Loading applies its own checks to the stored numbers and leaves the present
 * list alone when the stored value is not a list.
 */
#include "NovelTestWorld.h"
#include "platform/save/SaveStore.h"

namespace {

class ZnNovelReadedDataTest : public NovelTestWorld {};

TEST_F(ZnNovelReadedDataTest, GetIdReadsTheSceneNumber) {
    // A label needs a single separator followed by plain digits with a value from 0 to 99999.
    // Signs and spaces are refused, although common number parsers accept them, and 0000012 is
    // refused for its length although its value is 12. Digits before the separator do not count,
    // and -1 stands for no number.
    const std::pair<const char*, int32_t> cases[] = {
        {"オープニング00:0", 0},
        {"鹿野痛がる１:99999", 99999},
        {"チュートリアル21:301", 301},
        {"HANYOU", -1},
        {"区切りなし", -1},
        {"二つ:1:2", -1},
        {"範囲外:100000", -1},
        {"負:-1", -1},
        {"空:", -1},
        {"符号:+5", -1},
        {"空白: 5", -1},
        {"桁:0000012", -1},
        {"桁あふれ:99999999999999999999", -1},
    };
    for (const auto& [label, id] : cases) EXPECT_EQ(ZnNovelReadedData::GetId(label), id) << label;
}

TEST_F(ZnNovelReadedDataTest, IsReadedRules) {
    ZnNovelReadedData& r = Readed();
    SettingData& s = Settings();
    // Four labels go in and two numbers come out: 40 and 99999.
    r.AddLabel("読んだ:40");
    r.AddLabel("鹿野痛がる１:99999");
    r.AddLabel("HANYOU");
    r.AddLabel("区切りなし");
    EXPECT_EQ(r.m_readedLabels, (std::vector<int32_t>{40, 99999}))
        << "HANYOU and labels without a number are not kept";

    struct Case {
        const char* label;
        // The two settings to put in place before asking, and the answer they should give.
        bool allSkip, clear, expect;
    } cases[] = {
        {"読んだ:40", false, false, true},
        {"別の説明でも同じ番号:40", false, false, true},
        {"まだ:41", false, false, false},
        {"鹿野痛がる１:99999", false, false, false},  // never read, even once recorded
        {"区切りなし", false, false, false},
        {"HANYOU", false, false, false},
        {"HANYOU", false, true, true},   // once the game is finished
        {"まだ:41", true, false, true},  // all-skip makes everything read
        {"鹿野痛がる１:99999", true, false, true},
        {"区切りなし", true, false, true},
    };
    // The list stays the same for all rows; only the settings change, so a stored answer would
    // fail here.
    for (const auto& c : cases) {
        s.m_bNovelAllSkip = c.allSkip;
        s.m_isClear = c.clear;
        EXPECT_EQ(r.IsReaded(c.label), c.expect)
            << c.label << " allSkip=" << c.allSkip << " clear=" << c.clear;
    }
}

TEST_F(ZnNovelReadedDataTest, AddLabelKeepsEachSceneOnce) {
    ZnNovelReadedData& r = Readed();
    // A scene may be played many times. Without the check for a number already held, the list and
    // the save would grow with each play.
    for (int i = 0; i < 50; ++i) r.AddLabel("何度も:7");
    EXPECT_EQ(r.m_readedLabels.size(), 1u);
}

TEST_F(ZnNovelReadedDataTest, SavesAndLoadsUnderItsKeyAndDropsDamagedEntries) {
    ZnNovelReadedData& r = Readed();
    EXPECT_FALSE(r.IsExistData());
    r.AddLabel("a:3");
    r.AddLabel("b:5");
    r.Save();
    EXPECT_TRUE(r.IsExistData());
    EXPECT_TRUE(SaveStore::Get().KeyExists(SaveStore::kDefaultFile, "zn_novel_readed"));
    // Init stands between Save and Load so that the list compared below comes from the store and
    // not from the AddLabel calls.
    r.Init();
    r.Load();
    EXPECT_EQ(r.m_readedLabels, (std::vector<int32_t>{3, 5}));

    // Of the five values, -4 and 200000 are out of range and the second 9 is a repeat, which
    // leaves 9 and 12. They replace 3 and 5; loading does not merge.
    SaveStore::Get().Write(SaveStore::kDefaultFile, "zn_novel_readed",
                           nlohmann::json::array({9, -4, 200000, 9, 12}));
    r.Load();
    EXPECT_EQ(r.m_readedLabels, (std::vector<int32_t>{9, 12}));
    SaveStore::Get().Write(SaveStore::kDefaultFile, "zn_novel_readed", "not a list");
    r.Load();
    EXPECT_EQ(r.m_readedLabels, (std::vector<int32_t>{9, 12}))
        << "a damaged value keeps what is there";
}

}  // namespace
