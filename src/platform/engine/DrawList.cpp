/*
 * Turns the UI's draw items into one flat vertex list and the batches that point into it. Build
 * runs BuildOnce, which sets the scale, offset and clip that AddImage, AddText and Quad then read,
 * so those three depend on being called within that pass. Images find their sprite by name and
 * text goes through a layout cache, and both end in Quad. Painting order is the order of the UI's
 * items, because a quad can join only the batch just before it.
 */
#include "platform/engine/DrawList.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/AssetPath.h"
#include "platform/engine/Diagnostics.h"
#include "platform/engine/TextLayout.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

// A failed lookup is stored as -1 as well, so a missing picture costs one read and one report
// instead of one each frame.
int32_t SpriteImages::Find(const std::string& assetsDir, const std::string& name) {
    if (auto it = byName_.find(name); it != byName_.end()) return it->second;
    int w, h, n;
    // Sprite names come from layouts and scenario lines: only files inside the assets folder.
    const std::string path = AssetPath::Resolve(assetsDir, name + ".png");
    int32_t index = -1;
    // Asking stb for 4 channels gives RGBA whatever the file holds, so a 64 by 32 picture yields
    // 64 * 32 * 4 = 8192 bytes.
    if (unsigned char* px = path.empty() ? nullptr : stbi_load(path.c_str(), &w, &h, &n, 4)) {
        Sprite s;
        s.name = name;
        s.width = w;
        s.height = h;
        s.rgba.assign(px, px + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        stbi_image_free(px);
        index = static_cast<int32_t>(sprites_.size());
        sprites_.push_back(std::move(s));
        new_.push_back(index);
    } else if (path.empty()) {
        Diagnostics::Print("image: \"" + name +
                           "\" is not a path inside the assets folder; drawn as its colour only");
    } else {
        Diagnostics::Print("image: " + path + " cannot be read (" + stbi_failure_reason() +
                           "); drawn as its colour only");
    }
    byName_[name] = index;
    return index;
}

std::vector<int32_t> SpriteImages::TakeNew() {
    return std::exchange(new_, {});
}

// Width and height stay behind because AddImage still needs them for nine-slice coordinates. A
// second call for the same index returns an empty vector, and an index out of range throws from
// at().
std::vector<uint8_t> SpriteImages::TakePixels(int32_t index) {
    Sprite& s = sprites_.at(static_cast<size_t>(index));
    s.uploaded = true;
    return std::exchange(s.rgba, {});
}

void SpriteImages::Forget(int32_t index) {
    Sprite& s = sprites_.at(static_cast<size_t>(index));
    // The name may already belong to a newer slot: if sprite 3 was forgotten and decoded again as
    // 7, forgetting 3 once more must leave the entry for 7 alone.
    if (auto it = byName_.find(s.name); it != byName_.end() && it->second == index)
        byName_.erase(it);
    // An index still waiting here would otherwise reach the renderer with no pixels behind it.
    std::erase(new_, index);
    s.rgba = {};
    s.uploaded = false;
}

const DrawList& DrawListBuilder::Build(World& world, int fbW, int fbH) {
    list_.framebufferWidth = fbW;
    list_.framebufferHeight = fbH;
    const int generation = font_.Generation();
    for (auto& [label, layout] : layouts_) layout.used = false;
    BuildOnce(world);
    // The atlas filled up and started over while this frame's text was laid out: the glyphs
    // placed before that point no longer lie where their quads say. Lay the frame out again on
    // the fresh atlas.
    if (font_.Generation() != generation) BuildOnce(world);
    // Entries survive only if LayOut touched them during this call, so a label that was emptied or
    // fully transparent this frame loses its lines too.
    std::erase_if(layouts_, [](const auto& entry) { return !entry.second.used; });
    return list_;
}

void DrawListBuilder::BuildOnce(World& world) {
    list_.Clear();
    clip_.reset();
    const Screen& screen = world.GetScreen();
    scale_ = screen.GetLayoutScale();
    // A layout point p lands on pixel p * scale_ + offset: with scale 2 and an origin of (10, 0),
    // layout x 50 becomes pixel 110.
    const Vec2 origin = screen.LayoutToScreen({0, 0});
    offX_ = origin.x;
    offY_ = origin.y;
    const std::string& assetsDir = world.GetResources().GetAssetsDir();
    for (const DrawItem& item : world.GetUi().BuildDrawList()) {
        if (item.alpha <= 0) continue;
        if (item.clip) {
            const Rect& c = *item.clip;
            clip_ = Rect{c.x * scale_ + offX_, c.y * scale_ + offY_, c.w * scale_, c.h * scale_};
        } else {
            clip_.reset();
        }
        if (const auto* img = dynamic_cast<const Image*>(item.graphic)) {
            AddImage(assetsDir, item, *img);
        } else if (const auto* txt = dynamic_cast<const Text*>(item.graphic)) {
            AddText(item, *txt);
        }
    }
}

void DrawListBuilder::Quad(DrawBatch::TEXTURE texture, int32_t sprite, float x0, float y0, float x1,
                           float y1, float u0, float v0, float u1, float v1, const Color& c) {
    // Clip is part of the comparison because a batch carries a single rectangle for all its
    // vertices.
    if (list_.batches.empty() || list_.batches.back().texture != texture ||
        list_.batches.back().sprite != sprite || list_.batches.back().clip != clip_) {
        DrawBatch b;
        b.texture = texture;
        b.sprite = sprite;
        b.clip = clip_;
        b.first = static_cast<uint32_t>(list_.vertices.size());
        list_.batches.push_back(b);
    }
    const DrawVertex a{x0, y0, u0, v0, c.r, c.g, c.b, c.a}, b{x1, y0, u1, v0, c.r, c.g, c.b, c.a},
        cc{x1, y1, u1, v1, c.r, c.g, c.b, c.a}, d{x0, y1, u0, v1, c.r, c.g, c.b, c.a};
    list_.vertices.insert(list_.vertices.end(), {a, b, cc, a, cc, d});
    list_.batches.back().count += 6;
}

void DrawListBuilder::AddImage(const std::string& assetsDir, const DrawItem& item,
                               const Image& image) {
    using T = DrawBatch::TEXTURE;
    Color c = image.m_color;
    // The item's alpha replaces the one in the image's colour; the two are not multiplied.
    c.a = item.alpha;
    c.r *= item.shade;
    c.g *= item.shade;
    c.b *= item.shade;
    const Rect r{item.rect.x + item.nudge.x, item.rect.y + item.nudge.y, item.rect.w, item.rect.h};
    const float x0 = r.x * scale_ + offX_, y0 = r.y * scale_ + offY_;
    const float fill = std::clamp(image.m_fillAmount, 0.0f, 1.0f);
    // Fill cuts from the right: an image 200 units wide at scale 2 with fill 0.25 ends 100 pixels
    // after x0. The plain sprite quad below also stops at u = 0.25, so the picture is cropped, not
    // squeezed.
    const float x1 = x0 + r.w * scale_ * fill, y1 = y0 + r.h * scale_;
    const int32_t sprite = image.m_sprite.empty() ? -1 : sprites_.Find(assetsDir, image.m_sprite);
    if (sprite < 0) {
        Quad(T::WHITE, -1, x0, y0, x1, y1, 0, 0, 1, 1, c);
        return;
    }
    const float* s = image.m_slice;
    // A partly filled image takes this path even when it has a slice, so its borders stretch with
    // the rest.
    if (s[0] + s[1] + s[2] + s[3] <= 0 || fill < 1) {
        Quad(T::SPRITE, sprite, x0, y0, x1, y1, 0, 0, fill, 1, c);
        return;
    }
    // Nine-slice: corners keep their size, edges and centre stretch.
    const float tw = static_cast<float>(sprites_.Get(sprite).width);
    const float th = static_cast<float>(sprites_.Get(sprite).height);
    // The slice holds left, top, right and bottom. Each number is scaled for the position and
    // divided by the picture's size for the texture: a left border of 16 on a picture 64 wide, at
    // scale 2, covers 32 pixels and u from 0 to 0.25.
    const float bl = s[0] * scale_, bt = s[1] * scale_, br = s[2] * scale_, bb = s[3] * scale_;
    const float xs[4] = {x0, x0 + bl, x1 - br, x1}, ys[4] = {y0, y0 + bt, y1 - bb, y1};
    const float us[4] = {0, s[0] / tw, 1 - s[2] / tw, 1};
    const float vs[4] = {0, s[1] / th, 1 - s[3] / th, 1};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            Quad(T::SPRITE, sprite, xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1],
                 vs[j + 1], c);
        }
    }
}

