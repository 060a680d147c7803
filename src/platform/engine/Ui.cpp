/*
 * Implements the UI controls, lays them out in layout units, builds the draw list and routes
 * touches and wheel turns. Rectangles are computed on demand from the parent chain, and one
 * placement function serves both drawing and GetWorldRect, so the two agree. A touch goes through
 * HitTest, which reads the draw list from the top down, and then climbs from the hit object to the
 * nearest component that handles it. A press keeps its handlers as weak handles until it ends, as
 * callbacks may destroy objects. Controls store their new value before they notify listeners.
 */
#include "platform/engine/Ui.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Layout.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scene3d.h"
#include "platform/engine/Utf8.h"
#include "platform/engine/World.h"

// ---- components' layout fields

void RectTransform::LoadLayout(LayoutReader& r) {
    r.Read("anchorMin", m_anchorMin);
    r.Read("anchorMax", m_anchorMax);
    r.Read("pivot", m_pivot);
    r.Read("pos", m_pos);
    r.Read("size", m_size);
    bool stretch = false;
    r.Read("stretch", stretch);
    // Applied after the other fields are read, so what SetStretch sets wins over them.
    if (stretch) SetStretch();
    r.Finish();
}

void Canvas::LoadLayout(LayoutReader& r) {
    r.Read("sortOrder", m_sortOrder);
    r.Read("overrideSorting", m_overrideSorting);
    r.Read("alpha", m_groupAlpha);
    r.Read("blocksRaycasts", m_blocksRaycasts);
    r.Read("interactable", m_interactable);
    r.Finish();
}

void Graphic::ReadGraphic(LayoutReader& r) {
    r.Read("color", m_color);
    r.Read("raycastTarget", m_raycastTarget);
}

void Image::LoadLayout(LayoutReader& r) {
    ReadGraphic(r);
    r.Read("sprite", m_sprite);
    if (!m_sprite.empty() && !r.GetWorld().GetResources().Exists(m_sprite + ".png")) {
        r.Fail("no sprite \"" + m_sprite + "\"");
    }
    if (const auto* s = r.ReadRaw("slice")) {
        if (!s->is_array() || s->size() != 4)
            r.Fail("field \"slice\" must be [left, top, right, bottom]");
        for (size_t i = 0; i < 4; ++i) {
            if (!(*s)[i].is_number()) r.Fail("field \"slice\" must hold numbers");
            m_slice[i] = (*s)[i].get<float>();
        }
    }
    r.Read("fill", m_fillAmount);
    r.Finish();
}

void Text::LoadLayout(LayoutReader& r) {
    ReadGraphic(r);
    r.Read("text", m_text);
    r.Read("fontSize", m_fontSize);
    r.Read("lineSpacing", m_lineSpacing);
    int a = static_cast<int>(m_align), v = static_cast<int>(m_valign);
    r.ReadChoice("align", {"left", "center", "right"}, a);
    r.ReadChoice("valign", {"top", "middle", "bottom"}, v);
    m_align = static_cast<Align>(a);
    m_valign = static_cast<VAlign>(v);
    r.Read("richText", m_richText);
    r.Read("wrap", m_wrap);
    r.Finish();
}

void Selectable::ReadSelectable(LayoutReader& r) {
    r.Read("interactable", m_interactable);
}

// Needs the control's own flag, an active and enabled component, and the consent of every Canvas
// from the object itself up to the root; one Canvas switched off locks all controls below it.
bool Selectable::IsInteractable() const {
    if (!m_interactable || !IsActiveAndEnabled()) return false;
    for (const Object* o = &GetObject(); o != nullptr; o = o->GetParent()) {
        if (const auto* c = o->GetComponent<Canvas>()) {
            if (!c->m_interactable) return false;
        }
    }
    return true;
}

void Button::LoadLayout(LayoutReader& r) {
    ReadSelectable(r);
    r.Read("clickSound", m_clickSound);
    r.Finish();
}

void Button::OnPointerDown(const PointerEvent&) {
    pressed_ = true;
    for (size_t i = 0; i < onDown_.size(); ++i) onDown_[i]();
}

