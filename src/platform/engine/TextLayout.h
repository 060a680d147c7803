#pragma once
// Lays a label's text out in pixels: rich-text colours, line breaks, wrapping at the label's
// width with the Japanese rule that closing marks, small kana and the long vowel mark never
// start a line (they hang at the end of the line before), and alignment. The result is plain
// glyph positions; the draw list turns them into quads and any renderer draws those.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

class FontAtlas;
class Text;

namespace TextLayout {

// Decodes one UTF-8 code point at i and moves i past it; broken bytes read as U+FFFD.
uint32_t NextCodepoint(const std::string& s, size_t& i);
// Characters that must not start a line.
bool IsNoLineStart(uint32_t codepoint);

struct PlacedGlyph {
    uint32_t codepoint = 0;
    float x = 0;  // pen position from the start of the line, in pixels
    Color color;
};
struct Line {
    std::vector<PlacedGlyph> glyphs;
    float width = 0;
};
struct Block {
    std::vector<Line> lines;
    int pixelSize = 0;     // the font's pixel height
    float lineHeight = 0;  // pixels from one baseline to the next
};

// The text's pixel size for a layout scale (layout units to pixels), never below 4.
int PixelSize(const Text& text, float scale);
// Breaks the label's text into lines at a pixel width. Every glyph gets its run's colour (the
// label's own outside colour tags) with the given alpha.
Block Break(const Text& text, FontAtlas& font, float scale, float widthPx, float alpha);

}  // namespace TextLayout
