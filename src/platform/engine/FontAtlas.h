#pragma once
// Glyphs of one TrueType font, rasterised on demand into a single-channel atlas. The atlas is
// plain memory: a renderer uploads the rows written since its last upload (TakeDirty). It starts
// small and doubles its side when full, up to kMaxSize: a screen of a few labels keeps a quarter
// of a megabyte, not four, in memory and on the GPU, and the first frame uploads that much.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct GlyphInfo {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas coordinates
    float xOff = 0, yOff = 0;              // from the pen position on the baseline
    float width = 0, height = 0;           // in pixels
    float advance = 0;
};

class FontAtlas {
  public:
    static constexpr int kMinSize = 512, kMaxSize = 2048;

    // False when the file cannot be read or is not a font.
    bool Load(const std::string& ttfPath);
    bool IsLoaded() const { return !fontData_.empty(); }
    // Whether the font has an outline of its own for the character (not the missing-glyph box).
    bool HasGlyph(uint32_t codepoint) const;

    // The glyph at a pixel height; rasterised into the atlas the first time.
    const GlyphInfo& Glyph(uint32_t codepoint, int pixelHeight);
    float Ascent(int pixelHeight) const;
    float LineGap(int pixelHeight) const;

    // Pixels written since the last call (the whole atlas after a reset or a growth), for the
    // uploader.
    bool TakeDirty(int& x, int& y, int& w, int& h);
    const uint8_t* Pixels() const { return pixels_.data(); }
    // The atlas's side in pixels (its rows are this long); a renderer reallocates its texture
    // when it changes.
    int Size() const { return size_; }
    // The atlas grew or was cleared because it was full: glyph coordinates handed out before
    // are stale, and cached layouts must be rebuilt.
    int Generation() const { return generation_; }

  private:
    std::vector<unsigned char> fontData_;
    std::vector<uint8_t> pixels_;
    std::unordered_map<uint64_t, GlyphInfo> glyphs_;
    struct FontState;
    std::shared_ptr<FontState> font_;
    int size_ = kMinSize;
    int shelfX_ = 1, shelfY_ = 1, shelfH_ = 0;
    int dirtyX0_ = kMaxSize, dirtyY0_ = kMaxSize, dirtyX1_ = 0, dirtyY1_ = 0;
    int generation_ = 0;
    void Reset();
    void Grow();
};
