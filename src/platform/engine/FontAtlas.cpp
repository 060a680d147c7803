/*
 * Packs rasterised glyphs left to right on shelves, rows as high as their tallest glyph, in one
 * square coverage bitmap. Glyph answers from its map or rasterises at the current shelf position
 * and widens the dirty box, which TakeDirty hands out and empties. When space runs out, the atlas
 * grows or is cleared and Glyph tries again; both steps raise the generation, so callers know that
 * coordinates they copied are out of date.
 */
#include "platform/engine/FontAtlas.h"

#include <algorithm>
#include <fstream>
#include <memory>

// stb's implementation is third-party code: its warnings are not ours to fix.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

struct FontAtlas::FontState {
    stbtt_fontinfo info{};
};

bool FontAtlas::Load(const std::string& ttfPath) {
    // One read of the whole file into a buffer of its size: a character at a time costs tens of
    // milliseconds of the first frame and a growing buffer's copies.
    std::ifstream in(ttfPath, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size <= 0) return false;
    std::vector<unsigned char> data(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(data.data()), size)) return false;
    auto state = std::make_shared<FontState>();
    // The first initialisation only tests the new data, so a file that is not a font leaves the
    // previous font and its glyphs in place.
    if (data.empty() ||
        !stbtt_InitFont(&state->info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
        return false;
    }
    fontData_ = std::move(data);
    // stb keeps a pointer into the data: initialise again on the buffer we keep.
    stbtt_InitFont(&state->info, fontData_.data(),
                   stbtt_GetFontOffsetForIndex(fontData_.data(), 0));
    font_ = state;
    // Glyphs cached from an earlier font, or as empty entries while there was none, must not
    // answer for the new one.
    Reset();
    return true;
}

// The side keeps its current size. Everything is marked dirty so that the next upload also
// overwrites the old glyphs in the texture.
void FontAtlas::Reset() {
    pixels_.assign(static_cast<size_t>(size_) * size_, 0);
    glyphs_.clear();
    shelfX_ = shelfY_ = 1;
    shelfH_ = 0;
    dirtyX0_ = dirtyY0_ = 0;
    dirtyX1_ = dirtyY1_ = size_;
    ++generation_;
}

void FontAtlas::Grow() {
    const int old = size_;
    size_ *= 2;
    std::vector<uint8_t> bigger(static_cast<size_t>(size_) * size_, 0);
    for (int y = 0; y < old; ++y) {
        // Rows are copied one at a time because the row length changes, which moves each row after
        // the first to a new offset.
        std::copy_n(&pixels_[static_cast<size_t>(y) * old], old,
                    &bigger[static_cast<size_t>(y) * size_]);
    }
    pixels_.swap(bigger);
    // The glyphs keep their pixels; their coordinates are fractions of the side, which doubled.
    for (auto& [key, g] : glyphs_) {
        // A glyph at pixel 256 had u = 256 / 512 = 0.5 and now has 256 / 1024 = 0.25.
        g.u0 /= 2, g.v0 /= 2, g.u1 /= 2, g.v1 /= 2;
    }
    dirtyX0_ = dirtyY0_ = 0;
    dirtyX1_ = dirtyY1_ = size_;
    ++generation_;
}

bool FontAtlas::HasGlyph(uint32_t codepoint) const {
    return font_ && stbtt_FindGlyphIndex(&font_->info, static_cast<int>(codepoint)) != 0;
}

float FontAtlas::Ascent(int pixelHeight) const {
    if (!font_) return 0;
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(&font_->info, &ascent, &descent, &gap);
    return static_cast<float>(ascent) *
           stbtt_ScaleForPixelHeight(&font_->info, static_cast<float>(pixelHeight));
}

float FontAtlas::LineGap(int pixelHeight) const {
    if (!font_) return 0;
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(&font_->info, &ascent, &descent, &gap);
    // stb reports descent as a negative number, so subtracting it adds its depth. With ascent 880,
    // descent -120 and gap 100, a height of 24 gives a scale of 24 / 1000 and a result of 26.4.
    return static_cast<float>(ascent - descent + gap) *
           stbtt_ScaleForPixelHeight(&font_->info, static_cast<float>(pixelHeight));
}

