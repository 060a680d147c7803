// The conversation series of the five characters as the game asks for them: every label the
// scenario progress can choose has a whole scene, every question of the outcome table is asked
// by its own character with both answers reported, and the scenes that change the game's state
// (the rain-boots call, the mask call, the fire's end, the sprinkler) call what the turn rules
// read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "StoryPlayer.h"
#include "data/ScenarioData.h"
#include "definitions/NovelDef.h"
#include "platform/vn/VnEngine.h"
#include "platform/vn/VnLibrary.h"

namespace {

using NOVEL_TYPE = NovelDefine::NOVEL_TYPE;
using CK = CharaDefine::CHARA_KIND;
using ST = NovelDef::CHARA_SCENARIO_TYPE;

using story::kScenarioDir;
const std::string kTalkPrefix = "scenario/talk/";
constexpr int32_t kMinLines = 8;

struct TalkScene {
    CK chara;
    std::string label;
};

const std::vector<CK>& Charas() {
    static const std::vector<CK> all = {CK::SHIKANO_YUKO, CK::SISTER, CK::BANDO_TUYOSHI,
                                        CK::AMANO_SHINNICHI, CK::KAKOGAWA_NOBUO};
    return all;
}

// Every conversation label the scenario progress can hand the novel player, built as the game
// builds it.
const std::vector<TalkScene>& TalkScenes() {
    static const std::vector<TalkScene> scenes = [] {
        std::vector<TalkScene> out;
        for (CK k : Charas()) {
            const std::string mainPrefix = NovelDef::GetCharaScenarioLabel(ST::MAIN, k);
            const std::string endPrefix = NovelDef::GetCharaScenarioLabel(ST::END, k);
            for (int32_t i = 0; i < ScenarioData::CHARA_SCENARIO_END_INDEX; ++i) {
                out.push_back({k, mainPrefix + ScenarioData::ConvIntToString(i)});
                out.push_back({k, NovelDef::GetCharaScenarioLabel(ST::SUB, k) +
                                      ScenarioData::ConvIntToString(i)});
            }
            for (int32_t i = 0; i < ScenarioData::END_SCENARIO_NUM; ++i) {
                out.push_back({k, endPrefix + ScenarioData::ConvIntToString(i)});
                out.push_back({k, endPrefix + std::to_string(21 + i)});
            }
            for (int32_t i = 0; i < ScenarioData::MOTHER_DEATH_MAIN_SCENARIO_NUM; ++i) {
                out.push_back({k, mainPrefix + std::to_string(21 + i)});
            }
            // Shikano is never talked to after her death: calling out to her has scenes of its own.
            if (k != CK::SHIKANO_YUKO) {
                for (int32_t i = 0; i < ScenarioData::SHIKANO_DEATH_MAIN_SCENARIO_NUM; ++i) {
                    out.push_back({k, mainPrefix + std::to_string(31 + i)});
                }
                for (int32_t i = 0; i < ScenarioData::END_SCENARIO_NUM; ++i) {
                    out.push_back({k, endPrefix + std::to_string(31 + i)});
                }
            }
            out.push_back({k, NovelDef::GetUtsuScenarioLabel(k)});
            for (int32_t n = 0; n < ScenarioData::TAIHUU_SCENARIO_NUM; ++n) {
                out.push_back({k, NovelDef::GetNovelLavel(NOVEL_TYPE::TAIHUU, n, k)});
            }
            const bool fourthFire = k == CK::SHIKANO_YUKO || k == CK::KAKOGAWA_NOBUO;
            for (int32_t n = 0; n < ScenarioData::KAJI_SCENARIO_NUM + (fourthFire ? 1 : 0); ++n) {
                out.push_back({k, NovelDef::GetNovelLavel(NOVEL_TYPE::KAJI, n, k)});
            }
        }
        out.push_back({CK::SHIKANO_YUKO, "鹿野台風のシナリオ4:50004"});
        return out;
    }();
    return scenes;
}

// Whose question each kind is (the outcome table names the character in the kind).
CK QuestionOwner(int32_t kind) {
    static const std::map<int32_t, CK> owner = {
        {1, CK::KAKOGAWA_NOBUO},  {2, CK::BANDO_TUYOSHI},   {3, CK::SISTER},
        {4, CK::SISTER},          {5, CK::SISTER},          {6, CK::AMANO_SHINNICHI},
        {7, CK::AMANO_SHINNICHI}, {8, CK::AMANO_SHINNICHI}, {9, CK::SHIKANO_YUKO},
        {10, CK::SHIKANO_YUKO},   {11, CK::SHIKANO_YUKO},   {12, CK::SHIKANO_YUKO},
        {13, CK::KAKOGAWA_NOBUO}, {14, CK::KAKOGAWA_NOBUO}, {15, CK::KAKOGAWA_NOBUO},
        {16, CK::SISTER},         {17, CK::BANDO_TUYOSHI},  {18, CK::AMANO_SHINNICHI},
        {19, CK::KAKOGAWA_NOBUO},
    };
    const auto it = owner.find(kind);
    return it == owner.end() ? CK::NONE : it->second;
}

using story::Call;
using story::Library;
using story::Playthrough;

const std::vector<std::string>& CommandNames() {
    static const std::vector<std::string> names = {
        "SetSelectKind",
        "SetSelectAnswer",
        "SetLastMessage",
        "PlayBGM",
        "DenpaDispOn",
        "StatusBarUpdate",
        "StatusBarMask",
        "CameraChange",
        "MainProcDestroyBlackMask",
        "SetKajiEff",
        "DisibleKajiEffSoon",
        "SetRoomCondition",
        "CreateBlackMask",
        "DestroyBlackMask",
        "PlayerLightOnOff",
        "SetElevatorCollider",
        "SetTaihuuSisterCall",
        "SetKajiBandouCall",
        "SetShikanoBouhanbuzerKaiwa",
        "SetPushSlide",
    };
    return names;
}

class TalkStoryTest : public ::testing::Test {
  protected:
    static Playthrough Play(const std::string& label, size_t choice = 0,
                            const std::map<std::string, VnValue>& params = {}) {
        static const std::vector<story::Command> commands = [] {
            std::vector<story::Command> out;
            for (const std::string& name : CommandNames()) out.push_back({name, "", ""});
            return out;
        }();
        return story::Play(label, commands, choice, params);
    }

