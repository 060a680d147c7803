/*
 * Turns a label's text into lines of placed glyphs. Break takes the coloured spans one after
 * another and adds up glyph advances, and a line runs on across span borders. Sizes are rounded to
 * whole pixels first, so widths and line height come from the same font size.
 */
#include "platform/engine/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/engine/FontAtlas.h"
#include "platform/engine/Ui.h"
#include "platform/engine/Utf8.h"

namespace TextLayout {

uint32_t NextCodepoint(const std::string& s, size_t& i) {
    return Utf8::Next(s, i);
}

bool IsNoLineStart(uint32_t cp) {
    static const uint32_t kList[] = {0x3001, 0x3002, 0xFF0C, 0xFF0E, 0x300D, 0x300F, 0xFF09,
                                     0x3011, 0xFF01, 0xFF1F, 0x30FC, 0x2026, 0x3041, 0x3043,
                                     0x3045, 0x3047, 0x3049, 0x3063, 0x3083, 0x3085, 0x3087,
                                     0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30C3, 0x30E3,
                                     0x30E5, 0x30E7, ',',    '.',    ')',    '!',    '?'};
    return std::find(std::begin(kList), std::end(kList), cp) != std::end(kList);
}

int PixelSize(const Text& text, float scale) {
    return std::max(4, static_cast<int>(std::lround(text.m_fontSize * scale)));
}

Block Break(const Text& text, FontAtlas& font, float scale, float widthPx, float alpha) {
    Block block;
    block.pixelSize = PixelSize(text, scale);
    block.lineHeight = static_cast<float>(block.pixelSize) * text.m_lineSpacing;
    // There is at least one line, even for empty text, so lines.back() is valid.
    block.lines.resize(1);
    const auto spans = text.m_richText ? RichText::Parse(text.m_text)
                                       : std::vector<RichText::Span>{{text.m_text, {}}};
    for (const auto& span : spans) {
        Color c = span.color.value_or(text.m_color);
        c.a = alpha;
        for (size_t i = 0; i < span.text.size();) {
            const uint32_t cp = NextCodepoint(span.text, i);
            if (cp == '\n') {
                block.lines.emplace_back();
                continue;
            }
            const float adv = font.Glyph(cp, block.pixelSize).advance;
            Line* line = &block.lines.back();
            // With a width of 100 and advances of 30, the fourth glyph would reach 120 and starts
            // a new line; a closing mark stays and hangs over. A glyph wider than the label still
            // goes on an empty line, which avoids blank lines.
            if (text.m_wrap && line->width + adv > widthPx && !line->glyphs.empty() &&
                !IsNoLineStart(cp)) {
                block.lines.emplace_back();
                line = &block.lines.back();
            }
            line->glyphs.push_back({cp, line->width, c});
            line->width += adv;
        }
    }
    return block;
}

}  // namespace TextLayout
