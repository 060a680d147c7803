/*
 * Builds small object trees in a fresh World, feeds them touches, wheel turns and typed text, and
 * checks what the UI makes of them. Input is queued first and takes effect when the world ticks,
 * so a step is queue, Tick, then read. Results are read from world rectangles, hit tests, click
 * counts, control values and the draw list. The fixture's helpers build a scrolling list or a
 * one-control canvas layer and send a whole tap, and the tests share no state, because gtest makes
 * a new fixture for each. Rich text parsing needs no world and is tested on its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Ui.h"
#include "platform/engine/World.h"

namespace {
class UiTest : public ::testing::Test {
  protected:
    // Owns the objects the tests create, so the raw pointers below are borrowed and are valid only
    // while the fixture lives.
    World world;
    // Runs after the world is constructed and before the test body, so the component types are
    // registered before a test adds one.
    void SetUp() override { RegisterEngineComponents(); }

    // A 400 × 400 scrolling view at the origin, masked, over a content of the given height;
    // with a plate, a 100 units tall button at the content's start.
    struct ScrollList {
        RectTransform* content = nullptr;
        // Stays null when the list was made without a plate.
        Object* plate = nullptr;
    };
    ScrollList List(float contentHeight, bool withPlate) {
        Object* root = world.CreateObject("root");
        root->AddComponent<Canvas>();
        Object* view = world.CreateObject("View", root);
        auto* vrt = view->AddComponent<RectTransform>();
        // With anchors and pivot all at {0, 0}, m_pos is the offset of the rectangle's origin
        // corner from the parent's, so sizes and touch points can be read directly as coordinates.
        vrt->m_anchorMin = vrt->m_anchorMax = vrt->m_pivot = {0, 0};
        vrt->m_size = {400, 400};
        view->AddComponent<Image>();
        view->AddComponent<RectMask>();
        Object* content = world.CreateObject("Content", view);
        ScrollList list;
        list.content = content->AddComponent<RectTransform>();
        list.content->m_anchorMin = list.content->m_anchorMax = list.content->m_pivot = {0, 0};
        list.content->m_size = {400, contentHeight};
        if (withPlate) {
            list.plate = world.CreateObject("Plate", content);
            auto* prt = list.plate->AddComponent<RectTransform>();
            prt->m_anchorMin = prt->m_anchorMax = prt->m_pivot = {0, 0};
            prt->m_size = {400, 100};
            list.plate->AddComponent<Image>();
            list.plate->AddComponent<Button>();
        }
        // The view is handed no pointer to its content; Content is its only child.
        view->AddComponent<ScrollView>();
        return list;
    }

    // A canvas root with one full-screen child that has an image and, optionally, a button.
    Object* Layer(const std::string& name, int sortOrder, Rect r, bool button = true) {
        Object* root = world.CreateObject(name);
        auto* c = root->AddComponent<Canvas>();
        c->m_sortOrder = sortOrder;
        Object* b = world.CreateObject("Btn", root);
        auto* rt = b->AddComponent<RectTransform>();
        // Zero anchors and pivot make the child's world rectangle equal to r, so a test can aim
        // touches from the numbers it passed in.
        rt->m_anchorMin = rt->m_anchorMax = rt->m_pivot = {0, 0};
        rt->m_pos = {r.x, r.y};
        rt->m_size = {r.w, r.h};
        b->AddComponent<Image>();
        // Without a button the child still has its image, and a test can add a Toggle or Slider to
        // it or leave it as a plain picture.
        if (button) b->AddComponent<Button>();
        return root;
    }
    // Press and release are handled in separate ticks and at the same point, so nothing in between
    // counts as a drag. When it returns the finger is up, and finger 1 can be used again.
    void Tap(Vec2 p) {
        world.GetInput().QueueTouch(1, Input::Phase::Began, p);
        world.Tick();
        world.GetInput().QueueTouch(1, Input::Phase::Ended, p);
        world.Tick();
    }
    // Meant for layers built with a button, as callers use the result without a check.
    Button* Btn(Object* layer) { return layer->FindChild("Btn")->GetComponent<Button>(); }
};

TEST_F(UiTest, RectanglesFollowAnchorsPivotAndScale) {
    Object* root = world.CreateObject("root");
    Object* panel = world.CreateObject("panel", root);
    auto* rt = panel->AddComponent<RectTransform>();
    rt->m_size = {400, 200};  // centred in the 720 x 1280 screen
    // The rectangle starts at ((720 - 400) / 2, (1280 - 200) / 2) = (160, 540). No object here has
    // a canvas, so the rectangle comes from the transforms alone.
    EXPECT_EQ(world.GetUi().GetWorldRect(*panel), (Rect{160, 540, 400, 200}));

    Object* corner = world.CreateObject("corner", panel);
    auto* crt = corner->AddComponent<RectTransform>();
    crt->m_anchorMin = crt->m_anchorMax = crt->m_pivot = {1, 1};
    crt->m_pos = {-10, -10};
    crt->m_size = {50, 20};
    // The panel's far corner is (560, 740), and the offset moves it to (550, 730). The pivot {1,
    // 1} puts the child's own far corner there, so taking off its size gives (500, 710).
    EXPECT_EQ(world.GetUi().GetWorldRect(*corner), (Rect{500, 710, 50, 20}));

    Object* fill = world.CreateObject("fill", panel);
    fill->AddComponent<RectTransform>()->SetStretch();
    EXPECT_EQ(world.GetUi().GetWorldRect(*fill), (Rect{160, 540, 400, 200}));

    // Half scale about the centre pivot shrinks the panel and everything in it.
    panel->GetTransform().localScale = {0.5f, 0.5f, 1};
    // The centre (360, 640) stays put while the size halves to 200 x 100, so the origin corner
    // becomes (360 - 100, 640 - 50) = (260, 590).
    EXPECT_EQ(world.GetUi().GetWorldRect(*panel), (Rect{260, 590, 200, 100}));
    EXPECT_EQ(world.GetUi().GetWorldRect(*fill), (Rect{260, 590, 200, 100}));
}

TEST_F(UiTest, HigherSortOrderTakesTheTouchWhereLayersOverlap) {
    Object* low = Layer("low", 0, {0, 0, 400, 400});
    // The two squares overlap from 200 to 400 on both axes.
    Object* high = Layer("high", 5, {200, 200, 400, 400});
    Tap({300, 300});  // inside both
    EXPECT_EQ(Btn(low)->GetClickCount(), 0);
    EXPECT_EQ(Btn(high)->GetClickCount(), 1);
    Tap({100, 100});  // only the low one is here
    EXPECT_EQ(Btn(low)->GetClickCount(), 1);
}

TEST_F(UiTest, LaterSiblingIsOnTopAtEqualSortOrder) {
    Object* first = Layer("first", 0, {0, 0, 400, 400});
    // Same place and same order as the first layer, so only the order of creation can decide.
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
        // Each pair undoes itself, so every case starts again with both layers taking touches.
        std::function<void()> hide, show;
    };
    auto* canvas = high->GetComponent<Canvas>();
    const Case cases[] = {
        {"inactive", [&] { high->SetActive(false); }, [&] { high->SetActive(true); }},
        {"canvas disabled", [&] { canvas->SetEnabled(false); }, [&] { canvas->SetEnabled(true); }},
        {"not blocking", [&] { canvas->m_blocksRaycasts = false; },
         [&] { canvas->m_blocksRaycasts = true; }},
    };
    // Clicks the low layer should have so far: one for each case, three after the loop.
    int expected = 0;
    for (const auto& c : cases) {
        c.hide();
        Tap({100, 100});
        // EXPECT_EQ evaluates its arguments once, so the increment counts exactly one tap.
        EXPECT_EQ(Btn(low)->GetClickCount(), ++expected) << c.what;
        c.show();
    }
    // With everything shown again the high layer takes the tap. Its count of 1 also proves that
    // none of the three earlier taps reached it.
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
    // The touch stops at the upper button even though that button ignores it; it does not fall
    // through to the layer below.
    EXPECT_EQ(Btn(low)->GetClickCount(), 0);
    // Now the button itself is enabled again, so the canvas flag alone has to hold back the click.
    high->GetComponent<Canvas>()->m_interactable = false;
    Btn(high)->m_interactable = true;
    Tap({100, 100});
    EXPECT_EQ(Btn(high)->GetClickCount(), 0);
}

// How the draw list shows each graphic of the layer's control (its image and its label).
struct LookSeen {
    // A multiplier-like look value: 1 at rest, UiSystem::kPressedShade while pressed.
    float shade;
    Vec2 nudge;
};
// Builds the draw list anew at each call, so the result shows the state after the latest tick.
// There is one entry for each item drawn by the control or by anything beneath it.
std::vector<LookSeen> LooksOf(World& world, const Object* control) {
    std::vector<LookSeen> out;
    for (const DrawItem& d : world.GetUi().BuildDrawList()) {
        // Climbs from the drawn object to the root, which is how a label is counted with the
        // button that holds it. Items of other controls run out of parents and are left out.
        for (const Object* o = d.object; o != nullptr; o = o->GetParent()) {
            if (o == control) {
                out.push_back({d.shade, d.nudge});
                break;
            }
        }
    }
    return out;
}

TEST_F(UiTest, PressedControlsDrawDarkerAndLowerWhileTheFingerIsDown) {
    Object* layer = Layer("layer", 0, {0, 0, 200, 200});
    Object* btn = layer->FindChild("Btn");
    Object* label = world.CreateObject("Label", btn);
    label->AddComponent<RectTransform>()->SetStretch();
    label->AddComponent<Text>()->SetText("OK");
    Object* tlayer = Layer("toggle", 0, {300, 0, 200, 200}, false);
    tlayer->FindChild("Btn")->AddComponent<Toggle>();
    Input& in = world.GetInput();
    for (const Vec2 p : {Vec2{50, 50}, Vec2{350, 50}}) {
        // The button layer spans x 0 to 200 and the toggle layer 300 to 500, so 50 picks the
        // button and 350 the toggle.
        Object* control = p.x < 300 ? btn : tlayer->FindChild("Btn");
        for (const LookSeen& l : LooksOf(world, control)) EXPECT_EQ(l.shade, 1.0f);
        in.QueueTouch(1, Input::Phase::Began, p);
        world.Tick();
        const auto down = LooksOf(world, control);
        // An empty list would let the loop below pass without checking anything.
        ASSERT_FALSE(down.empty());
        for (const LookSeen& l : down) {  // the label goes down with its button
            EXPECT_EQ(l.shade, UiSystem::kPressedShade);
            EXPECT_EQ(l.nudge.y, UiSystem::kPressedDrop);
        }
        // Where a finger touches, the true rectangle still answers.
        EXPECT_EQ(world.GetUi().HitTest(p), control);
        in.QueueTouch(1, Input::Phase::Ended, p);
        world.Tick();
        for (const LookSeen& l : LooksOf(world, control)) {
            EXPECT_EQ(l.shade, 1.0f);
            EXPECT_EQ(l.nudge.y, 0.0f);
        }
    }
}

TEST_F(UiTest, ATouchOnAControlThatCannotTakeItShakesItAndDiesAway) {
    Object* layer = Layer("layer", 0, {0, 0, 200, 200});
    Object* btn = layer->FindChild("Btn");
    Layer("free", 0, {300, 0, 200, 200}, false);  // an image, no control
    // A window still opening: its canvas takes no touches yet.
    layer->GetComponent<Canvas>()->m_interactable = false;
    Tap({50, 50});
    EXPECT_EQ(Btn(layer)->GetClickCount(), 0);
    ASSERT_EQ(world.GetUi().GetRefused(), btn);
    std::vector<float> shakes;
    // The first sample is taken before any further tick, and two samples beyond kRefusedFrames
    // leave room to see the shake finished.
    for (int f = 0; f < UiSystem::kRefusedFrames + 2; ++f) {
        const auto looks = LooksOf(world, btn);
        // The control draws just its image, which makes looks[0] the one to follow.
        ASSERT_EQ(looks.size(), 1u);
        shakes.push_back(looks[0].nudge.x);
        EXPECT_LT(looks[0].shade, 1.0f + 1e-6f);
        world.Tick();
    }
    // It moves both ways, never further than the shake, and ends where it was.
    EXPECT_LT(*std::min_element(shakes.begin(), shakes.end()), 0.0f);
    EXPECT_GT(*std::max_element(shakes.begin(), shakes.end()), 0.0f);
    for (float x : shakes) EXPECT_LE(std::fabs(x), UiSystem::kRefusedShake);
    // The refusal runs out through ticks alone; no new touch is needed to clear it.
    EXPECT_EQ(shakes.back(), 0.0f);
    EXPECT_EQ(world.GetUi().GetRefused(), nullptr);
    // A touch on something that takes no touches at all is no refusal; a taken tap neither.
    Tap({350, 50});
    EXPECT_EQ(world.GetUi().GetRefused(), nullptr);
    layer->GetComponent<Canvas>()->m_interactable = true;
    Tap({50, 50});
    // A count of exactly 1 shows that the refused tap was dropped, not kept and delivered once the
    // canvas took touches again.
    EXPECT_EQ(Btn(layer)->GetClickCount(), 1);
    EXPECT_EQ(world.GetUi().GetRefused(), nullptr);
}

TEST_F(UiTest, ReleaseOutsideOrAfterADragIsNoClick) {
    Object* layer = Layer("layer", 0, {0, 0, 200, 200});
    int clicks = 0;
    Btn(layer)->AddOnClick([&] { ++clicks; });
    Input& in = world.GetInput();
    in.QueueTouch(1, Input::Phase::Began, {50, 50});
    world.Tick();
    EXPECT_TRUE(Btn(layer)->IsPressed());
    // The finger goes up outside the 200 x 200 button with no move reported before it, so the
    // place of release must itself rule out the click.
    in.QueueTouch(1, Input::Phase::Ended, {500, 500});
    world.Tick();
    EXPECT_FALSE(Btn(layer)->IsPressed());
    EXPECT_EQ(clicks, 0);
    Tap({50, 50});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, ScrollViewDragsClampsAndCoasts) {
    // 1400 units of content in a 400 unit view leave 1000 to scroll, so the offset runs from 0 at
    // the start to -1000 at the end. The normalized position runs the other way, from 1 to 0.
    RectTransform* crt = List(1400, false).content;
    auto* scroll = crt->GetObject().GetParent()->GetComponent<ScrollView>();
    EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 1);

    Input& in = world.GetInput();
    in.QueueTouch(1, Input::Phase::Began, {200, 300});
    world.Tick();
    for (int i = 1; i <= 10; ++i) {
        // Ten moves of 20 units carry the finger from 300 to 100, and the content follows it one
        // for one to -200.
        in.QueueTouch(1, Input::Phase::Moved, {200, 300 - 20.0f * i});
        world.Tick();
    }
    EXPECT_FLOAT_EQ(crt->m_pos.y, -200);
    in.QueueTouch(1, Input::Phase::Ended, {200, 100});
    world.Tick();
    // Read after the tick that handles the release, so any further movement comes from coasting.
    const float released = crt->m_pos.y;
    for (int i = 0; i < 120; ++i) world.Tick();
    EXPECT_LT(crt->m_pos.y, released);  // inertia carried it further
    EXPECT_GE(crt->m_pos.y, -1000);     // but never past the end
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(crt->m_pos.y, -1000);
    // Out of range, so it is clamped to 1, the content's start.
    scroll->SetVerticalNormalizedPosition(2);
    EXPECT_FLOAT_EQ(crt->m_pos.y, 0);
}

// A finger that goes down on a plate of a list and then scrolls the list leaves the plate
// unpressed: letting go there will be no tap.
TEST_F(UiTest, APressThatBecomesADragOfItsListNoLongerLooksPressed) {
    Object* plate = List(1000, true).plate;
    Input& in = world.GetInput();
    in.QueueTouch(1, Input::Phase::Began, {200, 50});
    world.Tick();
    // Guards the [0] below; the plate draws only its image.
    ASSERT_EQ(LooksOf(world, plate).size(), 1u);
    EXPECT_EQ(LooksOf(world, plate)[0].shade, UiSystem::kPressedShade);
    for (int i = 1; i <= 5; ++i) {
        // The content moves with the finger, so the finger stays over the plate the whole way. It
        // is the drag, not leaving the plate, that ends the press.
        in.QueueTouch(1, Input::Phase::Moved, {200, 50 - 10.0f * i});
        world.Tick();
    }
    EXPECT_EQ(LooksOf(world, plate)[0].shade, 1.0f) << "scrolling, not pressing";
    in.QueueTouch(1, Input::Phase::Ended, {200, 0});
    world.Tick();
    EXPECT_EQ(plate->GetComponent<Button>()->GetClickCount(), 0);
}

// The mouse wheel scrolls the view under the pointer, also over a button of its list, within
// the content's ends; a wheel where no view lies moves nothing.
TEST_F(UiTest, TheWheelScrollsTheViewUnderThePointer) {
    const ScrollList list = List(1000, true);
    RectTransform* crt = list.content;
    Object* plate = list.plate;
    Input& in = world.GetInput();
    struct Step {
        Vec2 at;
        float amount;
        float want;  // the content's offset after it
    };
    // The steps share one world and add up, so their order matters. 1000 units in a 400 unit view
    // leave 600 to scroll: -160 - 1000 stops at -600, and -600 + 2000 stops at 0.
    const Step steps[] = {
        {{200, 50}, 80, -80},      // over the plate: the list still scrolls
        {{200, 300}, 80, -160},    // over the view's own background
        {{600, 300}, 80, -160},    // beside the view: nothing
        {{200, 300}, 1000, -600},  // not past the end
        {{200, 300}, -2000, 0},    // nor before the start
    };
    for (const Step& s : steps) {
        in.QueueWheel(s.at, s.amount);
        world.Tick();
        EXPECT_FLOAT_EQ(crt->m_pos.y, s.want) << s.at.x << "," << s.at.y << " by " << s.amount;
    }
    EXPECT_EQ(plate->GetComponent<Button>()->GetClickCount(), 0) << "a wheel is no tap";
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
    // The point lies inside the 500 unit child but outside its 100 unit mask, so the child cannot
    // be hit there.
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
    // The track is 200 wide, so x = 150 is three quarters of it: 7.5 on the 0 to 10 scale, which
    // becomes 8 with whole numbers on.
    world.GetInput().QueueTouch(2, Input::Phase::Began, {150, 225});
    world.Tick();
    EXPECT_FLOAT_EQ(slider->GetValue(), 8);  // 75% of the way, rounded
    // The finger is now well past the track's end at 200, yet the slider still follows it and
    // stops at its maximum.
    world.GetInput().QueueTouch(2, Input::Phase::Moved, {500, 225});
    world.Tick();
    EXPECT_FLOAT_EQ(slider->GetValue(), 10);

    Object* bar = world.CreateObject("Bar");
    auto* pb = bar->AddComponent<ProgressBar>();
    pb->SetMax(80);
    pb->SetValue(20);
    EXPECT_FLOAT_EQ(pb->GetFraction(), 0.25f);
    // A value above the maximum of 80 gives a full bar, not a fraction of 1.25.
    pb->SetValue(100);
    EXPECT_FLOAT_EQ(pb->GetFraction(), 1.0f);
    // With a maximum of zero the fraction is 0 instead of the result of a division by zero.
    pb->SetMax(0);
    EXPECT_FLOAT_EQ(pb->GetFraction(), 0.0f);
}

TEST(RichTextTest, ColourTagsSplitRunsAndEscapedTextStaysPlain) {
    const auto spans = RichText::Parse("a<color=#ff0000>赤</color>b");
    ASSERT_EQ(spans.size(), 3u);
    EXPECT_EQ(spans[1].text, "赤");
    // Must stop the test on failure, because the next line dereferences the colour.
    ASSERT_TRUE(spans[1].color);
    EXPECT_FLOAT_EQ(spans[1].color->r, 1);
    EXPECT_FALSE(spans[2].color);

    const std::string typed = "<color=#ff0000>x</color> & y";
    EXPECT_EQ(RichText::Plain(RichText::Escape(typed)), typed);
    // Markup that does not parse, such as a bad colour or a closing tag with no opening one, is
    // kept as plain text, so no characters are lost.
    EXPECT_EQ(RichText::Plain("<color=#zz>broken"), "<color=#zz>broken");
    EXPECT_EQ(RichText::Plain("</color>stray"), "</color>stray");
}

TEST_F(UiTest, TextInputTakesCommittedTextUpToItsLimit) {
    Object* o = world.CreateObject("Input");
    Object* label = world.CreateObject("Text", o);
    label->AddComponent<Text>();
    auto* input = o->AddComponent<TextInput>();
    // The limit counts characters, not bytes: of the six typed below, the wide space included, the
    // first four stay, although each takes three bytes in UTF-8.
    input->m_maxLength = 4;
    input->SetFocused(true);
    world.GetInput().QueueCommittedText("吉澤　健太郎");
    world.Tick();
    EXPECT_EQ(input->GetText(), "吉澤　健");
    // Removes one whole character, here three bytes.
    world.GetInput().QueueBackspace();
    world.Tick();
    EXPECT_EQ(input->GetText(), "吉澤　");
    // Three characters stand in the text, so there is room for one more and only "<" is taken.
    world.GetInput().QueueCommittedText("<b>");
    world.Tick();
    // Compared through Plain, so the check is on what a reader sees: a typed "<" must show as
    // itself and not act as markup.
    EXPECT_EQ(RichText::Plain(label->GetComponent<Text>()->GetText()), "吉澤　<");
}
}  // namespace