    static std::vector<std::filesystem::path> TalkFiles() {
        std::vector<std::filesystem::path> files;
        const std::string dir = kScenarioDir + "/talk";
        if (!std::filesystem::is_directory(dir)) return files;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
            if (e.is_regular_file() && e.path().extension() == ".txt") files.push_back(e.path());
        }
        std::sort(files.begin(), files.end());
        return files;
    }

    // The question a scene asks, 0 when it asks none.
    static int32_t AskedKind(const Playthrough& p) {
        for (const Call& c : p.calls) {
            if (c.name == "SetSelectKind") return std::atoi(c.arg3.c_str());
        }
        return 0;
    }
};

TEST_F(TalkStoryTest, SheetsParseWithoutFaults) {
    ASSERT_FALSE(TalkFiles().empty());
    for (const VnError& e : Library().GetErrors()) {
        EXPECT_NE(e.loc.file.rfind(kTalkPrefix, 0), 0u) << e.ToString();
    }
}

TEST_F(TalkStoryTest, EveryConversationTheGameCanChoosePlaysAWholeScene) {
    for (const TalkScene& s : TalkScenes()) {
        SCOPED_TRACE(s.label);
        if (!Library().Has(s.label)) {
            ADD_FAILURE() << "no scene";
            continue;
        }
        for (size_t choice : {size_t{0}, size_t{1}}) {
            const Playthrough p = Play(s.label, choice);
            EXPECT_TRUE(p.ended) << "never ends";
            EXPECT_TRUE(p.errors.empty()) << p.errors.front();
            EXPECT_GE(static_cast<int32_t>(p.lines.size()), kMinLines) << "choice " << choice;
            for (const std::string& line : p.lines) {
                const size_t colon = line.find(':');
                EXPECT_FALSE(line.substr(colon == std::string::npos ? 0 : colon + 1).empty())
                    << "an empty message: a parameter the game does not set";
            }
            if (p.choicesOffered == 0) break;
        }
    }
}