void Button::OnPointerUp(const PointerEvent&) {
    pressed_ = false;
    for (size_t i = 0; i < onUp_.size(); ++i) onUp_[i]();
}

void Button::OnPointerClick(const PointerEvent&) {
    Click();
}

// Taps, ClickIfReachable and direct calls all end here, so interactability is tested again: a
// callback may have locked the button since the press began.
void Button::Click() {
    if (!IsInteractable()) return;
    ++clickCount_;
    if (m_clickSound) GetWorld().GetUi().NotifyClick();
    // Callbacks may add callbacks or destroy this button; index and copy keep that safe.
    const auto callbacks = onClick_;
    for (const auto& cb : callbacks) cb();
}

void Toggle::LoadLayout(LayoutReader& r) {
    ReadSelectable(r);
    r.Read("isOn", m_isOn);
    r.Finish();
}

void Toggle::SetIsOn(bool on) {
    // Setting the value it already has calls no listener, so a listener that sets the same value
    // again does not loop.
    if (m_isOn == on) return;
    m_isOn = on;
    const auto callbacks = onChanged_;
    for (const auto& cb : callbacks) cb(on);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable()) return;
    GetWorld().GetUi().NotifyClick();
    SetIsOn(!m_isOn);
}

void ProgressBar::LoadLayout(LayoutReader& r) {
    r.Read("max", max_);
    r.Read("value", value_);
    r.Read("fill", fillPath_);
    r.Read("valueLabel", valueLabelPath_);
    r.Read("maxLabel", maxLabelPath_);
    r.Finish();
}

void ProgressBar::Awake() {
    if (!fillPath_.empty()) fill_ = GetObject().RequireChildComponent<Image>(fillPath_);
    if (!valueLabelPath_.empty())
        valueLabel_ = GetObject().RequireChildComponent<Text>(valueLabelPath_);
    if (!maxLabelPath_.empty()) maxLabel_ = GetObject().RequireChildComponent<Text>(maxLabelPath_);
    Refresh();
}

void ProgressBar::SetMax(int max) {
    max_ = max;
    Refresh();
}

void ProgressBar::SetValue(int value) {
    value_ = value;
    Refresh();
}

float ProgressBar::GetFraction() const {
    // A maximum of zero or less reads as an empty bar and avoids the division. 30 of 120 gives
    // 0.25, and 150 of 120 is held at 1.
    if (max_ <= 0) return 0;
    return std::clamp(static_cast<float>(value_) / static_cast<float>(max_), 0.0f, 1.0f);
}

// The labels print the stored numbers, not the clamped fraction: 150 of 120 fills the bar but
// still reads 150 and /120.
void ProgressBar::Refresh() {
    if (fill_) fill_->m_fillAmount = GetFraction();
    if (valueLabel_) valueLabel_->SetText(std::to_string(value_));
    if (maxLabel_) maxLabel_->SetText("/" + std::to_string(max_));
}

void Slider::LoadLayout(LayoutReader& r) {
    ReadSelectable(r);
    r.Read("min", m_min);
    r.Read("max", m_max);
    r.Read("wholeNumbers", m_wholeNumbers);
    r.Read("value", value_);
    r.Finish();
}

void Slider::SetValue(float v) {
    // std::clamp needs the lower bound first; sorting the two allows a reversed slider with m_min
    // above m_max.
    v = std::clamp(v, std::min(m_min, m_max), std::max(m_min, m_max));
    if (m_wholeNumbers) v = std::round(v);
    if (v == value_) return;
    value_ = v;
    const auto callbacks = onChanged_;
    for (const auto& cb : callbacks) cb(v);
}

// Maps the pointer's x across the slider's rectangle. With the rectangle at x = 100, width 400 and
// a range of 0 to 10, x = 200 gives t = 0.25 and the value 2.5, or 3 with whole numbers.
void Slider::SetFromPosition(Vec2 p) {
    if (!IsInteractable()) return;
    const Rect r = GetWorld().GetUi().GetWorldRect(GetObject());
    if (r.w <= 0) return;
    const float t = std::clamp((p.x - r.x) / r.w, 0.0f, 1.0f);
    SetValue(m_min + (m_max - m_min) * t);
}

