// The main line of the story as the game plays it: every scene the elevator's schedule, the
// tutorials and the generic text scene ask for exists, parses, reads as a real scene, and calls
// the game's commands where the story grants items, notebook entries, music and cabin changes.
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
#include "novel/ZnNovelMain.h"
#include "platform/vn/VnEngine.h"
#include "platform/vn/VnLibrary.h"

namespace {

using NOVEL_TYPE = NovelDefine::NOVEL_TYPE;

using story::kScenarioDir;
const std::string kMainPrefix = "scenario/main/";

// One scene of this part of the story and how much a reader must get from it.
struct MainScene {
    std::string label;
    int32_t minLines = 6;
    bool marksLast = true;  // skipping stops at its last line (SetLastMessage right before it)
};

std::string Opening(int32_t n) {
    return NovelDef::GetNovelLavel(NOVEL_TYPE::OPENING, n);
}

// Every label this part of the story owns, built the way the game builds them.
const std::vector<MainScene>& MainScenes() {
    static const std::vector<MainScene> scenes = [] {
        // The turning points carry their moment: meeting Shikano, holding her hand, the flood, the
        // fire, the mother's death, Shikano's death, the dying phone and the rescue.
        const std::set<int32_t> turningPoints = {20, 24, 37, 42, 43, 44, 50, 51, 52, 54};
        // Scenes that play again and again keep no stop mark: a reader skipping them wants on.
        const std::set<std::string> repeated = {NovelDef::GetNovelLavel(NOVEL_TYPE::ETC, 0),
                                                Opening(22)};

        std::vector<MainScene> out;
        auto add = [&](const std::string& label, int32_t minLines, bool marksLast) {
            out.push_back({label, minLines, marksLast && !repeated.count(label)});
        };
        std::vector<int32_t> opening;
        for (int32_t n = 8; n <= 54; ++n) opening.push_back(n);
        for (int32_t n : {61, 62, 66, 68, 69, 70}) opening.push_back(n);
        for (int32_t n : opening) add(Opening(n), turningPoints.count(n) ? 15 : 6, true);
        for (int32_t n = 0; n <= 6; ++n) add(NovelDef::GetNovelLavel(NOVEL_TYPE::ETC, n), 6, true);
        for (int32_t n = 0; n <= 2; ++n)
            add(NovelDef::GetNovelLavel(NOVEL_TYPE::DENWA_119, n), 6, true);
        for (int32_t n = 0; n <= 28; ++n)
            add(NovelDef::GetNovelLavel(NOVEL_TYPE::TUTORIAL, n), 6, true);
        // Her cries of pain are never counted as read, so they never stop a skip either.
        for (int32_t n = 0; n <= 3; ++n)
            add(NovelDef::GetNovelLavel(NOVEL_TYPE::SHIKANO_ITAI, n), 6, false);
        for (int32_t n = 0; n <= 16; ++n) {
            add(NovelDef::GetNovelLavel(NOVEL_TYPE::BATTERY_ZERO_COMMENT, n), 6, true);
        }
        for (const char* l :
             {"鹿野痛がった後に話しかけた１:5905", "鹿野痛がった後に話しかけた２:5906",
              "鹿野痛がった後に話しかけた３:5907"}) {
            add(l, 6, true);
        }
        // Calling out to her after her death cycles through five scenes, as the game asks for them.
        ScenarioData cycle;
        for (int32_t i = 0; i < 5; ++i) add(cycle.GetShikanoDeathYobikakeNovelLabel(), 6, false);
        return out;
    }();
    return scenes;
}

bool IsMainLabel(const std::string& label) {
    const auto& all = MainScenes();
    return std::any_of(all.begin(), all.end(),
                       [&](const MainScene& s) { return s.label == label; });
}

using story::Call;
using story::Library;
using story::Playthrough;

class MainStoryTest : public ::testing::Test {
  protected:
    // The novel player's own table of commands, with the defaults it gives empty arguments.
    static const std::vector<story::Command>& Commands() {
        static const std::vector<story::Command> commands = [] {
            std::vector<story::Command> out;
            for (const auto& c : ZnNovelMain::GetCommandTable())
                out.push_back({c.name, c.default3, c.default4});
            return out;
        }();
        return commands;
    }
    static Playthrough Play(const std::string& label,
                            const std::map<std::string, VnValue>& params = {}) {
        return story::Play(label, Commands(), 0, params);
    }