TEST_F(TalkStoryTest, EveryTalkSheetSceneIsOneTheGameAsksFor) {
    std::set<std::string> known;
    for (const TalkScene& s : TalkScenes()) known.insert(s.label);
    for (const auto& scene : Library().GetScenes()) {
        if (scene->m_loc.file.rfind(kTalkPrefix, 0) != 0) continue;
        EXPECT_TRUE(known.count(scene->m_label))
            << scene->m_loc.ToString() << ": " << scene->m_label;
    }
}

TEST_F(TalkStoryTest, NoPlaceholderText) {
    const std::vector<std::string> banned = {"todo",   "fixme", "仮",    "テスト",
                                             "ダミー", "lorem", "ipsum", "xxx"};
    for (const auto& path : TalkFiles()) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        std::string lower = ss.str();
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        for (const std::string& word : banned) {
            EXPECT_EQ(lower.find(word), std::string::npos)
                << path.filename() << " contains \"" << word << "\"";
        }
    }
}

// Whichever answer the player gives, the mark sits on the line the scene really ends with: nothing
// is said after it (a reply left below the mark is skipped past, its question read alone).
TEST_F(TalkStoryTest, SkippingStopsAtTheLastLineOfEachConversation) {
    for (const TalkScene& s : TalkScenes()) {
        for (size_t choice = 0; choice < 4; ++choice) {
            SCOPED_TRACE(s.label + ", choice " + std::to_string(choice));
            const Playthrough p = Play(s.label, choice);
            if (!p.errors.empty() && p.errors.front().rfind("no choice", 0) == 0) break;
            const auto marks = std::count(p.events.begin(), p.events.end(), "call SetLastMessage");
            ASSERT_EQ(marks, 1) << "last-line marks";
            ASSERT_GE(p.events.size(), 2u);
            EXPECT_EQ(p.events[p.events.size() - 1], "msg");
            EXPECT_EQ(p.events[p.events.size() - 2], "call SetLastMessage");
            if (p.choicesOffered == 0) break;
        }
    }
}

// Each question is asked by its own character, before its choice, and each of the two choices
// reports its own answer: the first is the table's answer 01.
TEST_F(TalkStoryTest, EveryQuestionIsAskedByItsCharacterWithBothAnswersReported) {
    std::map<int32_t, std::vector<std::string>> askedIn;
    for (const TalkScene& s : TalkScenes()) {
        SCOPED_TRACE(s.label);
        const Playthrough first = Play(s.label, 0);
        const int32_t kind = AskedKind(first);
        if (first.choicesOffered == 0) {
            EXPECT_EQ(kind, 0) << "a question without a choice";
            continue;
        }
        ASSERT_GE(kind, 1) << "a choice without a question: the outcome would ignore the answer";
        ASSERT_LE(kind, 19);
        EXPECT_EQ(first.choicesOffered, 1)
            << "one question to a conversation: only the last answer counts";
        EXPECT_EQ(QuestionOwner(kind), s.chara)
            << "question " << kind << " asked by the wrong character";
        askedIn[kind].push_back(s.label);

        const Playthrough second = Play(s.label, 1);
        EXPECT_EQ(AskedKind(second), kind);
        std::vector<std::string> answers[2];
        for (int32_t i = 0; i < 2; ++i) {
            for (const Call& c : (i == 0 ? first : second).calls) {
                if (c.name == "SetSelectAnswer") answers[i].push_back(c.arg3);
            }
        }
        EXPECT_EQ(answers[0], std::vector<std::string>{"1"});
        EXPECT_EQ(answers[1], std::vector<std::string>{"2"});
        EXPECT_NE(first.lines, second.lines) << "both answers play the same lines";
        // The question must be set before the answer, or the novel player clears the answer.
        const auto kindAt = std::find(first.events.begin(), first.events.end(),
                                      "call SetSelectKind " + std::to_string(kind));
        const auto answerAt =
            std::find(first.events.begin(), first.events.end(), "call SetSelectAnswer 1");
        EXPECT_LT(kindAt, answerAt);
    }
    for (int32_t kind = 1; kind <= 19; ++kind) {
        EXPECT_FALSE(askedIn[kind].empty()) << "question " << kind << " is never asked";
        EXPECT_LE(askedIn[kind].size(), 1u)
            << "question " << kind << " is asked in " << askedIn[kind].front() << " and "
            << askedIn[kind].back();
    }
}

