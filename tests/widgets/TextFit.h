#pragma once
// Finds the texts on screen that leave their boxes: every text the draw list would draw, laid
// out with the game's own font and line breaking at layout scale, against its rectangle. A
// wrapped text is too tall for its box, or a line (a word that cannot break, a text that does
// not wrap) is too wide.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/DrawList.h"
#include "platform/engine/FontAtlas.h"
#include "platform/engine/Object.h"
#include "platform/engine/TextLayout.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"

struct TextOverflow {
    std::string path, text;
    Rect box;
    float width = 0, height = 0;  // what the text needs, in layout units
};

// The room the text needs in a box of this width. A mark that may not start a line hangs past
// the end of the line before it, as in print: that is no overflow.
inline Vec2 TextNeeds(const Text& text, FontAtlas& font, float boxWidth) {
    const TextLayout::Block b = TextLayout::Break(text, font, 1.0f, boxWidth, 1);
    float width = 0;
    for (const auto& line : b.lines) {
        float w = line.width;
        if (text.m_wrap && w > boxWidth && !line.glyphs.empty() &&
            TextLayout::IsNoLineStart(line.glyphs.back().codepoint)) {
            w = line.glyphs.back().x;
        }
        width = std::max(width, w);
    }
    return {width, b.lineHeight * static_cast<float>(b.lines.size())};
}

// Up to `slack` layout units beyond the box are the font's own overhang, not an overflow.
inline bool Overflows(Vec2 need, const Rect& box, float slack = 2) {
    return need.x > box.w + slack || need.y > box.h + slack;
}

// What is drawn now: every text of the draw list. `measured`, when given, counts the texts
// looked at.
inline std::vector<TextOverflow> FindTextOverflows(World& world, FontAtlas& font,
                                                   int* measured = nullptr) {
    std::vector<TextOverflow> out;
    for (const DrawItem& item : world.GetUi().BuildDrawList()) {
        const auto* text = dynamic_cast<const Text*>(item.graphic);
        if (text == nullptr || item.alpha <= 0) continue;
        if (RichText::Plain(text->m_text).find_first_not_of(" \n") == std::string::npos) continue;
        // A box scaled away (a window still growing) is measured once it has its size.
        if (item.rect.w < 1 || item.rect.h < 1) continue;
        if (measured != nullptr) ++*measured;
        const Vec2 need = TextNeeds(*text, font, item.rect.w);
        if (Overflows(need, item.rect))
            out.push_back({item.object->GetPath(), text->m_text, item.rect, need.x, need.y});
    }
    return out;
}

// What a layout holds: every text under this object with words of its own, shown or hidden,
// at the size its box has when the layout's windows are at full size.
inline void FindTextOverflowsUnder(UiSystem& ui, Object* o, FontAtlas& font,
                                   std::vector<TextOverflow>& out, int* measured = nullptr) {
    const Vec3 scale = o->GetTransform().localScale;
    o->GetTransform().localScale = {1, 1, 1};  // a window that grows in is measured grown
    if (const auto* text = o->GetComponent<Text>();
        text != nullptr &&
        RichText::Plain(text->m_text).find_first_not_of(" \n") != std::string::npos) {
        const Rect box = ui.GetWorldRect(*o);
        if (measured != nullptr) ++*measured;
        const Vec2 need = TextNeeds(*text, font, box.w);
        if (Overflows(need, box)) out.push_back({o->GetPath(), text->m_text, box, need.x, need.y});
    }
    for (size_t i = 0; i < o->GetChildCount(); ++i)
        FindTextOverflowsUnder(ui, o->GetChild(i), font, out, measured);
    o->GetTransform().localScale = scale;
}

inline std::string Describe(const std::vector<TextOverflow>& list) {
    std::ostringstream s;
    for (const TextOverflow& o : list) {
        s << "\n  " << o.path << " \"" << o.text << "\": needs " << o.width << " x " << o.height
          << " in a box of " << o.box.w << " x " << o.box.h;
    }
    return s.str();
}

// Loads the game's own font.
inline bool LoadGameFont(FontAtlas& font) {
    return font.Load(std::string(SHINDO7_DEFAULT_ASSETS_DIR) + "/" +
                     DrawListBuilder::kFontResource);
}
