#include "platform/engine/FontAtlas.h"

#include <algorithm>
#include <fstream>
#include <iterator>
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
    std::ifstream in(ttfPath, std::ios::binary);
    if (!in) return false;
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    auto state = std::make_shared<FontState>();
    if (data.empty() ||
        !stbtt_InitFont(&state->info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
        return false;
    }
    fontData_ = std::move(data);
    // stb keeps a pointer into the data: initialise again on the buffer we keep.
    stbtt_InitFont(&state->info, fontData_.data(),
                   stbtt_GetFontOffsetForIndex(fontData_.data(), 0));
    font_ = state;
    Reset();
    return true;
}

void FontAtlas::Reset() {
    pixels_.assign(static_cast<size_t>(kSize) * kSize, 0);
    glyphs_.clear();
    shelfX_ = shelfY_ = 1;
    shelfH_ = 0;
    dirtyX0_ = dirtyY0_ = 0;
    dirtyX1_ = dirtyY1_ = kSize;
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
    return static_cast<float>(ascent - descent + gap) *
           stbtt_ScaleForPixelHeight(&font_->info, static_cast<float>(pixelHeight));
}

const GlyphInfo& FontAtlas::Glyph(uint32_t codepoint, int pixelHeight) {
    pixelHeight = std::clamp(pixelHeight, 4, 256);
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
    if (w > 0 && h > 0) {
        if (shelfX_ + w + 1 >= kSize) {
            shelfX_ = 1;
            shelfY_ += shelfH_ + 1;
            shelfH_ = 0;
        }
        if (shelfY_ + h + 1 >= kSize) {
            // Full: start over. Only glyphs in use are drawn again, so this is rare and cheap.
            Reset();
            return Glyph(codepoint, pixelHeight);
        }
        stbtt_MakeCodepointBitmap(&font_->info,
                                  &pixels_[static_cast<size_t>(shelfY_) * kSize + shelfX_], w, h,
                                  kSize, scale, scale, static_cast<int>(codepoint));
        g.u0 = static_cast<float>(shelfX_) / kSize;
        g.v0 = static_cast<float>(shelfY_) / kSize;
        g.u1 = static_cast<float>(shelfX_ + w) / kSize;
        g.v1 = static_cast<float>(shelfY_ + h) / kSize;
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
    w = kSize;
    h = dirtyY1_ - dirtyY0_;
    dirtyX0_ = dirtyY0_ = kSize;
    dirtyX1_ = dirtyY1_ = 0;
    return true;
}