    static std::vector<std::filesystem::path> MainFiles() {
        std::vector<std::filesystem::path> files;
        for (const auto& e :
             std::filesystem::recursive_directory_iterator(kScenarioDir + "/main")) {
            if (e.is_regular_file() && e.path().extension() == ".txt") files.push_back(e.path());
        }
        std::sort(files.begin(), files.end());
        return files;
    }
};

TEST_F(MainStoryTest, SheetsParseWithoutFaultsAndShareNoLabelWithOtherSheets) {
    ASSERT_FALSE(MainFiles().empty());
    for (const VnError& e : Library().GetErrors()) {
        const bool inMainSheet = e.loc.file.rfind(kMainPrefix, 0) == 0;
        bool aboutMainLabel = false;
        for (const MainScene& s : MainScenes()) {
            if (e.message.find("\"" + s.label + "\"") != std::string::npos) aboutMainLabel = true;
        }
        EXPECT_FALSE(inMainSheet || aboutMainLabel) << e.ToString();
    }
}

TEST_F(MainStoryTest, EveryLabelPlaysAWholeSceneOfRealLines) {
    for (const MainScene& s : MainScenes()) {
        SCOPED_TRACE(s.label);
        if (!Library().Has(s.label)) {
            ADD_FAILURE() << "no scene";
            continue;
        }
        const Playthrough p = Play(s.label);
        EXPECT_TRUE(p.ended) << "never ends";
        EXPECT_TRUE(p.errors.empty()) << p.errors.front();
        EXPECT_FALSE(p.offeredChoice) << "the main line asks no questions; the conversations do";
        EXPECT_GE(static_cast<int32_t>(p.lines.size()), s.minLines);
        for (const std::string& line : p.lines) {
            const std::string text =
                line.substr(line.find(':') == std::string::npos ? 0 : line.find(':') + 1);
            EXPECT_FALSE(text.empty()) << "an empty message: a parameter the game did not set";
        }
    }
}

TEST_F(MainStoryTest, EveryMainSheetSceneIsOneTheGameAsksFor) {
    // A scene under a misspelt label (a half-width digit, a missing colon) would never play.
    for (const auto& scene : Library().GetScenes()) {
        if (scene->m_loc.file.rfind(kMainPrefix, 0) != 0) continue;
        EXPECT_TRUE(IsMainLabel(scene->m_label))
            << scene->m_loc.ToString() << ": " << scene->m_label;
    }
}

TEST_F(MainStoryTest, NoPlaceholderText) {
    const std::vector<std::string> banned = {"TODO",   "FIXME", "仮",   "テスト",
                                             "ダミー", "lorem", "ipsum"};
    for (const auto& path : MainFiles()) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        std::string text = ss.str();
        std::string lower = text;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        for (const std::string& word : banned) {
            std::string w = word;
            std::transform(w.begin(), w.end(), w.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            EXPECT_EQ(lower.find(w), std::string::npos)
                << path.filename() << " contains \"" << word << "\"";
        }
    }
}

TEST_F(MainStoryTest, SkippingStopsAtTheLastLineOfEachStoryScene) {
    for (const MainScene& s : MainScenes()) {
        SCOPED_TRACE(s.label);
        const Playthrough p = Play(s.label);
        const auto marks = std::count(p.events.begin(), p.events.end(), "call SetLastMessage");
        if (!s.marksLast) {
            EXPECT_EQ(marks, 0);
            continue;
        }
        if (marks != 1 || p.events.size() < 2) {
            ADD_FAILURE() << marks << " last-line marks";
            continue;
        }
        // The mark must come right before the scene's final line, or skipping stops too early or
        // runs past the end.
        EXPECT_EQ(p.events[p.events.size() - 1], "msg");
        EXPECT_EQ(p.events[p.events.size() - 2], "call SetLastMessage");
    }
}

bool IsDecimal(const std::string& s, int32_t lo, int32_t hi) {
    if (s.empty() || s.size() > 6) return false;
    if (!std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); }))
        return false;
    const int32_t n = std::stoi(s);
    return n >= lo && n <= hi;
}

bool OnOff(const std::string& s) {
    return s == "on" || s == "off";
}

