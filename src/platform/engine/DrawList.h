#pragma once
// The 2D part of a frame as plain data: coloured, textured and glyph quads in framebuffer pixels,
// grouped into batches that share a texture and a clipping rectangle. Everything that decides
// what a frame looks like (placement, nine-slice borders, fill, text layout, glyph rasterising,
// image decoding) happens here, on the CPU; a renderer backend only uploads the glyph atlas and
// the images it is handed and draws the batches in order.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/FontAtlas.h"
#include "platform/engine/Math.h"
#include "platform/engine/TextLayout.h"

class World;
struct DrawItem;
class Image;
class Text;

// Decoded sprite images ("images/..." without extension, read as <assets>/<name>.png), each
// decoded once. A picture that cannot be read is reported once and drawn as its colour only.
class SpriteImages {
  public:
    struct Sprite {
        std::string name;
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;  // until the renderer takes it (TakePixels)
        bool uploaded = false;
    };
    // The sprite's index, or -1 when its picture cannot be read.
    int32_t Find(const std::string& assetsDir, const std::string& name);
    const Sprite& Get(int32_t index) const { return sprites_.at(static_cast<size_t>(index)); }
    size_t GetCount() const { return sprites_.size(); }
    // The indices decoded since the last call, for the renderer to upload; the pixels move out.
    std::vector<int32_t> TakeNew();
    std::vector<uint8_t> TakePixels(int32_t index);
    // Forgets a decoded sprite whose texture the renderer freed: its name is decoded afresh, at
    // a new index, the next time it is drawn. The old index stays unused.
    void Forget(int32_t index);

  private:
    std::vector<Sprite> sprites_;
    std::unordered_map<std::string, int32_t> byName_;
    std::vector<int32_t> new_;
};

struct DrawVertex {
    float x, y, u, v, r, g, b, a;
};

struct DrawBatch {
    enum class TEXTURE : int32_t {
        WHITE = 0,   // plain colour
        SPRITE = 1,  // `sprite` is an index into SpriteImages
        GLYPHS = 2,  // the font atlas; its red channel is coverage
    };
    TEXTURE texture = TEXTURE::WHITE;
    int32_t sprite = -1;
    std::optional<Rect> clip;  // framebuffer pixels, y down; none: the whole framebuffer
    uint32_t first = 0;        // into DrawList::vertices, six per quad
    uint32_t count = 0;
};

struct DrawList {
    std::vector<DrawVertex> vertices;
    std::vector<DrawBatch> batches;
    int framebufferWidth = 0, framebufferHeight = 0;
    void Clear() {
        vertices.clear();
        batches.clear();
    }
};

// Builds the draw list of the world's UI for a framebuffer size; keeps the font atlas and the
// decoded sprites between frames.
class DrawListBuilder {
  public:
    // The game's font, under the assets folder: a subset of IPAex Gothic holding every character
    // of the game's texts and every kana and JIS level-1 and level-2 kanji a typed name may hold.
    static constexpr const char* kFontResource = "fonts/shindo7-gothic.ttf";

    // False when the file cannot be read or is not a font.
    bool LoadFont(const std::string& path) { return font_.Load(path); }
    FontAtlas& GetFont() { return font_; }
    SpriteImages& GetSprites() { return sprites_; }

    const DrawList& Build(World& world, int framebufferWidth, int framebufferHeight);
    const DrawList& GetList() const { return list_; }

  private:
    FontAtlas font_;
    SpriteImages sprites_;
    DrawList list_;
    float scale_ = 1, offX_ = 0, offY_ = 0;  // layout units to pixels
    std::optional<Rect> clip_;

    // Labels laid out in earlier frames: a label whose text and layout inputs are unchanged keeps
    // its lines. Keyed by the label; an entry is only ever used when every input matches, so a
    // new label at the address of a destroyed one is laid out afresh unless it would come out
    // the same anyway. Entries not drawn in a frame are dropped.
    struct CachedLayout {
        std::string text;
        float fontSize = 0, lineSpacing = 0, scale = 0, width = 0, alpha = 0;
        Color color;
        bool richText = false, wrap = false;
        int generation = -1;
        bool used = false;
        TextLayout::Block block;
    };
    std::unordered_map<const Text*, CachedLayout> layouts_;
    const TextLayout::Block& LayOut(const Text& text, float width, float alpha);

    void BuildOnce(World& world);
    void Quad(DrawBatch::TEXTURE texture, int32_t sprite, float x0, float y0, float x1, float y1,
              float u0, float v0, float u1, float v1, const Color& c);
    void AddImage(const std::string& assetsDir, const DrawItem& item, const Image& image);
    void AddText(const DrawItem& item, const Text& text);
};