void ScrollView::LoadLayout(LayoutReader& r) {
    r.Read("vertical", m_vertical);
    r.Read("horizontal", m_horizontal);
    r.Read("decelerationRate", m_decelerationRate);
    r.Read("content", contentPath_);
    r.Finish();
}

void ScrollView::Awake() {
    content_ = GetObject().RequireChildComponent<RectTransform>(contentPath_);
}

Object* ScrollView::GetContent() const {
    return content_ ? &content_->GetObject() : nullptr;
}

Vec2 ScrollView::Overflow() const {
    if (!content_) return {};
    const Rect view = GetWorld().GetUi().GetWorldRect(GetObject());
    const Rect content = GetWorld().GetUi().GetWorldRect(content_->GetObject());
    return {std::max(0.0f, content.w - view.w), std::max(0.0f, content.h - view.h)};
}

void ScrollView::Clamp() {
    if (!content_) return;
    // An overflow of 400 allows m_pos.y from -400 to 0. Content that fits has both limits at 0 and
    // stays put.
    const Vec2 over = Overflow();
    // The content hangs from the viewport's top-left corner; scrolling moves it up or left.
    content_->m_pos.x = std::clamp(content_->m_pos.x, -over.x, 0.0f);
    content_->m_pos.y = std::clamp(content_->m_pos.y, -over.y, 0.0f);
}

void ScrollView::OnDrag(const PointerEvent& e) {
    if (!content_) return;
    if (m_horizontal) content_->m_pos.x += e.delta.x;
    if (m_vertical) content_->m_pos.y += e.delta.y;
    // The last movement in units per second at 60 ticks a second: a move of 5 becomes 300, and
    // Update carries on at 5 a tick when the drag is over.
    velocity_ = {m_horizontal ? e.delta.x * 60 : 0, m_vertical ? e.delta.y * 60 : 0};
    Clamp();
}

// A vertical view uses the wheel for its height even if it also scrolls sideways. The velocity is
// cleared so that an earlier fling does not add to the turn.
void ScrollView::Wheel(float amount) {
    if (!content_) return;
    if (m_vertical)
        content_->m_pos.y -= amount;
    else if (m_horizontal)
        content_->m_pos.x -= amount;
    velocity_ = {};
    Clamp();
}

void ScrollView::Update() {
    if (dragging_ || !content_) return;
    if (velocity_.x == 0 && velocity_.y == 0) return;
    content_->m_pos = content_->m_pos + velocity_ * (1.0f / 60);
    // The 60th root, so that 60 ticks together multiply the speed by m_decelerationRate: at a rate
    // of 0.5, 300 falls to 150 in a second.
    const float keep = std::pow(m_decelerationRate, 1.0f / 60);
    velocity_ = velocity_ * keep;
    // The decay alone would creep on for a long time, so speeds below 1 unit a second are cut to
    // zero and the early return takes over.
    if (std::fabs(velocity_.x) < 1) velocity_.x = 0;
    if (std::fabs(velocity_.y) < 1) velocity_.y = 0;
    const Vec2 before = content_->m_pos;
    Clamp();
    // If Clamp changed the position, the content has reached an end on this axis, and keeping the
    // speed would push against the edge every tick.
    if (content_->m_pos.x != before.x) velocity_.x = 0;
    if (content_->m_pos.y != before.y) velocity_.y = 0;
}

// 1 is the top and 0 the bottom: with an overflow of 400, m_pos.y = -100 gives 0.75. Content that
// fits reports 1.
float ScrollView::GetVerticalNormalizedPosition() const {
    const Vec2 over = Overflow();
    if (!content_ || over.y <= 0) return 1;
    return 1 + content_->m_pos.y / over.y;
}

void ScrollView::SetVerticalNormalizedPosition(float v) {
    if (!content_) return;
    // Inverts the getter: with an overflow of 400, v = 0.25 gives -(1 - 0.25) * 400 = -300.
    content_->m_pos.y = -(1 - std::clamp(v, 0.0f, 1.0f)) * Overflow().y;
    velocity_ = {};
}