const TextLayout::Block& DrawListBuilder::LayOut(const Text& text, float width, float alpha) {
    CachedLayout& c = layouts_[&text];
    c.used = true;
    // Shade is not compared because AddText applies it to the glyph colours afterwards, so a label
    // that only changes shade keeps its lines. Any further input that affects the block has to be
    // both compared here and stored below.
    if (c.generation == font_.Generation() && c.text == text.m_text &&
        c.fontSize == text.m_fontSize && c.lineSpacing == text.m_lineSpacing && c.scale == scale_ &&
        c.width == width && c.alpha == alpha && c.color == text.m_color &&
        c.richText == text.m_richText && c.wrap == text.m_wrap) {
        return c.block;
    }
    c.text = text.m_text;
    c.fontSize = text.m_fontSize;
    c.lineSpacing = text.m_lineSpacing;
    c.scale = scale_;
    c.width = width;
    c.alpha = alpha;
    c.color = text.m_color;
    c.richText = text.m_richText;
    c.wrap = text.m_wrap;
    // Taken before Break, which may rasterise glyphs and move the generation on; the entry then
    // counts as stale and is laid out again on the next pass.
    c.generation = font_.Generation();
    c.block = TextLayout::Break(text, font_, scale_, width, alpha);
    return c.block;
}

