#pragma once
// The UI object model: rectangles in 720 x 1280 layout units, canvases with sort orders, and the
// widgets. Layout produces plain draw items; hit testing uses the same rectangles, so the whole
// UI runs and is tested without a GPU.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Layout.h"
#include "platform/engine/Math.h"

class World;

struct PointerEvent {
    int32_t touchId = 0;
    Vec2 position;       // layout units
    Vec2 pressPosition;  // where the touch went down
    Vec2 delta;          // movement since the previous event of this touch
};

// Placement of a UI object inside its parent's rectangle. Anchors and pivot are fractions of the
// parent (0,0 top-left, 1,1 bottom-right); `pos` moves the pivot from its anchor point; `size`
// is the size (or, for stretched anchors, what is added to the stretched size).
class RectTransform : public Component {
    SHINDO7_COMPONENT(RectTransform)
  public:
    Vec2 m_anchorMin{0.5f, 0.5f};
    Vec2 m_anchorMax{0.5f, 0.5f};
    Vec2 m_pivot{0.5f, 0.5f};
    Vec2 m_pos;
    Vec2 m_size{100, 100};
    void LoadLayout(LayoutReader& reader) override;
    // Anchors at all four corners of the parent: the object fills it.
    void SetStretch() {
        m_anchorMin = {0, 0};
        m_anchorMax = {1, 1};
        m_size = {0, 0};
        m_pos = {0, 0};
    }
};

// A layer of UI: everything under it draws with its sort order (higher on top) and its group
// alpha. A disabled canvas is hidden and takes no touches.
class Canvas : public Component {
    SHINDO7_COMPONENT(Canvas)
  public:
    int m_sortOrder = 0;
    // False: a group inside another canvas (for its alpha and interactable flag) that draws
    // with the sort order it inherits instead of its own.
    bool m_overrideSorting = true;
    float m_groupAlpha = 1.0f;
    bool m_blocksRaycasts = true;
    bool m_interactable = true;
    void LoadLayout(LayoutReader& reader) override;
};

// Clips its descendants (draws and touches) to its own rectangle.
class RectMask : public Component {
    SHINDO7_COMPONENT(RectMask)
  public:
    void LoadLayout(LayoutReader& reader) override { reader.Finish(); }
};

class Graphic : public Component {
  public:
    Color m_color;
    bool m_raycastTarget = true;

  protected:
    void ReadGraphic(LayoutReader& reader);
};

class Image : public Graphic {
    SHINDO7_COMPONENT(Image)
  public:
    std::string m_sprite;          // "images/..." without extension; empty for a plain colour
    float m_slice[4]{0, 0, 0, 0};  // nine-slice borders left, top, right, bottom
    float m_fillAmount = 1.0f;     // 0..1, horizontal fill from the left
    void LoadLayout(LayoutReader& reader) override;
    void SetSprite(const std::string& sprite) { m_sprite = sprite; }
};

// A label. With rich text on, the only markup is <color=#rrggbb>…</color>; player-typed text is
// put in with RichText::Escape so it is never read as markup.
class Text : public Graphic {
    SHINDO7_COMPONENT(Text)
  public:
    enum class Align : int32_t { Left = 0, Center = 1, Right = 2 };
    enum class VAlign : int32_t { Top = 0, Middle = 1, Bottom = 2 };
    std::string m_text;
    float m_fontSize = 32;
    float m_lineSpacing = 1.2f;
    Align m_align = Align::Left;
    VAlign m_valign = VAlign::Top;
    bool m_richText = true;
    bool m_wrap = true;
    Text() { m_raycastTarget = false; }
    void LoadLayout(LayoutReader& reader) override;
    void SetText(std::string text) { m_text = std::move(text); }
    const std::string& GetText() const { return m_text; }
};

namespace RichText {
struct Span {
    std::string text;
    std::optional<Color> color;  // none: the label's own colour
};
// Splits rich text into coloured runs; unknown or broken tags are shown as written.
std::vector<Span> Parse(const std::string& text);
// The text with every markup character escaped, shown exactly as typed.
std::string Escape(const std::string& plain);
// The text without markup, as the player reads it.
std::string Plain(const std::string& text);
}  // namespace RichText