// Uses the same scale as the vertical one, so 1 is the left end and 0 the right.
float ScrollView::GetHorizontalNormalizedPosition() const {
    const Vec2 over = Overflow();
    if (!content_ || over.x <= 0) return 1;
    return 1 + content_->m_pos.x / over.x;
}

void ScrollView::SetHorizontalNormalizedPosition(float v) {
    if (!content_) return;
    content_->m_pos.x = -(1 - std::clamp(v, 0.0f, 1.0f)) * Overflow().x;
    velocity_ = {};
}

void TextInput::LoadLayout(LayoutReader& r) {
    ReadSelectable(r);
    r.Read("maxLength", m_maxLength);
    r.Read("label", labelPath_);
    r.Read("text", text_);
    r.Finish();
}

void TextInput::Awake() {
    label_ = GetObject().RequireChildComponent<Text>(labelPath_);
    Refresh();
}

// The limit counts characters, not bytes: with m_maxLength 2, three kana of three bytes each are
// cut to 6 bytes. A limit of 0 or less means none.
void TextInput::SetText(const std::string& text) {
    text_.clear();
    // Keep whole characters only, up to the limit.
    size_t chars = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t len = Utf8::LeadLength(static_cast<unsigned char>(text[i]));
        if (i + len > text.size()) break;
        if (m_maxLength > 0 && chars >= static_cast<size_t>(m_maxLength)) break;
        text_.append(text, i, len);
        ++chars;
        i += len;
    }
    Refresh();
}

// Edits a copy, backspaces first and typed text after, whatever their order within the frame.
// SetText then applies the length limit to the result.
void TextInput::Update() {
    if (!focused_ || !IsInteractable()) return;
    const Input& in = GetWorld().GetInput();
    std::string t = text_;
    for (int i = 0; i < in.GetBackspaces() && !t.empty(); ++i) {
        // Steps back over continuation bytes to the lead byte, so one backspace removes a whole
        // character; for a three-byte kana cut moves back two more bytes.
        size_t cut = t.size() - 1;
        while (cut > 0 && Utf8::IsContinuation(static_cast<unsigned char>(t[cut]))) --cut;
        t.erase(cut);
    }
    // A one-line field: line breaks, tabs and other control characters are not text here.
    const std::string& typed = in.GetCommittedText();
    for (size_t i = 0; i < typed.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(typed[i]);
        if (c < 0x20 || c == 0x7F) continue;
        // These control characters take two bytes, and both must go, or the second would stay
        // behind as a stray byte. 0xC2 followed by 0xA0 or more is ordinary text and is kept.
        if (c == 0xC2 && i + 1 < typed.size() && static_cast<unsigned char>(typed[i + 1]) < 0xA0) {
            ++i;  // U+0080 to U+009F
            continue;
        }
        t += typed[i];
    }
    if (t != text_) SetText(t);
}

void TextInput::Refresh() {
    // A rich-text label parses what it is given, so the text is escaped first and a typed colour
    // tag stays visible as typed.
    if (label_) label_->SetText(label_->m_richText ? RichText::Escape(text_) : text_);
}

// ---- rich text

