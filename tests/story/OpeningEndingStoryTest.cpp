// The story's two ends as the game plays them: the opening in the player's room and the office,
// and the chain of endings after the rescue. Every scene is played through with the parameters the
// game hands it and with names a player might type, and what the reader sees is checked: the
// player's own name and never the default one, no parameter left in braces, every message inside
// the text box. The scene table below is the data; each check runs over all of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "StoryPlayer.h"
#include "TextBoxFit.h"
#include "data/GameData.h"
#include "novel/NovelDef.h"
#include "novel/ZnNovelMain.h"

namespace {

using NOVEL_TYPE = NovelDefine::NOVEL_TYPE;
using story::Playthrough;

constexpr const char* kIdeographicSpace = "\xE3\x80\x80";
const std::string kDefaultName = "吉澤　健";

// What the game hands a scene beyond the player's names.
enum class Handed { NONE, RESCUE_DAY, COWORKERS };

struct Scene {
    int32_t number;  // the OPENING number the game starts it by
    int32_t minLines;
    bool beforeNameEntry;  // plays while the name is still the default: must not use it at all
    Handed handed;
};

const std::vector<Scene>& Scenes() {
    static const std::vector<Scene> scenes = {
        // The room: the year cards' stories come before the name is asked.
        {0, 10, true, Handed::NONE},
        {1, 10, true, Handed::NONE},
        {2, 10, false, Handed::NONE},
        {3, 10, false, Handed::NONE},
        {4, 10, false, Handed::NONE},
        // The office, the store and the ride into the elevator.
        {5, 10, false, Handed::NONE},
        {6, 10, false, Handed::NONE},
        {7, 10, false, Handed::NONE},
        // The endings, in the order they play.
        {55, 10, false, Handed::RESCUE_DAY},
        {56, 10, false, Handed::NONE},
        {57, 10, false, Handed::NONE},
        {58, 10, false, Handed::NONE},
        {59, 10, false, Handed::COWORKERS},
        {60, 10, false, Handed::NONE},
        {67, 10, false, Handed::NONE},
        {63, 10, false, Handed::NONE},
        {64, 10, false, Handed::NONE},
        {65, 10, false, Handed::NONE},
        {71, 30, false, Handed::NONE},
    };
    return scenes;
}

std::string Label(int32_t number) {
    return NovelDef::GetNovelLavel(NOVEL_TYPE::OPENING, number);
}

const std::vector<story::Command>& Commands() {
    static const std::vector<story::Command> commands = [] {
        std::vector<story::Command> out;
        for (const auto& c : ZnNovelMain::GetCommandTable())
            out.push_back({c.name, c.default3, c.default4});
        return out;
    }();
    return commands;
}

nlohmann::json Coworkers() {
    std::ifstream in(std::string(SHINDO7_DEFAULT_ASSETS_DIR) + "/data/coworkers.json");
    return nlohmann::json::parse(in).at("peopleMasterData");
}

std::string FamilyName(const std::string& full) {
    return full.substr(0, full.find(kIdeographicSpace));
}

// The four family names the ending hands over, in acceptance order.
using Four = std::vector<std::string>;

// The names as the game derives them from what was typed into the two fields.
struct TypedName {
    std::string typed;
    std::string shown, called;
};

TypedName Typed(const std::string& typed) {
    GameData g;
    g.SetPlayerName(typed);
    return {typed, g.GetPlayerName(), g.GetPlayerCallName()};
}

std::map<std::string, VnValue> Params(const Scene& s, const TypedName& name, const Four& four) {
    std::map<std::string, VnValue> p = {{"PlayerName", VnValue::Text(name.shown)},
                                        {"PlayerCallName", VnValue::Text(name.called)}};
    if (s.handed == Handed::RESCUE_DAY) p["KYUUJO_DAY"] = VnValue::Int(17);
    if (s.handed == Handed::COWORKERS) {
        for (size_t i = 0; i < four.size(); ++i) {
            p["PEOPLE_NAME0" + std::to_string(i + 1)] = VnValue::Text(four[i]);
        }
    }
    return p;
}

Playthrough Play(const Scene& s, const TypedName& name,
                 const Four& four = {"高橋", "小林", "井上", "渡辺"}) {
    return story::Play(Label(s.number), Commands(), 0, Params(s, name, four));
}

std::string TextOf(const std::string& line, std::string* speaker = nullptr) {
    // Lines are "speaker:text"; narration has no speaker. Speakers never hold a colon.
    const size_t colon = line.find(':');
    if (speaker) *speaker = colon == std::string::npos ? "" : line.substr(0, colon);
    return colon == std::string::npos ? line : line.substr(colon + 1);
}

TEST(OpeningEndingStory, EveryLabelPlaysAWholeSceneEndingAtItsMark) {
    const TypedName name = Typed("佐々木　美咲");
    for (const Scene& s : Scenes()) {
        SCOPED_TRACE(Label(s.number));
        ASSERT_TRUE(story::Library().Has(Label(s.number))) << "no scene";
        const Playthrough p = Play(s, name);
        EXPECT_TRUE(p.ended) << "never ends";
        EXPECT_TRUE(p.errors.empty()) << (p.errors.empty() ? "" : p.errors.front());
        EXPECT_FALSE(p.offeredChoice) << "these scenes ask nothing; the game asks around them";
        EXPECT_GE(static_cast<int32_t>(p.lines.size()), s.minLines);
        // Skipping stops at the last line: the mark comes once, right before the final message.
        const auto marks = std::count(p.events.begin(), p.events.end(), "call SetLastMessage");
        ASSERT_EQ(marks, 1);
        ASSERT_GE(p.events.size(), 2u);
        EXPECT_EQ(p.events.back(), "msg");
        EXPECT_EQ(p.events[p.events.size() - 2], "call SetLastMessage");
        for (const std::string& line : p.lines)
            EXPECT_FALSE(TextOf(line).empty()) << "an empty message";
    }
}

// Plays every scene with each name and reports what a reader of that name would be shown wrongly.
TEST(OpeningEndingStory, ThePlayerIsShownOnlyTheNameTheyTyped) {
    const story::TextBox box = story::NovelTextBox();
    ASSERT_GT(box.MaxRows(), 0) << "the novel layout has no message box";
    const std::regex defaultName("吉澤|よし[、…]*ざわ");
    // Common, unusual, at the length where the call name is still the family name, and long enough
    // that the game shows only the family name.
    const std::vector<TypedName> names = {Typed("佐々木　美咲"), Typed("勅使河原　美加"),
                                          Typed("小比類巻　あかね")};
    ASSERT_EQ(names[2].shown, "小比類巻");
    for (const Scene& s : Scenes()) {
        SCOPED_TRACE(Label(s.number));
        // Before the name is asked the game still holds the default name; these scenes must not
        // show it (nor any name) at all.
        const std::vector<TypedName> played =
            s.beforeNameEntry ? std::vector<TypedName>{Typed(kDefaultName)} : names;
        for (const TypedName& name : played) {
            SCOPED_TRACE(name.typed);
            const Playthrough p = Play(s, name);
            bool playerSpoke = false;
            for (const std::string& line : p.lines) {
                std::string speaker;
                const std::string text = TextOf(line, &speaker);
                if (!speaker.empty() && speaker == name.shown) playerSpoke = true;
                EXPECT_FALSE(std::regex_search(line, defaultName)) << line;
                EXPECT_EQ(line.find_first_of("{}"), std::string::npos)
                    << "a parameter left unreplaced: " << line;
                const auto rows = story::LayOut(text, box);
                EXPECT_LE(static_cast<int32_t>(rows.size()), box.MaxRows())
                    << "overflows the text box: " << text;
                // A name changes where rows break, so only the scene's own wording is held to this.
                const bool holdsAName = text.find(name.shown) != std::string::npos ||
                                        text.find(name.called) != std::string::npos;
                if (!holdsAName) {
                    EXPECT_FALSE(story::HasScrap(rows)) << "a scrap on the last row: " << text;
                }
            }
            if (s.beforeNameEntry) {
                EXPECT_FALSE(playerSpoke) << "the player has no name yet";
                for (const std::string& line : p.lines) {
                    EXPECT_EQ(line.find(name.called), std::string::npos) << line;
                }
            }
        }
    }
}

// An unset parameter shows as nothing, so a misspelt or unhanded one would leave a silent hole in a
// line ("さん" for "{PlayerCallname}さん"). Each scene may name only what the game hands it.
TEST(OpeningEndingStory, ScenesReadOnlyTheParametersTheGameHandsThem) {
    std::map<std::string, const Scene*> byLabel;
    for (const Scene& s : Scenes()) byLabel[Label(s.number)] = &s;
    const std::regex param(R"(\{(\w+)\})");
    std::set<std::string> labelsSeen;
    for (const char* dir : {"opening", "ending"}) {
        for (const auto& e : std::filesystem::directory_iterator(story::kScenarioDir + "/" + dir)) {
            std::ifstream in(e.path());
            std::string line, label;
            int32_t lineNo = 0;
            while (std::getline(in, line)) {
                ++lineNo;
                if (line.rfind("*", 0) == 0) {
                    label = line.substr(1);
                    labelsSeen.insert(label);
                    EXPECT_TRUE(byLabel.count(label))
                        << e.path().filename() << ":" << lineNo << " " << label;
                    continue;
                }
                if (line.rfind("#", 0) == 0 || !byLabel.count(label)) continue;
                const Scene& s = *byLabel[label];
                for (auto it = std::sregex_iterator(line.begin(), line.end(), param);
                     it != std::sregex_iterator(); ++it) {
                    const std::string name = (*it)[1];
                    const bool handed = name == "PlayerName" || name == "PlayerCallName" ||
                                        (s.handed == Handed::RESCUE_DAY && name == "KYUUJO_DAY") ||
                                        (s.handed == Handed::COWORKERS &&
                                         std::regex_match(name, std::regex("PEOPLE_NAME0[1-4]")));
                    EXPECT_TRUE(handed)
                        << e.path().filename() << ":" << lineNo << " reads {" << name << "}";
                }
            }
        }
    }
    EXPECT_EQ(labelsSeen.size(), Scenes().size());
}

TEST(OpeningEndingStory, TheBossRemembersEachOfTheFourAndNobodyElse) {
    const Scene* boss = nullptr;
    for (const Scene& s : Scenes()) {
        if (s.handed == Handed::COWORKERS) boss = &s;
    }
    ASSERT_NE(boss, nullptr);
    std::vector<std::string> all;
    for (const auto& row : Coworkers())
        all.push_back(FamilyName(row.at("name").get<std::string>()));
    ASSERT_GE(all.size(), 4u);
    const TypedName name = Typed("長谷部　遥");  // shares no family name with the office
    // Every co-worker once in every slot, with the three after them in the table.
    for (size_t who = 0; who < all.size(); ++who) {
        for (size_t slot = 0; slot < 4; ++slot) {
            Four four;
            for (size_t k = 0; k < 4; ++k)
                four.push_back(all[(who + (k + 4 - slot) % 4) % all.size()]);
            SCOPED_TRACE(four[0] + " " + four[1] + " " + four[2] + " " + four[3]);
            const Playthrough p = Play(*boss, name, four);
            ASSERT_TRUE(p.errors.empty()) << p.errors.front();
            for (const std::string& family : all) {
                int32_t mentions = 0;
                for (const std::string& line : p.lines)
                    mentions += TextOf(line).find(family) != std::string::npos;
                const bool chosen = std::find(four.begin(), four.end(), family) != four.end();
                // The roll call names the four; each of them also gets a memory of their own.
                if (chosen) {
                    EXPECT_GE(mentions, 2) << family << " is named but not remembered";
                } else {
                    EXPECT_EQ(mentions, 0) << family << " was not among the four";
                }
            }
        }
    }
}

// The notebook's silent person updates that belong to these scenes, each granted where its news is
// told.
TEST(OpeningEndingStory, NotebookUpdatesComeWhereTheStoryTellsThem) {
    const std::map<std::string, int32_t> grantedIn = {
        {"19", 7},   // the co-workers chosen, once the choice is made
        {"20", 5},   // the boss, when he speaks
        {"27", 56},  // Shikano and Kakogawa dead, when Bandou tells it
        {"28", 59},  // the four dead, when the boss tells it
        {"29", 59},  // the boss alive
    };
    std::map<std::string, std::vector<int32_t>> seen;
    const TypedName name = Typed("佐々木　美咲");
    for (const Scene& s : Scenes()) {
        for (const story::Call& c : Play(s, name).calls) {
            if (c.name == "SetPushSlide") seen[c.arg3].push_back(s.number);
        }
    }
    for (const auto& [kind, number] : grantedIn) {
        EXPECT_EQ(seen[kind], std::vector<int32_t>{number}) << "notice kind " << kind;
    }
    for (const auto& [kind, where] : seen) {
        EXPECT_TRUE(grantedIn.count(kind))
            << "notice kind " << kind << " belongs to the elevator's story";
    }
}

TEST(OpeningEndingStory, CallsAreOnesTheGameUnderstands) {
    const std::set<std::string> music = {"haikou",    "hirahira", "taihuu_00",
                                         "taihuu_01", "kaji",     "tozashita_kokoro"};
    const TypedName name = Typed("佐々木　美咲");
    for (const Scene& s : Scenes()) {
        for (const story::Call& c : Play(s, name).calls) {
            SCOPED_TRACE(Label(s.number) + ": @call " + c.ToString());
            if (c.name == "SetLastMessage") {
                EXPECT_TRUE(c.arg3.empty() && c.arg4.empty());
            } else if (c.name == "PlayBGM") {
                EXPECT_TRUE(music.count(c.arg3));
            } else if (c.name == "SetPushSlide") {
                int32_t kind = -1;
                EXPECT_TRUE(ZnNovelMain::ParseDecimal(c.arg3, kind) && kind >= 0 && kind <= 29);
            } else {
                ADD_FAILURE() << "no cabin, phone or fire outside the elevator";
            }
        }
    }
}

// The office plays each co-worker's lines as a generic text scene with their name on the plate.
TEST(OpeningEndingStory, CoworkerLinesFitTheTextBox) {
    const story::TextBox box = story::NovelTextBox();
    ASSERT_GT(box.MaxRows(), 0);
    for (const auto& row : Coworkers()) {
        for (const char* field : {"comment", "yesComment", "noComment"}) {
            const std::string text = row.at(field).get<std::string>();
            SCOPED_TRACE(row.at("name").get<std::string>() + " " + field);
            EXPECT_FALSE(text.empty());
            const auto rows = story::LayOut(text, box);
            EXPECT_LE(static_cast<int32_t>(rows.size()), box.MaxRows()) << text;
            EXPECT_FALSE(story::HasScrap(rows)) << text;
        }
    }
}

TEST(OpeningEndingStory, TheTextBoxModelBreaksRowsLikeTheRenderer) {
    const story::TextBox box{624, 236, 32, 1.4f};
    ASSERT_EQ(box.MaxRows(), 5);
    const std::string nineteen = "あいうえおかきくけこさしすせそたちつて";
    EXPECT_EQ(story::LayOut(nineteen, box).size(), 1u);
    // Closing punctuation hangs on a full row instead of starting the next.
    EXPECT_EQ(story::LayOut(nineteen + "。", box).size(), 1u);
    const auto scrap = story::LayOut(nineteen + "と。", box);
    ASSERT_EQ(scrap.size(), 2u);
    EXPECT_TRUE(story::HasScrap(scrap));
    // A row the writer broke is never a scrap, however short.
    EXPECT_FALSE(story::HasScrap(story::LayOut(nineteen + "\nと。", box)));
    EXPECT_FALSE(story::HasScrap(story::LayOut(nineteen + "とても", box)));
    // Narrow characters take half a row's cell; colour tags take none.
    EXPECT_EQ(story::LayOut(std::string(39, '1'), box).size(), 1u);
    EXPECT_EQ(story::LayOut("<color=#ff0000>" + nineteen + "</color>", box).size(), 1u);
    EXPECT_EQ(
        story::LayOut(nineteen + nineteen + nineteen + nineteen + nineteen + "あ", box).size(), 6u);
}

TEST(OpeningEndingStory, NoPlaceholderText) {
    const std::vector<std::string> banned = {"TODO",       "FIXME",  "XXX",  "ダミー",
                                             "仮テキスト", "テスト", "lorem"};
    for (const char* dir : {"opening", "ending"}) {
        for (const auto& e : std::filesystem::directory_iterator(story::kScenarioDir + "/" + dir)) {
            std::ifstream in(e.path(), std::ios::binary);
            std::stringstream ss;
            ss << in.rdbuf();
            for (const std::string& word : banned) {
                EXPECT_EQ(ss.str().find(word), std::string::npos)
                    << e.path().filename() << ": " << word;
            }
        }
    }
}

}  // namespace