// The turn rules read what these scenes call: the sister's rain-boots call and Bandou's mask call
// happen in exactly one scene each, of that character in that disaster; the fire goes out only in
// Shikano's end-of-fire scene.
TEST_F(TalkStoryTest, DisasterCallsAreMadeWhereTheStoryTellsThem) {
    struct Want {
        std::string call;
        std::string label;
    };
    const std::vector<Want> wants = {
        {"SetTaihuuSisterCall", NovelDef::GetNovelLavel(NOVEL_TYPE::TAIHUU, 0, CK::SISTER)},
        {"SetKajiBandouCall", NovelDef::GetNovelLavel(NOVEL_TYPE::KAJI, 0, CK::BANDO_TUYOSHI)},
        {"SetKajiEff off", NovelDef::GetNovelLavel(NOVEL_TYPE::KAJI, 3, CK::SHIKANO_YUKO)},
        {"SetRoomCondition 火事 off",
         NovelDef::GetNovelLavel(NOVEL_TYPE::KAJI, 3, CK::SHIKANO_YUKO)},
    };
    for (const Want& w : wants) {
        std::vector<std::string> by;
        for (const TalkScene& s : TalkScenes()) {
            for (size_t choice : {size_t{0}, size_t{1}}) {
                if (Play(s.label, choice).HasCall(w.call)) {
                    by.push_back(s.label);
                    break;
                }
            }
        }
        EXPECT_EQ(by, std::vector<std::string>{w.label}) << w.call;
    }
    // No conversation sets the fire going or changes the cabin otherwise.
    for (const TalkScene& s : TalkScenes()) {
        const Playthrough p = Play(s.label);
        EXPECT_FALSE(p.HasCall("SetKajiEff on") || p.HasCall("SetRoomCondition 火事 on"))
            << s.label;
    }
}

TEST_F(TalkStoryTest, KakogawaScenesShowWhatTheGameHandsThem) {
    // The sprinkler: a player who already talked with him in the fire hears him go on from there.
    const std::string sprinkler = NovelDef::GetNovelLavel(NOVEL_TYPE::KAJI, 3, CK::KAKOGAWA_NOBUO);
    const Playthrough asked = Play(sprinkler, 0, {{"KAJI_KAKOGAWA_FLAG", VnValue::Bool(true)}});
    const Playthrough first = Play(sprinkler);
    EXPECT_TRUE(asked.errors.empty());
    EXPECT_NE(asked.lines, first.lines);
    EXPECT_GE(static_cast<int32_t>(asked.lines.size()), kMinLines);

    // Some of his later talks remember the phone the player lent him.
    int32_t remembering = 0;
    for (const TalkScene& s : TalkScenes()) {
        if (s.chara != CK::KAKOGAWA_NOBUO) continue;
        const Playthrough lent = Play(s.label, 0, {{"KAKOGAWA_ZATUDAN_FLAG", VnValue::Bool(true)}});
        EXPECT_TRUE(lent.errors.empty()) << s.label;
        EXPECT_GE(static_cast<int32_t>(lent.lines.size()), kMinLines) << s.label;
        if (lent.lines != Play(s.label).lines) ++remembering;
    }
    EXPECT_GE(remembering, 1);
}

}  // namespace