namespace RichText {

// Walks the text once with a stack of open colours; run gathers text, and flush turns it into a
// span of the innermost colour. Decoded characters are not scanned again, so an escaped ampersand
// followed by "lt;" stays as those characters and does not become a bracket.
std::vector<Span> Parse(const std::string& text) {
    std::vector<Span> spans;
    std::vector<Color> stack;
    std::string run;
    auto flush = [&] {
        if (run.empty()) return;
        Span s{run, stack.empty() ? std::nullopt : std::optional<Color>(stack.back())};
        if (!spans.empty() && spans.back().color == s.color) {
            spans.back().text += run;
        } else {
            spans.push_back(std::move(s));
        }
        run.clear();
    };
    for (size_t i = 0; i < text.size();) {
        if (text.compare(i, 7, "<color=") == 0) {
            const size_t end = text.find('>', i);
            Color c;
            // A tag without its closing bracket, or with a colour that does not parse, is no tag:
            // control falls to the end of the loop body and the bracket is kept as text.
            if (end != std::string::npos && ParseColor(text.substr(i + 7, end - i - 7), c)) {
                flush();
                stack.push_back(c);
                i = end + 1;
                continue;
            }
        } else if (text.compare(i, 8, "</color>") == 0 && !stack.empty()) {
            // The text gathered so far belongs to the colour that ends here, so it is flushed
            // before the pop. With no colour open, a closing tag is kept as text.
            flush();
            stack.pop_back();
            i += 8;
            continue;
        } else if (text.compare(i, 4, "&lt;") == 0) {
            run += '<';
            i += 4;
            continue;
        } else if (text.compare(i, 4, "&gt;") == 0) {
            run += '>';
            i += 4;
            continue;
        } else if (text.compare(i, 5, "&amp;") == 0) {
            run += '&';
            i += 5;
            continue;
        }
        run += text[i++];
    }
    flush();
    return spans;
}

// The ampersand is escaped too, or plain text that already looks like an escape would be decoded.
// Parsing the result gives the plain text back.
std::string Escape(const std::string& plain) {
    std::string out;
    out.reserve(plain.size());
    for (char c : plain) {
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '&')
            out += "&amp;";
        else
            out += c;
    }
    return out;
}

std::string Plain(const std::string& text) {
    std::string out;
    for (const auto& s : Parse(text)) out += s.text;
    return out;
}

}  // namespace RichText

// ---- layout, drawing order and hit testing

namespace {
// Size is added to the distance between the anchors. On a parent 720 wide, both anchors at 0.5,
// pivot 0.5 and size 200 give lo = hi = 360 and a rectangle from 260 to 460. Anchors 0 and 1 with
// size -40 give a width of 680 starting at 20, a margin of 20 on each side.
Rect LocalRect(const RectTransform& rt, const Rect& parent) {
    auto axis = [](float pMin, float pSize, float aMin, float aMax, float pivot, float pos,
                   float size, float& outMin, float& outSize) {
        const float lo = pMin + aMin * pSize;
        const float hi = pMin + aMax * pSize;
        outSize = (hi - lo) + size;
        const float pivotPos = lo + (hi - lo) * pivot + pos;
        outMin = pivotPos - pivot * outSize;
    };
    Rect r;
    axis(parent.x, parent.w, rt.m_anchorMin.x, rt.m_anchorMax.x, rt.m_pivot.x, rt.m_pos.x,
         rt.m_size.x, r.x, r.w);
    axis(parent.y, parent.h, rt.m_anchorMin.y, rt.m_anchorMax.y, rt.m_pivot.y, rt.m_pos.y,
         rt.m_size.y, r.y, r.h);
    return r;
}

// An absent a means no clipping so far. Rectangles that do not meet give one of zero size, not an
// absent one, which would lift the clipping.
std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    const float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    const float x1 = std::min(a->x + a->w, b.x + b.w), y1 = std::min(a->y + a->h, b.y + b.h);
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// One step down the object tree. local is the rectangle before scaling, which children anchor to;
// a local x lands at ox + sx * x, and world is local after that mapping.
struct Placement {
    Rect local;
    float ox, oy, sx, sy;
    Rect world;
};

Placement Place(const Object& o, const Rect& parentLocal, float ox, float oy, float sx, float sy) {
    Placement p{parentLocal, ox, oy, sx, sy, {}};
    const Transform& t = o.GetTransform();
    if (const auto* rt = o.GetComponent<RectTransform>()) p.local = LocalRect(*rt, parentLocal);
    p.local.x += t.localPosition.x;
    p.local.y += t.localPosition.y;
    // Scale about the pivot.
    Vec2 pivot{0.5f, 0.5f};
    if (const auto* rt = o.GetComponent<RectTransform>()) pivot = rt->m_pivot;
    const float px = p.local.x + pivot.x * p.local.w;
    const float py = p.local.y + pivot.y * p.local.h;
    // Keeps the pivot in place: with ox 0, sx 1, the pivot at 100 and scale 2, ox becomes -100,
    // and -100 + 2 * 100 is 100 again.
    p.ox = ox + sx * px * (1 - t.localScale.x);
    p.oy = oy + sy * py * (1 - t.localScale.y);
    p.sx = sx * t.localScale.x;
    p.sy = sy * t.localScale.y;
    p.world = {p.ox + p.sx * p.local.x, p.oy + p.sy * p.local.y, p.sx * p.local.w,
               p.sy * p.local.h};
    return p;
}

const Rect kScreenRect{0, 0, Screen::kLayoutWidth, Screen::kLayoutHeight};
}  // namespace

