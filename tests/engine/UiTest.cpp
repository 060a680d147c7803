#include <gtest/gtest.h>

#include "platform/engine/Ui.h"
#include "platform/engine/World.h"

namespace {
class UiTest : public ::testing::Test {
  protected:
    World world;
    void SetUp() override { RegisterEngineComponents(); }

    // A canvas root with one full-screen child that has an image and, optionally, a button.
    Object* Layer(const std::string& name, int sortOrder, Rect r, bool button = true) {
        Object* root = world.CreateObject(name);
        auto* c = root->AddComponent<Canvas>();
        c->m_sortOrder = sortOrder;
        Object* b = world.CreateObject("Btn", root);
        auto* rt = b->AddComponent<RectTransform>();
        rt->m_anchorMin = rt->m_anchorMax = rt->m_pivot = {0, 0};
        rt->m_pos = {r.x, r.y};
        rt->m_size = {r.w, r.h};
        b->AddComponent<Image>();
        if (button) b->AddComponent<Button>();
        return root;
    }
    void Tap(Vec2 p) {
        world.GetInput().QueueTouch(1, Input::Phase::Began, p);
        world.Tick();
        world.GetInput().QueueTouch(1, Input::Phase::Ended, p);
        world.Tick();
    }
    Button* Btn(Object* layer) { return layer->FindChild("Btn")->GetComponent<Button>(); }
};

TEST_F(UiTest, RectanglesFollowAnchorsPivotAndScale) {
    Object* root = world.CreateObject("root");
    Object* panel = world.CreateObject("panel", root);
    auto* rt = panel->AddComponent<RectTransform>();
    rt->m_size = {400, 200};  // centred in the 720 x 1280 screen
    EXPECT_EQ(world.GetUi().GetWorldRect(*panel), (Rect{160, 540, 400, 200}));

    Object* corner = world.CreateObject("corner", panel);
    auto* crt = corner->AddComponent<RectTransform>();
    crt->m_anchorMin = crt->m_anchorMax = crt->m_pivot = {1, 1};
    crt->m_pos = {-10, -10};
    crt->m_size = {50, 20};
    EXPECT_EQ(world.GetUi().GetWorldRect(*corner), (Rect{500, 710, 50, 20}));

    Object* fill = world.CreateObject("fill", panel);
    fill->AddComponent<RectTransform>()->SetStretch();
    EXPECT_EQ(world.GetUi().GetWorldRect(*fill), (Rect{160, 540, 400, 200}));

    // Half scale about the centre pivot shrinks the panel and everything in it.
    panel->GetTransform().localScale = {0.5f, 0.5f, 1};
    EXPECT_EQ(world.GetUi().GetWorldRect(*panel), (Rect{260, 590, 200, 100}));
    EXPECT_EQ(world.GetUi().GetWorldRect(*fill), (Rect{260, 590, 200, 100}));
}

TEST_F(UiTest, HigherSortOrderTakesTheTouchWhereLayersOverlap) {
    Object* low = Layer("low", 0, {0, 0, 400, 400});
    Object* high = Layer("high", 5, {200, 200, 400, 400});
    Tap({300, 300});  // inside both
    EXPECT_EQ(Btn(low)->GetClickCount(), 0);
    EXPECT_EQ(Btn(high)->GetClickCount(), 1);
    Tap({100, 100});  // only the low one is here
    EXPECT_EQ(Btn(low)->GetClickCount(), 1);
}

TEST_F(UiTest, LaterSiblingIsOnTopAtEqualSortOrder) {
    Object* first = Layer("first", 0, {0, 0, 400, 400});
    Object* second = Layer("second", 0, {0, 0, 400, 400});
    Tap({100, 100});
    EXPECT_EQ(Btn(first)->GetClickCount(), 0);
    EXPECT_EQ(Btn(second)->GetClickCount(), 1);
}

TEST_F(UiTest, HiddenDisabledOrNonBlockingLayersLetTouchesThrough) {
    Object* low = Layer("low", 0, {0, 0, 400, 400});
    Object* high = Layer("high", 5, {0, 0, 400, 400});
    struct Case {
        const char* what;
        std::function<void()> hide, show;
    };
    auto* canvas = high->GetComponent<Canvas>();
    const Case cases[] = {
        {"inactive", [&] { high->SetActive(false); }, [&] { high->SetActive(true); }},
        {"canvas disabled", [&] { canvas->SetEnabled(false); }, [&] { canvas->SetEnabled(true); }},
        {"not blocking", [&] { canvas->m_blocksRaycasts = false; },
         [&] { canvas->m_blocksRaycasts = true; }},
    };
    int expected = 0;
    for (const auto& c : cases) {
        c.hide();
        Tap({100, 100});
        EXPECT_EQ(Btn(low)->GetClickCount(), ++expected) << c.what;
        c.show();
    }
    Tap({100, 100});
    EXPECT_EQ(Btn(low)->GetClickCount(), expected);
    EXPECT_EQ(Btn(high)->GetClickCount(), 1);
}

TEST_F(UiTest, NonInteractableButtonBlocksButDoesNotAct) {
    Object* low = Layer("low", 0, {0, 0, 400, 400});
    Object* high = Layer("high", 5, {0, 0, 400, 400});
    Btn(high)->m_interactable = false;
    Tap({100, 100});
    EXPECT_EQ(Btn(high)->GetClickCount(), 0);
    EXPECT_EQ(Btn(low)->GetClickCount(), 0);
    high->GetComponent<Canvas>()->m_interactable = false;
    Btn(high)->m_interactable = true;
    Tap({100, 100});
    EXPECT_EQ(Btn(high)->GetClickCount(), 0);
}

TEST_F(UiTest, ReleaseOutsideOrAfterADragIsNoClick) {
    Object* layer = Layer("layer", 0, {0, 0, 200, 200});
    int clicks = 0;
    Btn(layer)->AddOnClick([&] { ++clicks; });
    Input& in = world.GetInput();
    in.QueueTouch(1, Input::Phase::Began, {50, 50});
    world.Tick();
    EXPECT_TRUE(Btn(layer)->IsPressed());
    in.QueueTouch(1, Input::Phase::Ended, {500, 500});
    world.Tick();
    EXPECT_FALSE(Btn(layer)->IsPressed());
    EXPECT_EQ(clicks, 0);
    Tap({50, 50});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, ScrollViewDragsClampsAndCoasts) {
    Object* root = world.CreateObject("root");
    root->AddComponent<Canvas>();
    Object* view = world.CreateObject("View", root);
    auto* vrt = view->AddComponent<RectTransform>();
    vrt->m_anchorMin = vrt->m_anchorMax = vrt->m_pivot = {0, 0};
    vrt->m_size = {400, 400};
    view->AddComponent<Image>();
    view->AddComponent<RectMask>();
    Object* content = world.CreateObject("Content", view);
    auto* crt = content->AddComponent<RectTransform>();
    crt->m_anchorMin = crt->m_anchorMax = crt->m_pivot = {0, 0};
    crt->m_size = {400, 1400};
    auto* scroll = view->AddComponent<ScrollView>();
    EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 1);

