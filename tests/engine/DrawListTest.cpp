// Text layout, the 2D draw list and the frame loop: what every renderer draws is decided here,
// without a GPU.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/engine/DrawList.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/TextLayout.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"

namespace {
const std::string kFont =
    std::string(SHINDO7_DEFAULT_ASSETS_DIR) + "/" + DrawListBuilder::kFontResource;

std::string Utf8(uint32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

std::vector<std::string> LineTexts(const TextLayout::Block& b) {
    std::vector<std::string> out;
    for (const auto& line : b.lines) {
        std::string s;
        for (const auto& g : line.glyphs) s += Utf8(g.codepoint);
        out.push_back(s);
    }
    return out;
}

class TextLayoutTest : public ::testing::Test {
  protected:
    FontAtlas font;
    Text text;
    void SetUp() override {
        ASSERT_TRUE(font.Load(kFont)) << kFont;
        text.m_fontSize = 20;
    }
    // The width of n full-width characters at the text's size and scale 1.
    float Cells(float n) { return n * font.Glyph(0x3042, 20).advance; }
};

TEST_F(TextLayoutTest, WrapsAtTheWidthAndNeverStartsALineWithAClosingMark) {
    struct Case {
        const char* text;
        float cells;  // the label's width in full-width characters
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"あいうえお", 10, {"あいうえお"}},
        {"あいうえお", 3, {"あいう", "えお"}},
        // The full stop, the closing bracket, the small tsu and the long vowel mark hang at the
        // end of the line instead of starting the next.
        {"あいう。えお", 3, {"あいう。", "えお"}},
        {"あいう」えお", 3, {"あいう」", "えお"}},
        {"あいっうえ", 2, {"あいっ", "うえ"}},
        {"アイーウエ", 2, {"アイー", "ウエ"}},
        {"あ\nいう", 10, {"あ", "いう"}},
        // A glyph wider than the whole label still takes a line of its own.
        {"あい", 0.5f, {"あ", "い"}},
    };
    for (const Case& c : cases) {
        text.m_text = c.text;
        const auto block = TextLayout::Break(text, font, 1.0f, Cells(c.cells) + 0.01f, 1.0f);
        EXPECT_EQ(LineTexts(block), c.lines) << c.text;
    }
}

TEST_F(TextLayoutTest, WithoutWrappingOnlyLineBreaksSplitLines) {
    text.m_wrap = false;
    text.m_text = "あいうえおかきくけこ\nさ";
    const auto block = TextLayout::Break(text, font, 1.0f, Cells(2), 1.0f);
    EXPECT_EQ(LineTexts(block), (std::vector<std::string>{"あいうえおかきくけこ", "さ"}));
    EXPECT_FLOAT_EQ(block.lines[1].glyphs[0].x, 0.0f);
    EXPECT_NEAR(block.lines[0].width, Cells(10), 0.01f);
}

TEST_F(TextLayoutTest, ColourTagsColourTheirRunsAndEscapedTextIsShownAsTyped) {
    text.m_color = {0, 1, 0, 1};
    text.m_text = "<color=#ff0000>赤</color>緑";
    auto block = TextLayout::Break(text, font, 1.0f, Cells(10), 0.5f);
    ASSERT_EQ(block.lines.size(), 1u);
    ASSERT_EQ(block.lines[0].glyphs.size(), 2u);
    EXPECT_EQ(block.lines[0].glyphs[0].color, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(block.lines[0].glyphs[1].color, (Color{0, 1, 0, 0.5f}));

    // A player who types markup sees it, in the label's colour.
    text.m_text = RichText::Escape("<color=#ff0000>名</color>");
    block = TextLayout::Break(text, font, 1.0f, Cells(40), 1.0f);
    EXPECT_EQ(LineTexts(block), (std::vector<std::string>{"<color=#ff0000>名</color>"}));
    for (const auto& g : block.lines[0].glyphs) EXPECT_EQ(g.color, (Color{0, 1, 0, 1}));
}

TEST_F(TextLayoutTest, BrokenUtf8ReadsAsReplacementCharacters) {
    const std::string bad = std::string("a\xE3\x81") + "b" + "\xFF";
    std::vector<uint32_t> cps;
    for (size_t i = 0; i < bad.size();) cps.push_back(TextLayout::NextCodepoint(bad, i));
    EXPECT_EQ(cps, (std::vector<uint32_t>{'a', 0xFFFD, 0xFFFD, 'b', 0xFFFD}));
}

TEST_F(TextLayoutTest, PixelSizeFollowsTheScaleAndNeverFallsBelowFour) {
    text.m_fontSize = 30;
    EXPECT_EQ(TextLayout::PixelSize(text, 1.5f), 45);
    EXPECT_EQ(TextLayout::PixelSize(text, 0.05f), 4);
}

// Every character of the game's own texts must be in the shipped font, or it is drawn as an empty
// box. The font is a subset made by tools/fonts/make_font_subset.py; a new character means running
// it again.
TEST(ShippedFont, HoldsEveryCharacterOfTheGamesTexts) {
    FontAtlas font;
    ASSERT_TRUE(font.Load(kFont)) << kFont;
    const std::filesystem::path assets = SHINDO7_DEFAULT_ASSETS_DIR;
    const std::set<std::string> suffixes = {".json", ".txt", ".ks", ".csv", ".list", ".cpp", ".h"};
    std::map<uint32_t, std::string> missing;  // character -> first file that uses it
    size_t files = 0;
    for (const auto& base : {assets, assets.parent_path() / "src"}) {
        for (const auto& e : std::filesystem::recursive_directory_iterator(base)) {
            if (!e.is_regular_file() || !suffixes.count(e.path().extension().string())) continue;
            std::ifstream in(e.path(), std::ios::binary);
            const std::string s((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
            ++files;
            for (size_t i = 0; i < s.size();) {
                const uint32_t cp = TextLayout::NextCodepoint(s, i);
                if (cp < 0x80 || cp == 0xFFFD) continue;  // ASCII; bytes that are not UTF-8 text
                if (!font.HasGlyph(cp) && !missing.count(cp)) missing[cp] = e.path().string();
            }
        }
    }
    EXPECT_GT(files, 50u);
    for (const auto& [cp, file] : missing) {
        ADD_FAILURE() << "U+" << std::hex << cp << " (" << Utf8(cp) << ") used in " << file
                      << " is not in the font";
    }
    // What a typed name may hold: kana and the kanji of both JIS levels.
    // The first and last kanji of level 1 (亜, 腕) and of level 2 (弌, 熙).
    for (const uint32_t cp : {0x3042u, 0x30F6u, 0x4E9Cu, 0x8155u, 0x5F0Cu, 0x7199u}) {
        EXPECT_TRUE(font.HasGlyph(cp)) << std::hex << cp;
    }
}

class DrawListTest : public ::testing::Test {
  protected:
    World world;
    DrawListBuilder builder;
    Object* root = nullptr;
    void SetUp() override {
        RegisterEngineComponents();
        ASSERT_TRUE(builder.LoadFont(kFont));
        root = world.CreateObject("root");
        root->AddComponent<Canvas>();
    }
    Object* Box(const std::string& name, Rect r, Object* parent = nullptr) {
        Object* o = world.CreateObject(name, parent ? parent : root);
        auto* rt = o->AddComponent<RectTransform>();
        rt->m_anchorMin = rt->m_anchorMax = rt->m_pivot = {0, 0};
        rt->m_pos = {r.x, r.y};
        rt->m_size = {r.w, r.h};
        return o;
    }
};

TEST_F(DrawListTest, ColouredRectanglesAreQuadsInPixelsOfTheLetterboxedLayout) {
    // A 1440 x 3000 framebuffer: scale 2, the layout centred with 220 pixels above and below.
    world.GetScreen().SetSize(1440, 3000);
    auto* img = Box("a", {10, 20, 100, 50})->AddComponent<Image>();
    img->m_color = {1, 0, 0, 1};
    img->m_fillAmount = 0.5f;
    const DrawList& list = builder.Build(world, 1440, 3000);
    ASSERT_EQ(list.batches.size(), 1u);
    EXPECT_EQ(list.batches[0].texture, DrawBatch::TEXTURE::WHITE);
    ASSERT_EQ(list.vertices.size(), 6u);
    // The fill cuts the quad at half its width.
    EXPECT_FLOAT_EQ(list.vertices[0].x, 20);
    EXPECT_FLOAT_EQ(list.vertices[0].y, 260);
    EXPECT_FLOAT_EQ(list.vertices[2].x, 120);
    EXPECT_FLOAT_EQ(list.vertices[2].y, 360);
    EXPECT_FLOAT_EQ(list.vertices[0].r, 1);
    EXPECT_FLOAT_EQ(list.vertices[0].g, 0);
}

TEST_F(DrawListTest, BatchesBreakOnTextureAndClipAndSpritesAreDecodedOnce) {
    const std::string assets = world.GetResources().GetAssetsDir();
    // Any picture of the game will do; the first one found.
    std::string sprite;
    for (const auto& e : std::filesystem::recursive_directory_iterator(assets + "/images")) {
        if (e.path().extension() == ".png") {
            sprite = std::filesystem::relative(e.path(), assets).replace_extension("").string();
            break;
        }
    }
    ASSERT_FALSE(sprite.empty());
    Box("plain", {0, 0, 10, 10})->AddComponent<Image>();
    auto* s1 = Box("sprite1", {0, 0, 90, 90})->AddComponent<Image>();
    s1->m_sprite = sprite;
    s1->m_slice[0] = s1->m_slice[1] = s1->m_slice[2] = s1->m_slice[3] = 1;
    Box("sprite2", {0, 100, 30, 30})->AddComponent<Image>()->m_sprite = sprite;
    auto* label = Box("label", {0, 200, 300, 40})->AddComponent<Text>();
    label->m_text = "あい";
    Object* mask = Box("mask", {0, 300, 50, 50});
    mask->AddComponent<RectMask>();
    Box("inside", {0, 0, 10, 10}, mask)->AddComponent<Image>();
    Box("missing", {0, 400, 10, 10})->AddComponent<Image>()->m_sprite = "images/no/such/picture";

    const DrawList& list = builder.Build(world, 720, 1280);
    using T = DrawBatch::TEXTURE;
    std::vector<std::pair<T, uint32_t>> got;
    for (const DrawBatch& b : list.batches) got.push_back({b.texture, b.count});
    // white 1 quad; the nine-slice and the plain sprite share one batch (9 + 1 quads); two glyphs;
    // the masked square in a batch of its own; the unreadable picture as plain colour.
    const std::vector<std::pair<T, uint32_t>> want = {
        {T::WHITE, 6}, {T::SPRITE, 60}, {T::GLYPHS, 12}, {T::WHITE, 6}, {T::WHITE, 6}};
    EXPECT_EQ(got, want);
    ASSERT_EQ(list.batches.size(), want.size());
    EXPECT_FALSE(list.batches[3 - 1].clip);
    ASSERT_TRUE(list.batches[3].clip);
    EXPECT_EQ(*list.batches[3].clip, (Rect{0, 300, 50, 50}));
    // The nine-slice's corner keeps one texel of the picture.
    const auto& sp = builder.GetSprites().Get(list.batches[1].sprite);
    EXPECT_FLOAT_EQ(list.vertices[list.batches[1].first + 2].u,
                    1.0f / static_cast<float>(sp.width));

    // The picture was decoded once, and handed over once.
    EXPECT_EQ(builder.GetSprites().TakeNew(), (std::vector<int32_t>{list.batches[1].sprite}));
    EXPECT_FALSE(builder.GetSprites().TakePixels(list.batches[1].sprite).empty());
    builder.Build(world, 720, 1280);
    EXPECT_TRUE(builder.GetSprites().TakeNew().empty());
    // And the glyphs rasterised for the label wait in the atlas for the renderer.
    int x, y, w, h;
    EXPECT_TRUE(builder.GetFont().TakeDirty(x, y, w, h));
    EXPECT_GT(h, 0);
}

TEST_F(DrawListTest, TextIsAlignedInsideItsRectangle) {
    auto* label = Box("label", {100, 100, 400, 200})->AddComponent<Text>();
    label->m_text = "あ";
    label->m_fontSize = 40;
    auto firstGlyph = [&] {
        const DrawList& list = builder.Build(world, 720, 1280);
        EXPECT_EQ(list.batches.size(), 1u);
        return list.vertices.at(0);
    };
    const DrawVertex left = firstGlyph();
    label->m_align = Text::Align::Right;
    label->m_valign = Text::VAlign::Bottom;
    const DrawVertex right = firstGlyph();
    const float advance = builder.GetFont().Glyph(0x3042, 40).advance;
    EXPECT_NEAR(right.x - left.x, 400 - advance, 1.0f);
    EXPECT_NEAR(right.y - left.y, 200 - 40 * label->m_lineSpacing, 1.0f);
    EXPECT_GE(left.x, 100);
    EXPECT_GE(left.y, 100);
}

// Labels keep their layout between frames; any change to what the layout depends on lays them
// out again.
TEST_F(DrawListTest, ALabelChangedBetweenFramesIsLaidOutAgain) {
    Object* o = Box("label", {0, 0, 400, 100});
    auto* label = o->AddComponent<Text>();
    label->m_text = "あいう";
    label->m_fontSize = 40;
    auto glyphs = [&] {
        const DrawList& list = builder.Build(world, 720, 1280);
        return list.vertices.size() / 6;
    };
    auto firstColour = [&] {
        const DrawVertex& v = builder.GetList().vertices.at(0);
        return Color{v.r, v.g, v.b, v.a};
    };
    auto lines = [&] {
        std::set<float> ys;
        for (const DrawVertex& v : builder.GetList().vertices) ys.insert(std::round(v.y / 10));
        return ys.size() / 2;  // top and bottom edges of each line's glyphs
    };
    EXPECT_EQ(glyphs(), 3u);
    EXPECT_EQ(glyphs(), 3u);
    label->m_text = "あいうえ";
    EXPECT_EQ(glyphs(), 4u);
    label->m_color = {0, 0, 1, 1};
    glyphs();
    EXPECT_EQ(firstColour(), (Color{0, 0, 1, 1}));
    const size_t oneLine = lines();
    o->GetComponent<RectTransform>()->m_size.x = 90;  // two characters a line
    glyphs();
    EXPECT_GT(lines(), oneLine);
    label->m_text = "<color=#ff0000>あ</color>";
    EXPECT_EQ(glyphs(), 1u);
    EXPECT_EQ(firstColour(), (Color{1, 0, 0, 1}));
    label->m_richText = false;
    EXPECT_GT(glyphs(), 1u);
}

// The atlas starts small and doubles when full: glyphs placed before keep their pixels where
// their new coordinates say, and a frame whose text made it grow is laid out again, so no quad
// samples where its glyph no longer is.
TEST_F(DrawListTest, TheGlyphAtlasGrowsWithoutMovingItsGlyphsPixels) {
    FontAtlas& font = builder.GetFont();
    EXPECT_EQ(font.Size(), FontAtlas::kMinSize);
    const GlyphInfo first = font.Glyph(0x9707, 64);  // 震
    const int side = font.Size();
    auto pixelsAt = [&font](const GlyphInfo& g) {
        const auto side = static_cast<float>(font.Size());
        const int x0 = static_cast<int>(std::lround(g.u0 * side)),
                  y0 = static_cast<int>(std::lround(g.v0 * side));
        std::vector<uint8_t> px;
        for (int y = 0; y < static_cast<int>(g.height); ++y) {
            const uint8_t* row = font.Pixels() + static_cast<size_t>(y0 + y) * font.Size() + x0;
            px.insert(px.end(), row, row + static_cast<int>(g.width));
        }
        return px;
    };
    const std::vector<uint8_t> before = pixelsAt(first);
    ASSERT_GT(std::count_if(before.begin(), before.end(), [](uint8_t v) { return v > 0; }), 0);
    int x, y, w, h;
    font.TakeDirty(x, y, w, h);
    const int generation = font.Generation();

    // A label of many large kanji: more than the small atlas holds, laid out in one frame.
    std::string text;
    for (uint32_t cp = 0x4E00; cp < 0x4E00 + 160; ++cp) text += Utf8(cp);
    auto* label = Box("label", {0, 0, 720, 1280})->AddComponent<Text>();
    label->m_text = text;
    label->m_fontSize = 64;
    const DrawList& list = builder.Build(world, 720, 1280);
    ASSERT_GT(font.Size(), side);
    EXPECT_GT(font.Generation(), generation);
    EXPECT_LE(font.Size(), FontAtlas::kMaxSize);

    const GlyphInfo& moved = font.Glyph(0x9707, 64);
    EXPECT_FLOAT_EQ(moved.u0 * static_cast<float>(font.Size()),
                    first.u0 * static_cast<float>(side));
    EXPECT_EQ(pixelsAt(moved), before);
    // The uploader is told to send the whole, larger atlas.
    ASSERT_TRUE(font.TakeDirty(x, y, w, h));
    EXPECT_EQ(w, font.Size());
    EXPECT_EQ(y, 0);
    EXPECT_EQ(h, font.Size());
    // The frame's first quad samples the first character where the grown atlas holds it.
    ASSERT_FALSE(list.vertices.empty());
    const GlyphInfo& one = font.Glyph(0x4E00, 64);
    float u0 = 1, v0 = 1;
    for (size_t i = 0; i < 6; ++i) {
        u0 = std::min(u0, list.vertices[i].u);
        v0 = std::min(v0, list.vertices[i].v);
    }
    EXPECT_FLOAT_EQ(u0, one.u0);
    EXPECT_FLOAT_EQ(v0, one.v0);
}

// A renderer that freed a picture's texture makes the picture forgotten: drawn again, it is
// decoded afresh and handed over for upload at a new index.
TEST_F(DrawListTest, AForgottenSpriteIsDecodedAgainWhenNextDrawn) {
    SpriteImages& sprites = builder.GetSprites();
    const std::string assets = world.GetResources().GetAssetsDir();
    const int32_t first = sprites.Find(assets, "images/elevator/steel");
    ASSERT_GE(first, 0);
    EXPECT_EQ(sprites.TakeNew(), (std::vector<int32_t>{first}));
    sprites.TakePixels(first);
    EXPECT_EQ(sprites.Find(assets, "images/elevator/steel"), first);
    EXPECT_TRUE(sprites.TakeNew().empty());

    sprites.Forget(first);
    const int32_t again = sprites.Find(assets, "images/elevator/steel");
    ASSERT_GE(again, 0);
    EXPECT_NE(again, first);
    EXPECT_EQ(sprites.TakeNew(), (std::vector<int32_t>{again}));
    EXPECT_FALSE(sprites.TakePixels(again).empty());
    EXPECT_EQ(sprites.Get(again).width, sprites.Get(first).width);

    // Forgotten before its upload: it is not handed over at all.
    const int32_t floor = sprites.Find(assets, "images/elevator/floor");
    sprites.Forget(floor);
    EXPECT_TRUE(sprites.TakeNew().empty());
}

class FrameLoopTest : public ::testing::Test {
  protected:
    World world;
    FrameLoop loop{world};
};

TEST_F(FrameLoopTest, RunsSixtyTicksASecondAndCatchesUpAtMostFourAfterAStall) {
    loop.Start(10.0);
    struct Step {
        double now;
        int32_t ticks;
    };
    const Step steps[] = {
        {10.0, 1},             // the first tick is due at once
        {10.0 + 0.5 / 60, 0},  // half a tick later: nothing yet
        {10.0 + 1.0 / 60, 1},  // on time
        {10.0 + 3.5 / 60, 2},  // a frame late: two ticks
        {12.0, 4},             // a two-second stall: four ticks, the rest dropped
        {12.0 + 0.5 / 60, 1},  // and the count starts again from the stall's end
        {12.0 + 0.9 / 60, 0},
        {12.0 + 1.5 / 60, 1},
    };
    int64_t total = 0;
    for (const Step& s : steps) {
        EXPECT_EQ(loop.Advance(s.now), s.ticks) << "at " << s.now;
        total += s.ticks;
    }
    EXPECT_EQ(world.GetTime().GetFrameCount(), total);
    EXPECT_EQ(loop.GetTickCount(), total);
}

TEST_F(FrameLoopTest, APausedLoopRunsNothingAndDoesNotCatchUpAfterwards) {
    loop.Start(0);
    EXPECT_EQ(loop.Advance(0), 1);
    loop.Pause();
    EXPECT_EQ(loop.Advance(100), 0);
    loop.Resume(100);
    EXPECT_EQ(loop.Advance(100), 1);
    EXPECT_EQ(loop.Advance(100 + 0.5 / 60), 0);
    // A capture steps once a call whatever the clock says.
    loop.Step();
    EXPECT_EQ(loop.GetTickCount(), 3);
}
}  // namespace
