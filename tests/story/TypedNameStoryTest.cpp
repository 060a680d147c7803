// Every scene as a player who typed their own name sees it: nobody calls them by the name the
// game would have given them, no parameter is left unreplaced, and every message and name plate
// fits its box with that name in it. The names are run through the game's own naming rules, so a
// long name is shortened here exactly as it is in play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "StoryPlayer.h"
#include "data/GameData.h"
#include "novel/ZnNovelMain.h"
#include "platform/engine/Ui.h"
#include "scenes/MyRoomInputNameProc.h"

namespace {

// The text window's message area (624 wide, 32-pixel type, line spacing 1.4, 236 high) holds rows
// of 19 full-width characters and five rows; the name plate (300 wide, 30-pixel type) one row of
// ten. Half-width characters take half a column.
constexpr double kMessageColumns = 624.0 / 32.0;
constexpr int32_t kMessageRows = 5;
constexpr double kPlateColumns = 300.0 / 30.0;

// Characters that never start a row: they hang at the end of the row before, as the renderer
// places them.
bool NoLineStart(char32_t c) {
    static const std::u32string list =
        U"、。，．」』）】！？ー…ぁぃぅぇぉっゃゅょァィゥェォッャュョ,.)!?";
    return list.find(c) != std::u32string::npos;
}

std::u32string Decode(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = len == 1 ? c : c & (0x3F >> (len - 1));
        for (int k = 1; k < len && i + static_cast<size_t>(k) < s.size(); ++k) {
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
        }
        out.push_back(cp);
        i += static_cast<size_t>(len);
    }
    return out;
}

// The rows a message takes in a box `columns` wide, wrapping as the renderer does.
std::vector<double> RowWidths(const std::string& shown, double columns) {
    std::vector<double> rows(1, 0);
    std::vector<int32_t> counts(1, 0);
    for (char32_t c : Decode(shown)) {
        if (c == U'\n') {
            rows.push_back(0);
            counts.push_back(0);
            continue;
        }
        const double w = c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F) ? 0.5 : 1.0;
        if (rows.back() + w > columns && counts.back() > 0 && !NoLineStart(c)) {
            rows.push_back(0);
            counts.push_back(0);
        }
        rows.back() += w;
        ++counts.back();
    }
    return rows;
}

struct TypedName {
    std::string why;
    std::string typed;  // as typed into the two fields, family name first
};

// 佐々木　美咲: a name that shares nothing with the default. The others sit at the longest
// name shown whole (seven characters in all) and at the name fields' limit in each field, which
// the game cuts to the family name.
const std::vector<TypedName>& Names() {
    static const std::vector<TypedName> names = {
        {"an unusual name", "佐々木　美咲"},
        {"the longest name shown whole", "長谷川　美智子"},
        {"the fields' limit in each field", "勘解由小路院宮内　佐和子紗英里美奈"},
    };
    return names;
}

// The limit name above holds exactly as many characters per field as the name window takes.
static_assert(MyRoomInputNameProc::NAME_PART_MAX == 8,
              "the limit name's fields are eight characters each");

bool ShowsDefaultName(const std::string& shown) {
    static const std::string family = GameData().GetPlayerCallName();
    static const std::regex reading("よし[、…・　]*ざわ");
    return shown.find(family) != std::string::npos || std::regex_search(shown, reading);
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

TEST(TypedNameStoryTest, EverySceneShowsTheTypedNameAndFitsItsBoxes) {
    ASSERT_FALSE(story::Library().GetScenes().empty());
    for (const TypedName& n : Names()) {
        GameData g;
        g.SetPlayerName(n.typed);
        const std::map<std::string, VnValue> params = {
            {"PlayerName", VnValue::Text(g.GetPlayerName())},
            {"PlayerCallName", VnValue::Text(g.GetPlayerCallName())}};
        ASSERT_FALSE(ShowsDefaultName(g.GetPlayerName()))
            << "the test's own name must differ from the default";
        int32_t faults = 0;
        for (const auto& scene : story::Library().GetScenes()) {
            // Every choice of the scene's question, so each branch is read once.
            for (size_t choice = 0; choice < 4 && faults < 40; ++choice) {
                const story::Playthrough p =
                    story::Play(scene->m_label, Commands(), choice, params);
                const std::string where =
                    n.why + ": " + scene->m_loc.ToString() + " " + scene->m_label;
                if (!p.errors.empty() && p.errors.front().rfind("no choice", 0) == 0) break;
                std::vector<std::string> shown = p.lines;
                shown.insert(shown.end(), p.choices.begin(), p.choices.end());
                for (const std::string& line : shown) {
                    const size_t colon = p.lines.empty() ? std::string::npos : line.find(':');
                    const bool isLine =
                        std::find(p.lines.begin(), p.lines.end(), line) != p.lines.end();
                    const std::string speaker =
                        isLine && colon != std::string::npos ? line.substr(0, colon) : "";
                    const std::string text = RichText::Plain(
                        isLine && colon != std::string::npos ? line.substr(colon + 1) : line);
                    auto fail = [&](const std::string& what) {
                        ++faults;
                        ADD_FAILURE() << where << ": " << what << ": 「" << line << "」";
                    };
                    if (ShowsDefaultName(speaker) || ShowsDefaultName(text))
                        fail("the default name is shown");
                    if (text.find_first_of("{}") != std::string::npos ||
                        speaker.find_first_of("{}") != std::string::npos) {
                        fail("a parameter is shown unreplaced");
                    }
                    if (!isLine) continue;
                    if (static_cast<int32_t>(RowWidths(text, kMessageColumns).size()) >
                        kMessageRows) {
                        fail("more rows than the text window holds");
                    }
                    if (!speaker.empty() && RowWidths(speaker, kPlateColumns).size() > 1) {
                        fail("the name is wider than its plate");
                    }
                }
                if (p.choicesOffered == 0) break;
            }
        }
    }
}

}  // namespace