// Gathers the chain from the object up and places it from the root down, with the same start
// values as BuildDrawList. Active state is not looked at, so a switched-off object has a rectangle
// too.
Rect UiSystem::GetWorldRect(const Object& o) const {
    std::vector<const Object*> chain;
    for (const Object* p = &o; p != nullptr; p = p->GetParent()) chain.push_back(p);
    Rect local = kScreenRect;
    float ox = 0, oy = 0, sx = 1, sy = 1;
    Rect world = kScreenRect;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Placement p = Place(**it, local, ox, oy, sx, sy);
        local = p.local;
        ox = p.ox;
        oy = p.oy;
        sx = p.sx;
        sy = p.sy;
        world = p.world;
    }
    return world;
}

Object* UiSystem::GetRefused() const {
    return refusedFrames_ > 0 ? refused_.Get() : nullptr;
}

// Collect hands the result on to the children, so a plate's label shades and moves with it. The
// nudge stays apart from the rectangle, so the hit area does not move.
UiSystem::Look UiSystem::LookOf(const Object& o, Look look) const {
    if (refusedFrames_ > 0 && refused_.Get() == &o) {
        // A shake that dies away: left, right, left ... over the refused frames.
        const float t = static_cast<float>(refusedFrames_) / kRefusedFrames;
        // The side changes every two frames: counts 8 and 9 halve to 4 and go one way, 6 and 7
        // halve to 3 and go the other.
        const float side = (refusedFrames_ / 2) % 2 == 0 ? 1.0f : -1.0f;
        look.nudge.x += side * kRefusedShake * t;
        look.shade *= kRefusedShade + (1 - kRefusedShade) * (1 - t);
        return look;
    }
    for (const auto& c : o.GetComponents()) {
        const auto* s = dynamic_cast<const Selectable*>(c.get());
        // A press that became a drag (a list scrolled by a finger that went down on one of its
        // plates) no longer shows the plate pressed: letting go there is no tap.
        const bool dragged = std::any_of(presses_.begin(), presses_.end(), [&](const Press& p) {
            return p.dragging && p.handler.Get() == s;
        });
        if (s != nullptr && !dragged && s->IsPressed() && s->IsActiveAndEnabled() &&
            s->IsInteractable()) {
            look.shade *= kPressedShade;
            look.nudge.y += kPressedDrop;
            break;
        }
    }
    return look;
}

// Adds an object's graphics before its children's, so children lie above it at equal sort order.
// The settings are passed by value, so a Canvas or mask affects its own branch and not the
// siblings after it.
void UiSystem::Collect(Object* o, Rect parentLocal, float ox, float oy, float sx, float sy,
                       int sortOrder, float alpha, bool raycast, std::optional<Rect> clip,
                       Look look, std::vector<DrawItem>& out) const {
    if (!o->IsActiveSelf() || !o->IsAlive()) return;
    const Placement p = Place(*o, parentLocal, ox, oy, sx, sy);
    look = LookOf(*o, look);
    if (const auto* c = o->GetComponent<Canvas>()) {
        if (!c->IsEnabled()) return;
        if (c->m_overrideSorting) sortOrder = c->m_sortOrder;
        // Alpha multiplies down the tree, 0.5 inside 0.5 giving 0.25. Once a Canvas stops
        // raycasts, no Canvas below it can turn them on again.
        alpha *= c->m_groupAlpha;
        raycast = raycast && c->m_blocksRaycasts;
    }
    if (const auto* m = o->GetComponent<RectMask>(); m && m->IsEnabled())
        clip = Intersect(clip, p.world);
    for (const auto& comp : o->GetComponents()) {
        auto* g = dynamic_cast<Graphic*>(comp.get());
        if (g == nullptr || !g->IsEnabled() || !g->IsAlive()) continue;
        out.push_back({o, g, p.world, alpha * g->m_color.a, sortOrder, clip,
                       raycast && g->m_raycastTarget, look.shade, look.nudge});
    }
    for (size_t i = 0; i < o->GetChildCount(); ++i) {
        Collect(o->GetChild(i), p.local, p.ox, p.oy, p.sx, p.sy, sortOrder, alpha, raycast, clip,
                look, out);
    }
}