// Why a call would do nothing, or the wrong thing, in the game; empty when it is sound.
std::string CallFault(const Call& c) {
    static const std::set<std::string> music = {
        "haikou", "hirahira", "taihuu_00", "taihuu_01", "kaji", "tozashita_kokoro", "off"};
    static const std::set<std::string> noArgs = {
        "SetLastMessage",      "DenpaDispOn",
        "StatusBarUpdate",     "MainProcDestroyBlackMask",
        "DisibleKajiEffSoon",  "DestroyBlackMask",
        "SetElevatorCollider", "SetTaihuuSisterCall",
        "SetKajiBandouCall",   "SetShikanoBouhanbuzerKaiwa"};
    if (noArgs.count(c.name)) return c.arg3.empty() && c.arg4.empty() ? "" : "takes no arguments";
    if (c.name == "PlayBGM") {
        if (!music.count(c.arg3)) return "unknown music \"" + c.arg3 + "\"";
        return c.arg4.empty() || IsDecimal(c.arg4, 0, 36000) ? "" : "fade frames must be a number";
    }
    if (c.name == "StatusBarMask")
        return OnOff(c.arg3) && IsDecimal(c.arg4, 0, 36000) ? "" : "on/off and frames";
    if (c.name == "CameraChange")
        return IsDecimal(c.arg3, 0, 4) && c.arg4.empty() ? "" : "camera 0 to 4";
    if (c.name == "SetKajiEff" || c.name == "PlayerLightOnOff")
        return OnOff(c.arg3) ? "" : "on or off";
    if (c.name == "SetRoomCondition") return c.arg3 == "火事" && OnOff(c.arg4) ? "" : "火事 on|off";
    if (c.name == "CreateBlackMask") return IsDecimal(c.arg3, 0, 36000) ? "" : "fade frames";
    if (c.name == "SetPushSlide")
        return IsDecimal(c.arg3, 0, 29) && c.arg4.empty() ? "" : "notice kind 0 to 29";
    return "not used by the main line";
}

TEST_F(MainStoryTest, EveryCommandIsCalledWithArgumentsTheGameUnderstands) {
    for (const MainScene& s : MainScenes()) {
        const Playthrough p = Play(s.label);
        for (const Call& c : p.calls) {
            EXPECT_EQ(CallFault(c), "") << s.label << ": @call " << c.ToString();
        }
    }
}

// The commands each scene must call, in this order (other calls may come between).
struct Grant {
    std::string label;
    std::vector<std::string> calls;
};

TEST_F(MainStoryTest, ScenesGrantWhatTheStoryGivesWhereItGivesIt) {
    const std::vector<Grant> grants = {
        {Opening(8), {"PlayerLightOnOff on"}},
        {Opening(9), {"SetPushSlide 4"}},
        {Opening(11), {"SetPushSlide 0", "DenpaDispOn", "SetPushSlide 10", "SetPushSlide 3"}},
        {Opening(12), {"SetPushSlide 5"}},
        {NovelDef::GetNovelLavel(NOVEL_TYPE::DENWA_119, 1), {"SetPushSlide 21", "SetPushSlide 6"}},
        {Opening(15), {"SetPushSlide 18"}},
        {NovelDef::GetNovelLavel(NOVEL_TYPE::ETC, 2), {"SetPushSlide 16"}},
        {NovelDef::GetNovelLavel(NOVEL_TYPE::ETC, 3), {"SetPushSlide 9"}},
        {Opening(20), {"CameraChange 4", "CameraChange 0"}},
        {Opening(21), {"SetPushSlide 22"}},
        {Opening(25), {"MainProcDestroyBlackMask"}},
        {Opening(26), {"SetPushSlide 23", "SetPushSlide 17"}},
        {Opening(27), {"SetPushSlide 13"}},
        {Opening(28), {"SetPushSlide 7"}},
        {Opening(34), {"PlayBGM taihuu_00", "SetPushSlide 11"}},
        {Opening(35), {"PlayBGM taihuu_01"}},
        {Opening(38), {"SetPushSlide 14"}},
        {Opening(40), {"PlayBGM haikou"}},
        {Opening(42),
         {"SetRoomCondition 火事 on", "SetKajiEff on", "PlayBGM kaji", "SetPushSlide 8"}},
        {Opening(43), {"SetPushSlide 15", "SetPushSlide 12"}},
        {Opening(44), {"SetPushSlide 24"}},
        {Opening(49), {"SetPushSlide 25"}},
        // The banner must come first: once the buzzer is held, the notice for it is never shown.
        // Both wait until her last words are over.
        {Opening(51),
         {"PlayBGM tozashita_kokoro", "SetPushSlide 2", "SetShikanoBouhanbuzerKaiwa",
          "SetPushSlide 26"}},
        {Opening(54), {"StatusBarMask on 60"}},
        {Opening(61), {"StatusBarMask on 30"}},
        {Opening(62), {"SetElevatorCollider"}},
        {Opening(66), {"DisibleKajiEffSoon", "StatusBarMask on 60", "CreateBlackMask 120"}},
        {Opening(68), {"CreateBlackMask 60", "DestroyBlackMask", "PlayerLightOnOff off"}},
    };
    for (const Grant& g : grants) {
        SCOPED_TRACE(g.label);
        const Playthrough p = Play(g.label);
        size_t at = 0;
        for (const std::string& want : g.calls) {
            while (at < p.calls.size() && p.calls[at].ToString() != want) ++at;
            EXPECT_LT(at, p.calls.size()) << "missing, or out of order: @call " << want;
            if (at < p.calls.size()) ++at;
        }
    }
}