// Base of the widgets that take touches; an interactable flag of its own and of every canvas above.
class Selectable : public Component {
  public:
    bool m_interactable = true;
    bool IsInteractable() const;
    bool HandlesPointer() const override { return true; }
    // A finger is down on it (it draws darker and a little lower then).
    bool IsPressed() const { return pressed_; }

  protected:
    bool pressed_ = false;
    void ReadSelectable(LayoutReader& reader);
};

class Button : public Selectable {
    SHINDO7_COMPONENT(Button)
  public:
    using Callback = std::function<void()>;
    void LoadLayout(LayoutReader& reader) override;
    void AddOnClick(Callback cb) { onClick_.push_back(std::move(cb)); }
    void AddOnDown(Callback cb) { onDown_.push_back(std::move(cb)); }
    void AddOnUp(Callback cb) { onUp_.push_back(std::move(cb)); }
    int GetClickCount() const { return clickCount_; }
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override;
    // Acts as if clicked (keyboard shortcuts use it).
    void Click();
    // Whether a click makes the common button sound; off for keys that play their own (the
    // phone's keypad).
    bool m_clickSound = true;

  private:
    std::vector<Callback> onClick_, onDown_, onUp_;
    int clickCount_ = 0;
};

class Toggle : public Selectable {
    SHINDO7_COMPONENT(Toggle)
  public:
    bool m_isOn = false;
    void LoadLayout(LayoutReader& reader) override;
    void SetIsOn(bool on);
    void AddOnValueChanged(std::function<void(bool)> cb) { onChanged_.push_back(std::move(cb)); }
    void OnPointerDown(const PointerEvent&) override { pressed_ = true; }
    void OnPointerUp(const PointerEvent&) override { pressed_ = false; }
    void OnPointerClick(const PointerEvent&) override;

  private:
    std::vector<std::function<void(bool)>> onChanged_;
};

// A bar filled to value / max, with optional labels: the value, and "/" followed by the maximum.
class ProgressBar : public Component {
    SHINDO7_COMPONENT(ProgressBar)
  public:
    void LoadLayout(LayoutReader& reader) override;
    void SetMax(int max);
    void SetValue(int value);
    int GetMax() const { return max_; }
    int GetValue() const { return value_; }
    float GetFraction() const;

  protected:
    void Awake() override;

  private:
    int max_ = 100, value_ = 0;
    std::string fillPath_, valueLabelPath_, maxLabelPath_;
    Image* fill_ = nullptr;
    Text* valueLabel_ = nullptr;
    Text* maxLabel_ = nullptr;
    void Refresh();
};

class Slider : public Selectable {
    SHINDO7_COMPONENT(Slider)
  public:
    float m_min = 0, m_max = 1;
    bool m_wholeNumbers = false;
    void LoadLayout(LayoutReader& reader) override;
    float GetValue() const { return value_; }
    void SetValue(float v);
    void AddOnValueChanged(std::function<void(float)> cb) { onChanged_.push_back(std::move(cb)); }
    bool HandlesDrag() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override { SetFromPosition(e.position); }
    void OnDrag(const PointerEvent& e) override { SetFromPosition(e.position); }

  private:
    float value_ = 0;
    std::vector<std::function<void(float)>> onChanged_;
    void SetFromPosition(Vec2 p);
};

// A viewport (its own rectangle, clipping) over a content child that is dragged with inertia.
class ScrollView : public Component {
    SHINDO7_COMPONENT(ScrollView)
  public:
    bool m_vertical = true;
    bool m_horizontal = false;
    float m_decelerationRate = 0.135f;  // velocity kept after one second
    void LoadLayout(LayoutReader& reader) override;
    bool HandlesPointer() const override { return true; }
    bool HandlesDrag() const override { return true; }
    void OnPointerDown(const PointerEvent&) override { velocity_ = {}; }
    void OnBeginDrag(const PointerEvent&) override { dragging_ = true; }
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent&) override { dragging_ = false; }
    // A mouse wheel over the view: moves the content by `amount` layout units (positive shows
    // what is further down, or further right for a view that scrolls only sideways).
    void Wheel(float amount);
    // 1 = top (or left), 0 = bottom (or right), as in most toolkits.
    float GetVerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);
    float GetHorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v);
    Object* GetContent() const;

  protected:
    void Awake() override;
    void Update() override;

  private:
    std::string contentPath_ = "Content";
    RectTransform* content_ = nullptr;
    Vec2 velocity_;
    bool dragging_ = false;
    Vec2 Overflow() const;
    void Clamp();
};