std::vector<DrawItem> UiSystem::BuildDrawList() const {
    std::vector<DrawItem> out;
    for (size_t i = 0; i < world_.GetRootCount(); ++i) {
        Collect(world_.GetRoot(i), kScreenRect, 0, 0, 1, 1, 0, 1, true, std::nullopt, Look{}, out);
    }
    // The sort must be stable, because graphics of equal order rely on the tree order to decide
    // which lies on top.
    std::stable_sort(out.begin(), out.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.sortOrder < b.sortOrder;
    });
    return out;
}

Object* UiSystem::HitTest(Vec2 p) const {
    const auto list = BuildDrawList();
    // Starts at the back of the list, so the topmost graphic wins. One that is no raycast target,
    // or is clipped away at this point, lets the touch through to what lies under it.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (!it->raycast || !it->rect.Contains(p)) continue;
        if (it->clip && !it->clip->Contains(p)) continue;
        return it->object;
    }
    return nullptr;
}

namespace {
Component* FindHandler(Object* hit, bool drag);
}  // namespace

// Clicks only if a touch on the button's centre would reach it; a panel covering the centre makes
// this return false. The hit may be the button's label, so FindHandler climbs to the control
// before the comparison.
bool UiSystem::ClickIfReachable(Button& button) const {
    if (!button.IsInteractable() || !button.GetObject().IsActiveInHierarchy()) return false;
    Object* hit = HitTest(GetWorldRect(button.GetObject()).Center());
    if (hit == nullptr || FindHandler(hit, false) != &button) return false;
    button.Click();
    return true;
}

namespace {
// Finds the nearest enabled component that takes this kind of input. Presses and drags are looked
// up separately, so a plate in a list can take the press while the list takes the drag.
Component* FindHandler(Object* hit, bool drag) {
    for (Object* o = hit; o != nullptr; o = o->GetParent()) {
        for (const auto& c : o->GetComponents()) {
            if (!c->IsActiveAndEnabled()) continue;
            if (!(drag ? c->HandlesDrag() : c->HandlesPointer())) continue;
            // A locked control ends the search instead of passing the touch on, or tapping it
            // would trigger a control further up.
            if (auto* s = dynamic_cast<Selectable*>(c.get()); s && !s->IsInteractable())
                return nullptr;
            return c.get();
        }
    }
    return nullptr;
}

// The control under a touch that would take it but cannot now (not interactable), or nullptr.
Selectable* FindRefused(Object* hit) {
    // Stops at the first component that handles pointers, as FindHandler does, so a usable control
    // in front hides a locked one above it.
    for (Object* o = hit; o != nullptr; o = o->GetParent()) {
        for (const auto& c : o->GetComponents()) {
            if (!c->IsActiveAndEnabled() || !c->HandlesPointer()) continue;
            auto* s = dynamic_cast<Selectable*>(c.get());
            return s != nullptr && !s->IsInteractable() ? s : nullptr;
        }
    }
    return nullptr;
}

bool IsWithin(const Object* o, const Object* root) {
    for (; o != nullptr; o = o->GetParent()) {
        if (o == root) return true;
    }
    return false;
}
}  // namespace