const GlyphInfo& FontAtlas::Glyph(uint32_t codepoint, int pixelHeight) {
    pixelHeight = std::clamp(pixelHeight, 4, 256);
    // The height fills the upper 32 bits and the character the lower, so one character at two
    // sizes has two entries. Clamping first lets heights 300 and 256 share one.
    const uint64_t key = (static_cast<uint64_t>(pixelHeight) << 32) | codepoint;
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    GlyphInfo g;
    if (!font_) return glyphs_.emplace(key, g).first->second;
    const float scale = stbtt_ScaleForPixelHeight(&font_->info, static_cast<float>(pixelHeight));
    int advance, lsb;
    stbtt_GetCodepointHMetrics(&font_->info, static_cast<int>(codepoint), &advance, &lsb);
    g.advance = static_cast<float>(advance) * scale;
    int x0, y0, x1, y1;
    stbtt_GetCodepointBitmapBox(&font_->info, static_cast<int>(codepoint), scale, scale, &x0, &y0,
                                &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    // A character without an outline, such as a space, takes no atlas room but still gets its
    // advance.
    if (w > 0 && h > 0) {
        if (w + 2 >= size_ || h + 2 >= size_) {
            if (size_ >= kMaxSize) return glyphs_.emplace(key, g).first->second;  // never fits
            Grow();
            return Glyph(codepoint, pixelHeight);
        }
        // With shelfX_ 500 and a glyph 20 wide, 521 passes a side of 512, so a new shelf opens one
        // pixel below the tallest glyph of the old one.
        if (shelfX_ + w + 1 >= size_) {
            shelfX_ = 1;
            shelfY_ += shelfH_ + 1;
            shelfH_ = 0;
        }
        if (shelfY_ + h + 1 >= size_) {
            if (size_ < kMaxSize) {
                // The shelves go on below the old ones, in the new space.
                Grow();
            } else {
                // Full: start over. Only glyphs in use are drawn again, so this is rare.
                Reset();
            }
            // The retry ends: each growth doubles the side up to kMaxSize, and after a reset the
            // size check above has already shown that the glyph fits on an empty atlas.
            return Glyph(codepoint, pixelHeight);
        }
        const float side = static_cast<float>(size_);
        stbtt_MakeCodepointBitmap(&font_->info,
                                  &pixels_[static_cast<size_t>(shelfY_) * size_ + shelfX_], w, h,
                                  size_, scale, scale, static_cast<int>(codepoint));
        g.u0 = static_cast<float>(shelfX_) / side;
        g.v0 = static_cast<float>(shelfY_) / side;
        g.u1 = static_cast<float>(shelfX_ + w) / side;
        g.v1 = static_cast<float>(shelfY_ + h) / side;
        g.width = static_cast<float>(w);
        g.height = static_cast<float>(h);
        g.xOff = static_cast<float>(x0);
        g.yOff = static_cast<float>(y0);
        dirtyX0_ = std::min(dirtyX0_, shelfX_);
        dirtyY0_ = std::min(dirtyY0_, shelfY_);
        dirtyX1_ = std::max(dirtyX1_, shelfX_ + w);
        dirtyY1_ = std::max(dirtyY1_, shelfY_ + h);
        shelfX_ += w + 1;
        shelfH_ = std::max(shelfH_, h);
    }
    return glyphs_.emplace(key, g).first->second;
}

bool FontAtlas::TakeDirty(int& x, int& y, int& w, int& h) {
    if (dirtyX1_ <= dirtyX0_ || dirtyY1_ <= dirtyY0_) return false;
    // Whole rows keep the upload a single contiguous copy.
    x = 0;
    y = dirtyY0_;
    w = size_;
    h = dirtyY1_ - dirtyY0_;
    // An inverted box means nothing is dirty, and the first min and max in Glyph turn it into
    // exactly that glyph's area.
    dirtyX0_ = dirtyY0_ = kMaxSize;
    dirtyX1_ = dirtyY1_ = 0;
    return true;
}
