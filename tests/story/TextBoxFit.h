// How a message breaks into rows in the novel's text box, the way the desktop renderer lays it out:
// wide characters take the full font size, narrow ones half; a row breaks before the character that
// would pass the box's width, except before closing punctuation and small kana, which hang on the
// row they end. The box's width, height, font size and line spacing come from the novel's layout,
// so the story tests follow the box when it changes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/Ui.h"

namespace story {

struct TextBox {
    float width = 0, height = 0, fontSize = 0, lineSpacing = 0;
    int32_t MaxRows() const { return static_cast<int32_t>(height / (fontSize * lineSpacing)); }
};

// One row of a laid-out message; `wrapped` when it began because the previous row was full.
struct TextRow {
    std::u32string text;
    bool wrapped = false;
};

inline bool FindMessageText(const nlohmann::json& node, TextBox& box) {
    if (node.value("name", "") == "MessageText") {
        for (const auto& c : node.value("components", nlohmann::json::array())) {
            if (c.value("type", "") == "RectTransform") {
                box.width = c.at("size").at(0).get<float>();
                box.height = c.at("size").at(1).get<float>();
            } else if (c.value("type", "") == "Text") {
                box.fontSize = c.value("fontSize", 32.0f);
                box.lineSpacing = c.value("lineSpacing", 1.2f);
            }
        }
        return box.width > 0 && box.fontSize > 0;
    }
    for (const auto& child : node.value("children", nlohmann::json::array())) {
        if (FindMessageText(child, box)) return true;
    }
    return false;
}

// The novel's message box as its layout defines it; a zero box when the layout has none.
inline TextBox NovelTextBox() {
    TextBox box;
    std::ifstream in(std::string(SHINDO7_DEFAULT_ASSETS_DIR) + "/prefab/ZnNovelObj.json");
    if (!in) return box;
    FindMessageText(nlohmann::json::parse(in), box);
    return box;
}

inline std::u32string ToU32(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k < n && i + static_cast<size_t>(k) < s.size(); ++k) {
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
        }
        out.push_back(cp);
        i += static_cast<size_t>(n);
    }
    return out;
}

inline bool IsNarrow(char32_t cp) {
    return cp < 0x80 || (cp >= 0xFF61 && cp <= 0xFF9F);
}

inline bool NoLineStart(char32_t cp) {
    static const std::u32string kList =
        U"、。，．」』）】！？ーぁぃぅぇぉっゃゅょァィゥェォッャュョ…,.)!?";
    return kList.find(cp) != std::u32string::npos;
}

// The rows of a message as the reader sees it (rich-text tags removed).
inline std::vector<TextRow> LayOut(const std::string& message, const TextBox& box) {
    std::vector<TextRow> rows(1);
    float used = 0;
    for (char32_t cp : ToU32(RichText::Plain(message))) {
        if (cp == U'\n') {
            rows.emplace_back();
            used = 0;
            continue;
        }
        const float adv = IsNarrow(cp) ? box.fontSize / 2 : box.fontSize;
        if (used + adv > box.width && !rows.back().text.empty() && !NoLineStart(cp)) {
            rows.push_back({{}, true});
            used = 0;
        }
        rows.back().text.push_back(cp);
        used += adv;
    }
    return rows;
}

// A wrapped last row of one or two characters: a scrap left alone under a full row.
inline bool HasScrap(const std::vector<TextRow>& rows) {
    for (size_t i = 0; i < rows.size(); ++i) {
        const bool lastOfParagraph = i + 1 == rows.size() || !rows[i + 1].wrapped;
        if (rows[i].wrapped && lastOfParagraph && rows[i].text.size() <= 2) return true;
    }
    return false;
}

}  // namespace story