// Each touch id has at most one Press, made by Began and removed when the touch ends; later events
// of an id without one are ignored. The refusal count drops before the events, so a new refusal
// keeps its full length this frame.
void UiSystem::ProcessInput() {
    if (refusedFrames_ > 0) --refusedFrames_;
    const Screen& screen = world_.GetScreen();
    for (const Input::Event& e : world_.GetInput().GetFrameEvents()) {
        const Vec2 p = screen.ScreenToLayout(e.position);
        auto press = std::find_if(presses_.begin(), presses_.end(),
                                  [&](const Press& q) { return q.id == e.id; });
        if (e.phase == Input::Phase::Began) {
            if (press != presses_.end()) presses_.erase(press);
            Object* hit = HitTest(p);
            Press q;
            q.id = e.id;
            q.pressPos = q.lastPos = p;
            if (Component* h = FindHandler(hit, false)) q.handler = h->GetRefAs<Component>();
            if (Component* d = FindHandler(hit, true)) q.dragHandler = d->GetRefAs<Component>();
            if (q.handler.Get() == nullptr) {
                if (Selectable* s = FindRefused(hit)) {
                    refused_ = s->GetObject().GetRef();
                    refusedFrames_ = kRefusedFrames;
                }
            }
            presses_.push_back(q);
            if (Component* h = q.handler.Get()) h->OnPointerDown({e.id, p, p, {}});
            continue;
        }
        if (press == presses_.end()) continue;
        const PointerEvent ev{e.id, p, press->pressPos, p - press->lastPos};
        press->lastPos = p;
        if (e.phase == Input::Phase::Moved) {
            const Vec2 d = p - press->pressPos;
            // A small wobble within kDragThreshold is still a tap. Without a drag handler the
            // press can still click however far it moved, provided it ends over its handler.
            if (!press->dragging && std::hypot(d.x, d.y) > kDragThreshold && press->dragHandler) {
                press->dragging = true;
                press->eligibleForClick = false;
                press->dragHandler->OnBeginDrag(ev);
            }
            if (press->dragging) {
                if (Component* dh = press->dragHandler.Get()) dh->OnDrag(ev);
            }
            continue;
        }
        // Ended or canceled.
        const Press q = *press;
        // Removed before the callbacks, so they do not find this press still active. The erase
        // invalidates the iterator, which is why the rest works on the copy q.
        presses_.erase(press);
        if (q.dragging) {
            if (Component* dh = q.dragHandler.Get()) dh->OnEndDrag(ev);
        }
        Component* h = q.handler.Get();
        if (h == nullptr) continue;
        h->OnPointerUp(ev);
        // OnPointerUp may have destroyed the handler, so its handle is asked again before h is
        // used. A click also needs a touch that ended, was not canceled, did not become a drag and
        // lifted over the handler or one of its children.
        if (e.phase == Input::Phase::Ended && q.eligibleForClick && q.handler.Get() != nullptr &&
            IsWithin(HitTest(p), &h->GetObject())) {
            h->OnPointerClick(ev);
        }
    }
    // The wheel scrolls the scroll view under the pointer, if any.
    for (const Input::Wheel& w : world_.GetInput().GetFrameWheels()) {
        // Only the nearest enabled scroll view gets the turn, so an inner list at its end does not
        // pass it to an outer one.
        for (Object* o = HitTest(screen.ScreenToLayout(w.position)); o != nullptr;
             o = o->GetParent()) {
            auto* view = o->GetComponent<ScrollView>();
            if (view != nullptr && view->IsActiveAndEnabled()) {
                view->Wheel(w.amount);
                break;
            }
        }
    }
}

// Includes the 3D components, so one call registers both sets.
void RegisterEngineComponents() {
    ComponentRegistry::Register<RectTransform>();
    ComponentRegistry::Register<Canvas>();
    ComponentRegistry::Register<RectMask>();
    ComponentRegistry::Register<Image>();
    ComponentRegistry::Register<Text>();
    ComponentRegistry::Register<Button>();
    ComponentRegistry::Register<Toggle>();
    ComponentRegistry::Register<ProgressBar>();
    ComponentRegistry::Register<Slider>();
    ComponentRegistry::Register<ScrollView>();
    ComponentRegistry::Register<TextInput>();
    RegisterScene3dComponents();
}