    Input& in = world.GetInput();
    in.QueueTouch(1, Input::Phase::Began, {200, 300});
    world.Tick();
    for (int i = 1; i <= 10; ++i) {
        in.QueueTouch(1, Input::Phase::Moved, {200, 300 - 20.0f * i});
        world.Tick();
    }
    EXPECT_FLOAT_EQ(crt->m_pos.y, -200);
    in.QueueTouch(1, Input::Phase::Ended, {200, 100});
    world.Tick();
    const float released = crt->m_pos.y;
    for (int i = 0; i < 120; ++i) world.Tick();
    EXPECT_LT(crt->m_pos.y, released);  // inertia carried it further
    EXPECT_GE(crt->m_pos.y, -1000);     // but never past the end
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(crt->m_pos.y, -1000);
    scroll->SetVerticalNormalizedPosition(2);
    EXPECT_FLOAT_EQ(crt->m_pos.y, 0);
}

TEST_F(UiTest, MaskClipsTouches) {
    Object* root = world.CreateObject("root");
    root->AddComponent<Canvas>();
    Object* mask = world.CreateObject("Mask", root);
    auto* mrt = mask->AddComponent<RectTransform>();
    mrt->m_anchorMin = mrt->m_anchorMax = mrt->m_pivot = {0, 0};
    mrt->m_size = {100, 100};
    mask->AddComponent<RectMask>();
    Object* big = world.CreateObject("Big", mask);
    auto* brt = big->AddComponent<RectTransform>();
    brt->m_anchorMin = brt->m_anchorMax = brt->m_pivot = {0, 0};
    brt->m_size = {500, 500};
    big->AddComponent<Image>();
    EXPECT_EQ(world.GetUi().HitTest({50, 50}), big);
    EXPECT_EQ(world.GetUi().HitTest({300, 300}), nullptr);
}