// A one-line field for typed text; takes the input method's committed text while focused.
class TextInput : public Selectable {
    SHINDO7_COMPONENT(TextInput)
  public:
    int m_maxLength = 0;  // in characters; 0 for no limit
    void LoadLayout(LayoutReader& reader) override;
    const std::string& GetText() const { return text_; }
    void SetText(const std::string& text);
    bool IsFocused() const { return focused_; }
    void SetFocused(bool f) { focused_ = f; }
    void OnPointerClick(const PointerEvent&) override { focused_ = true; }

  protected:
    void Awake() override;
    void Update() override;

  private:
    std::string text_;
    std::string labelPath_ = "Text";
    Text* label_ = nullptr;
    bool focused_ = false;
    void Refresh();
};

// One thing to draw, in the order of drawing.
struct DrawItem {
    Object* object = nullptr;
    Graphic* graphic = nullptr;
    Rect rect;
    float alpha = 1;
    int sortOrder = 0;
    std::optional<Rect> clip;
    bool raycast = false;  // takes touches
    // How it is drawn beyond its own colour: the colour multiplied by `shade` and moved by
    // `nudge` (a pressed control, a refused tap's shake). Touches keep the true rectangle.
    float shade = 1;
    Vec2 nudge;
};

// Rectangles, draw order, hit testing and the dispatch of pointer events.
class UiSystem {
  public:
    explicit UiSystem(World& world) : world_(world) {}
    // The object's rectangle on screen, in layout units.
    Rect GetWorldRect(const Object& o) const;
    // Every visible graphic, in drawing order (lowest sort order first, then tree order).
    std::vector<DrawItem> BuildDrawList() const;
    // The topmost object that takes a touch at this point, or nullptr.
    Object* HitTest(Vec2 layoutPos) const;
    // A key standing in for a tap on this button: it acts only when a finger on the button's
    // centre would reach it (shown, taking touches, nothing on top). True when it clicked.
    bool ClickIfReachable(Button& button) const;
    // The pointer events of this frame's touches.
    void ProcessInput();
    // Runs whenever any button acts (the click sound).
    void SetClickHook(std::function<void()> hook) { clickHook_ = std::move(hook); }
    void NotifyClick() const {
        if (clickHook_) clickHook_();
    }
    static constexpr float kDragThreshold = 10.0f;
    // How a pressed control is drawn: darker and moved down a little, under the finger.
    static constexpr float kPressedShade = 0.75f;
    static constexpr float kPressedDrop = 3.0f;
    // A touch on a control that cannot take it now (a window still opening, a lock, a disabled
    // button) is refused visibly: the control shakes sideways and dims for this many frames.
    static constexpr int kRefusedFrames = 16;
    static constexpr float kRefusedShake = 8.0f;
    static constexpr float kRefusedShade = 0.6f;
    // The control whose touch was refused last while it still shakes, or nullptr.
    Object* GetRefused() const;

  private:
    World& world_;
    std::function<void()> clickHook_;
    Ref<Object> refused_;
    int refusedFrames_ = 0;
    struct Look {
        float shade = 1;
        Vec2 nudge;
    };
    Look LookOf(const Object& o, Look parent) const;
    struct Press {
        int32_t id = 0;
        Ref<Component> handler;
        Ref<Component> dragHandler;
        Vec2 pressPos, lastPos;
        bool dragging = false;
        bool eligibleForClick = true;
    };
    std::vector<Press> presses_;
    void Collect(Object* o, Rect parentLocal, float ox, float oy, float sx, float sy, int sortOrder,
                 float alpha, bool raycast, std::optional<Rect> clip, Look look,
                 std::vector<DrawItem>& out) const;
};

// Registers the engine's own component classes for layouts.
void RegisterEngineComponents();