void DrawListBuilder::AddText(const DrawItem& item, const Text& text) {
    if (text.m_text.empty()) return;
    const Rect r{item.rect.x + item.nudge.x, item.rect.y + item.nudge.y, item.rect.w, item.rect.h};
    const float left = r.x * scale_ + offX_, top = r.y * scale_ + offY_;
    const float width = r.w * scale_, height = r.h * scale_;
    const TextLayout::Block& block = LayOut(text, width, item.alpha);
    const int px = block.pixelSize;
    const float lineH = block.lineHeight;
    const float total = lineH * static_cast<float>(block.lines.size());
    float y = top;
    // In a box 100 high, three lines of 20 start 20 below the top. If the lines are taller than
    // the box the difference is negative, and they overflow equally above and below.
    if (text.m_valign == Text::VAlign::Middle) y = top + (height - total) / 2;
    if (text.m_valign == Text::VAlign::Bottom) y = top + height - total;
    // Half of the line's extra height goes above the glyphs: with lineH 30 and px 24 the baseline
    // sits 3 pixels lower than the ascent alone would put it.
    const float ascent = font_.Ascent(px) + (lineH - static_cast<float>(px)) / 2;
    for (size_t l = 0; l < block.lines.size(); ++l) {
        const TextLayout::Line& line = block.lines[l];
        float x = left;
        if (text.m_align == Text::Align::Center) x = left + (width - line.width) / 2;
        if (text.m_align == Text::Align::Right) x = left + width - line.width;
        const float baseline = y + static_cast<float>(l) * lineH + ascent;
        for (const TextLayout::PlacedGlyph& p : line.glyphs) {
            // The reference points into the atlas's map, which a later Glyph call may clear, so it
            // is used up within this iteration.
            const GlyphInfo& g = font_.Glyph(p.codepoint, px);
            if (g.width <= 0) continue;
            // Whole pixel positions map each atlas texel to one framebuffer pixel, which keeps the
            // glyphs sharp.
            const float gx = std::round(x + p.x + g.xOff), gy = std::round(baseline + g.yOff);
            Color c = p.color;
            c.r *= item.shade;
            c.g *= item.shade;
            c.b *= item.shade;
            Quad(DrawBatch::TEXTURE::GLYPHS, -1, gx, gy, gx + g.width, gy + g.height, g.u0, g.v0,
                 g.u1, g.v1, c);
        }
    }
}