TEST_F(UiTest, ToggleSliderAndProgressBar) {
    Object* t = Layer("t", 0, {0, 0, 100, 100}, false);
    auto* toggle = t->FindChild("Btn")->AddComponent<Toggle>();
    Tap({50, 50});
    EXPECT_TRUE(toggle->m_isOn);

    Object* s = Layer("s", 1, {0, 200, 200, 50}, false);
    auto* slider = s->FindChild("Btn")->AddComponent<Slider>();
    slider->m_min = 0;
    slider->m_max = 10;
    slider->m_wholeNumbers = true;
    world.GetInput().QueueTouch(2, Input::Phase::Began, {150, 225});
    world.Tick();
    EXPECT_FLOAT_EQ(slider->GetValue(), 8);  // 75% of the way, rounded
    world.GetInput().QueueTouch(2, Input::Phase::Moved, {500, 225});
    world.Tick();
    EXPECT_FLOAT_EQ(slider->GetValue(), 10);

    Object* bar = world.CreateObject("Bar");
    auto* pb = bar->AddComponent<ProgressBar>();
    pb->SetMax(80);
    pb->SetValue(20);
    EXPECT_FLOAT_EQ(pb->GetFraction(), 0.25f);
    pb->SetValue(100);
    EXPECT_FLOAT_EQ(pb->GetFraction(), 1.0f);
    pb->SetMax(0);
    EXPECT_FLOAT_EQ(pb->GetFraction(), 0.0f);
}

TEST(RichTextTest, ColourTagsSplitRunsAndEscapedTextStaysPlain) {
    const auto spans = RichText::Parse("a<color=#ff0000>赤</color>b");
    ASSERT_EQ(spans.size(), 3u);
    EXPECT_EQ(spans[1].text, "赤");
    ASSERT_TRUE(spans[1].color);
    EXPECT_FLOAT_EQ(spans[1].color->r, 1);
    EXPECT_FALSE(spans[2].color);

    const std::string typed = "<color=#ff0000>x</color> & y";
    EXPECT_EQ(RichText::Plain(RichText::Escape(typed)), typed);
    EXPECT_EQ(RichText::Plain("<color=#zz>broken"), "<color=#zz>broken");
    EXPECT_EQ(RichText::Plain("</color>stray"), "</color>stray");
}

TEST_F(UiTest, TextInputTakesCommittedTextUpToItsLimit) {
    Object* o = world.CreateObject("Input");
    Object* label = world.CreateObject("Text", o);
    label->AddComponent<Text>();
    auto* input = o->AddComponent<TextInput>();
    input->m_maxLength = 4;
    input->SetFocused(true);
    world.GetInput().QueueCommittedText("吉澤　健太郎");
    world.Tick();
    EXPECT_EQ(input->GetText(), "吉澤　健");
    world.GetInput().QueueBackspace();
    world.Tick();
    EXPECT_EQ(input->GetText(), "吉澤　");
    world.GetInput().QueueCommittedText("<b>");
    world.Tick();
    EXPECT_EQ(RichText::Plain(label->GetComponent<Text>()->GetText()), "吉澤　<");
}
}  // namespace