TEST_F(MainStoryTest, EveryNoticeTheStoryOwesIsGrantedByExactlyOneScene) {
    // Kinds 1 (the hand rail, given by the work itself), 19, 20 and 27 to 29 (the office and the
    // endings) belong to other parts of the game.
    std::map<std::string, std::vector<std::string>> grantedBy;
    for (const MainScene& s : MainScenes()) {
        for (const Call& c : Play(s.label).calls) {
            if (c.name == "SetPushSlide") grantedBy[c.arg3].push_back(s.label);
        }
    }
    for (int32_t kind :
         {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 21, 22, 23, 24, 25, 26}) {
        const auto it = grantedBy.find(std::to_string(kind));
        ASSERT_NE(it, grantedBy.end()) << "notice kind " << kind << " is never granted";
        EXPECT_EQ(it->second.size(), 1u) << "notice kind " << kind << " is granted by "
                                         << it->second.front() << " and " << it->second.back();
    }
}

TEST_F(MainStoryTest, FlagVariantsShowWhatTheGameHandsThem) {
    // Holding her hand: the game hands the spirit gain over as an extra message.
    const Playthrough hand =
        Play(Opening(24), {{"EXC_MESSAGE_00", VnValue::Text("精神が3上昇した。")}});
    EXPECT_NE(std::find(hand.lines.begin(), hand.lines.end(), "精神が3上昇した。"),
              hand.lines.end());
    EXPECT_EQ(hand.lines.size(), Play(Opening(24)).lines.size() + 1);
    // It comes after the moment it rewards, as the scene's marked last line.
    EXPECT_EQ(hand.lines.back(), "精神が3上昇した。");
    ASSERT_GE(hand.events.size(), 2u);
    EXPECT_EQ(hand.events[hand.events.size() - 2], "call SetLastMessage");

    // Kakogawa's small talk remembers the phone the player lent him.
    const std::string zatudan = NovelDef::GetNovelLavel(NOVEL_TYPE::ETC, 6);
    const Playthrough lent = Play(zatudan, {{"KAKOGAWA_ZATUDAN_FLAG", VnValue::Bool(true)}});
    const Playthrough notLent = Play(zatudan);
    EXPECT_TRUE(lent.errors.empty());
    EXPECT_GT(lent.lines.size(), notLent.lines.size());
    EXPECT_NE(lent.lines, notLent.lines);
}

// The generic text scene shows exactly the lines the game hands it, each with its speaker and the
// sound that says whether something got better or worse.
struct HanyouCase {
    int32_t count;   // HanyouStrCount
    int32_t handed;  // lines whose texts are set
    int32_t shown;   // lines the reader must see
};

TEST_F(MainStoryTest, GenericSceneShowsTheHandedLinesWithSpeakersAndSounds) {
    const HanyouCase cases[] = {{0, 0, 0},    {1, 1, 1},    {3, 3, 3},
                                {15, 15, 15}, {20, 20, 15}, {2, 5, 2}};
    for (const HanyouCase& c : cases) {
        SCOPED_TRACE("HanyouStrCount " + std::to_string(c.count));
        std::map<std::string, VnValue> params = {{"HanyouStrCount", VnValue::Int(c.count)}};
        for (int32_t i = 0; i < c.handed; ++i) {
            char suffix[3];
            std::snprintf(suffix, sizeof suffix, "%02d", i % 100);
            // Odd lines are narration (no speaker); sounds cycle none, up, down.
            params[std::string("HanyouNameStr") + suffix] = VnValue::Text(i % 2 ? "" : "吉澤");
            params[std::string("HanyouStr") + suffix] = VnValue::Text("行" + std::to_string(i));
            params[std::string("ReportSe") + suffix] = VnValue::Int(i % 3);
        }
        const Playthrough p = Play(NovelDef::HANYOU_LABEL, params);
        EXPECT_TRUE(p.ended);
        ASSERT_EQ(static_cast<int32_t>(p.lines.size()), c.shown);
        std::vector<std::string> wantSounds;
        for (int32_t i = 0; i < c.shown; ++i) {
            const std::string text = "行" + std::to_string(i);
            EXPECT_EQ(p.lines[static_cast<size_t>(i)], i % 2 ? text : "吉澤:" + text);
            if (i % 3 == 1) wantSounds.push_back("se report_up");
            if (i % 3 == 2) wantSounds.push_back("se report_down");
        }
        EXPECT_EQ(p.sounds, wantSounds);
    }
}

}  // namespace
