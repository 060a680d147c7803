#include "novel/ZnNovelDisp.h"

#include <algorithm>

#include "platform/engine/Input.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "platform/vn/VnEngine.h"

namespace {
constexpr const char* kSlots[3] = {"left", "center", "right"};
}

VnEngine* ZnNovelDisp::Engine() {
    if (engine_ == nullptr) engine_ = GetObject().GetComponentInParent<VnEngineComponent>();
    return engine_ ? &engine_->GetEngine() : nullptr;
}

void ZnNovelDisp::Awake() {
    Object& self = GetObject();
    Object* ui = self.RequireChild("NovelUi");
    bg_ = ui->RequireChildComponent<Image>("Bg");
    chara_[0] = ui->RequireChildComponent<Image>("Chara/Left");
    chara_[1] = ui->RequireChildComponent<Image>("Chara/Center");
    chara_[2] = ui->RequireChildComponent<Image>("Chara/Right");
    effect_ = ui->RequireChildComponent<Image>("Effect");
    namePlate_ = ui->RequireChild("TextWindow/NamePlate");
    nameText_ = ui->RequireChildComponent<Text>("TextWindow/NamePlate/NameText");
    messageText_ = ui->RequireChildComponent<Text>("TextWindow/MessageText");
    nextMark_ = ui->RequireChild("TextWindow/NextMark");
    textWindowBtn_ = ui->RequireChildComponent<Button>("TextWindow");
    textWindowBtn_->AddOnClick([this] {
        if (VnEngine* e = Engine()) e->Tap();
    });
    choices_ = ui->RequireChild("Choices");
    for (int32_t i = 0; i < CHOICE_MAX; ++i) {
        const std::string path = "Choices/Choice" + std::to_string(i);
        Button* b = ui->RequireChildComponent<Button>(path);
        choiceBtns_.push_back(b);
        choiceTexts_.push_back(ui->RequireChildComponent<Text>(path + "/Text"));
        b->AddOnClick([this, i] {
            if (VnEngine* e = Engine()) e->Choose(static_cast<size_t>(i));
        });
    }
    ui->RequireChildComponent<Button>("Buttons/AutoBtn")->AddOnClick([this] { OnTouchAutoBtn(); });
    autoLabel_ = ui->RequireChildComponent<Text>("Buttons/AutoBtn/Text");
    autoBtnImg_ = ui->RequireChildComponent<Image>("Buttons/AutoBtn");
    autoBtnColor_ = autoBtnImg_->m_color;
    ui->RequireChildComponent<Button>("Buttons/LogBtn")->AddOnClick([this] { OpenBacklog(true); });
    backlog_ = ui->RequireChild("Backlog");
    backlogText_ = ui->RequireChildComponent<Text>("Backlog/Scroll/Content/Text");
    // A tap anywhere on the backlog closes it; a drag on its text scrolls.
    for (const char* path : {"Backlog/CloseBtn", "Backlog", "Backlog/Scroll"}) {
        ui->RequireChildComponent<Button>(path)->AddOnClick([this] { OpenBacklog(false); });
    }
    backlog_->SetActive(false);
    skipNotice_ = ui->RequireChild("Buttons/SkipNotice");
    skipNotice_->SetActive(false);
    buttons_ = ui->RequireChild("Buttons");
}

void ZnNovelDisp::SetWindowAtTop(bool top) {
    windowAtTop_ = top;
    Object& window = textWindowBtn_->GetObject();
    UiSystem& ui = GetWorld().GetUi();
    // Measured from where the layout puts them, so the layout stays the one place of the sizes.
    window.GetTransform().localPosition.y = 0;
    buttons_->GetTransform().localPosition.y = 0;
    skipNotice_->GetTransform().localPosition.y = 0;
    if (!top) return;
    const Rect w = ui.GetWorldRect(window);
    const float windowShift = TOP_WINDOW_Y - w.y;
    window.GetTransform().localPosition.y = windowShift;
    // The control row keeps its gap to the window, now below it; the skip notice below the row.
    const Rect row = ui.GetWorldRect(*buttons_->RequireChild("AutoBtn"));
    const float gap = w.y - (row.y + row.h);
    const float rowShift = (TOP_WINDOW_Y + w.h + gap) - row.y;
    buttons_->GetTransform().localPosition.y = rowShift;
    const Rect notice = ui.GetWorldRect(*skipNotice_);
    skipNotice_->GetTransform().localPosition.y = (row.y + rowShift + row.h + gap) - notice.y;
}

bool ZnNovelDisp::IsBacklogOpen() const {
    return backlog_ != nullptr && backlog_->IsActiveSelf();
}

void ZnNovelDisp::OpenBacklog(bool open) {
    if (backlog_ == nullptr) return;
    if (open) {
        CollectBacklog();
        backlogText_->SetText(GetBacklogText());
        FitBacklogContent();
        if (auto* sv = backlog_->FindChild("Scroll")
                           ? backlog_->FindChild("Scroll")->GetComponent<ScrollView>()
                           : nullptr) {
            sv->SetVerticalNormalizedPosition(0);  // the newest lines, at the bottom
        }
    }
    backlog_->SetActive(open);
}

void ZnNovelDisp::CollectBacklog() {
    const VnEngine* e = Engine();
    if (e == nullptr) return;
    // The engine keeps the lines of the scene playing; a new scene starts its list again. The
    // window keeps its own, across scenes, so the talk before the last jump can be read back.
    const auto& lines = e->GetBacklog();
    if (lines.size() < backlogSeen_) backlogSeen_ = 0;
    for (size_t i = backlogSeen_; i < lines.size(); ++i) log_.push_back(lines[i]);
    backlogSeen_ = lines.size();
    while (log_.size() > BACKLOG_MAX) log_.pop_front();
}

float ZnNovelDisp::BacklogTextHeight(const std::string& text, float width, float fontSize,
                                     float lineSpacing) {
    // Lines as the text is wrapped: full-width letters take a font size each, the rest half.
    int32_t rows = 0;
    size_t start = 0;
    const std::string plain = RichText::Plain(text);
    while (start <= plain.size()) {
        size_t end = plain.find('\n', start);
        if (end == std::string::npos) end = plain.size();
        float w = 0;
        int32_t lines = 1;
        for (size_t i = start; i < end;) {
            const auto c = static_cast<unsigned char>(plain[i]);
            const size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            const float cw = c < 0x80 ? fontSize * 0.5f : fontSize;
            if (w + cw > width) {
                ++lines;
                w = 0;
            }
            w += cw;
            i += len;
        }
        rows += lines;
        start = end + 1;
    }
    return static_cast<float>(rows) * fontSize * lineSpacing;
}

void ZnNovelDisp::FitBacklogContent() {
    Object* scroll = backlog_->FindChild("Scroll");
    auto* content = scroll ? scroll->FindChild("Content") : nullptr;
    auto* view = scroll ? scroll->GetComponent<RectTransform>() : nullptr;
    auto* rt = content ? content->GetComponent<RectTransform>() : nullptr;
    if (rt == nullptr || view == nullptr) return;
    // The content is as tall as its text (the view at least), so the newest line is at its bottom.
    const float h = BacklogTextHeight(backlogText_->GetText(), view->m_size.x,
                                      backlogText_->m_fontSize, backlogText_->m_lineSpacing);
    rt->m_size.y = std::max(h + backlogText_->m_fontSize, view->m_size.y);
}

void ZnNovelDisp::OnTouchAutoBtn() {
    if (VnEngine* e = Engine()) e->GetConfig().m_bAuto = !e->GetConfig().m_bAuto;
}

std::string ZnNovelDisp::GetBacklogText() const {
    std::string out;
    for (const auto& entry : log_) {
        if (!out.empty()) out += "\n\n";
        if (entry.m_isChoice) {
            out += "▶ " + entry.m_text;
        } else if (!entry.m_speaker.empty()) {
            out += "【" + entry.m_speaker + "】\n" + entry.m_text;
        } else {
            out += entry.m_text;
        }
    }
    return out;
}

void ZnNovelDisp::Update() {
    Keys();
    Refresh();
}

void ZnNovelDisp::Keys() {
    const Input& in = GetWorld().GetInput();
    VnEngine* e = Engine();
    if (e == nullptr) return;
    // Ctrl held skips as the skip switch does, for as long as it is held.
    const bool held = in.GetKey(Input::Key::Skip);
    if (held && !skipKeyHeld_) skipSwitchBeforeKey_ = e->GetConfig().m_bSkip;
    if (held) e->GetConfig().m_bSkip = true;
    if (!held && skipKeyHeld_) e->GetConfig().m_bSkip = skipSwitchBeforeKey_;
    const bool skipOn = e->GetConfig().m_bSkip;
    const bool skipAsked = (skipOn && !skipWasOn_) || (held && !skipKeyHeld_);
    skipWasOn_ = skipOn;
    skipKeyHeld_ = held;
    if (skipAsked && !e->IsEndOrPause() && !e->IsSceneRead())
        skipNoticeFrames_ = SKIP_NOTICE_FRAMES;
    if (IsBacklogOpen()) {
        if (in.GetKeyDown(Input::Key::Menu) || in.GetKeyDown(Input::Key::Advance))
            OpenBacklog(false);
        return;
    }
    // Enter and Space are a tap on the text window, taken only where a tap would be.
    if (in.GetKeyDown(Input::Key::Advance)) GetWorld().GetUi().ClickIfReachable(*textWindowBtn_);
}

void ZnNovelDisp::Refresh() {
    const VnEngine* e = Engine();
    if (e == nullptr) return;
    if (skipNoticeFrames_ > 0 && (e->IsEndOrPause() || e->IsSceneRead())) skipNoticeFrames_ = 0;
    // The window at the top lasts the scene that asked for it.
    if (windowAtTop_ && e->IsEndOrPause()) SetWindowAtTop(false);
    skipNotice_->SetActive(skipNoticeFrames_ > 0);
    if (skipNoticeFrames_ > 0) --skipNoticeFrames_;
    auto setImage = [](Image* img, const std::string& sprite) {
        img->SetSprite(sprite.empty() ? "" : "images/novel/" + sprite);
        img->m_color.a = sprite.empty() ? 0.0f : 1.0f;
    };
    setImage(bg_, e->GetBackground());
    for (int32_t i = 0; i < 3; ++i) {
        auto it = e->GetCharacters().find(kSlots[i]);
        setImage(chara_[i], it == e->GetCharacters().end() ? "" : it->second);
    }
    // Flashes are white, the rest black; the effect fades as its frames run out.
    const std::string& fx = e->GetEffect();
    const bool white = fx == "flash" || fx == "whiteout";
    const bool shown = fx == "flash" || fx == "whiteout" || fx == "blackout" || fx == "fadein";
    effect_->m_color = white ? Color{1, 1, 1, 1} : Color{0, 0, 0, 1};
    effect_->m_color.a = shown ? (fx == "whiteout" || fx == "blackout"
                                      ? 1.0f
                                      : static_cast<float>(e->GetEffectFramesLeft()) / 30.0f)
                               : 0.0f;
    if (effect_->m_color.a > 1) effect_->m_color.a = 1;

    const bool message =
        e->GetState() == VnEngine::STATE::MESSAGE || e->GetState() == VnEngine::STATE::SELECT;
    namePlate_->SetActive(message && !e->GetSpeaker().empty());
    nameText_->SetText(e->GetSpeaker());
    messageText_->SetText(message ? e->GetVisibleText() : "");
    nextMark_->SetActive(e->GetState() == VnEngine::STATE::MESSAGE && e->IsRevealComplete());

    const auto& choices = e->GetChoices();
    choices_->SetActive(!choices.empty());
    for (size_t i = 0; i < choiceBtns_.size(); ++i) {
        const bool used = i < choices.size();
        choiceBtns_[i]->GetObject().SetActive(used);
        choiceTexts_[i]->SetText(used ? choices[i] : "");
    }
    // Auto-forward's state shows on its button: a mark and a lit face while it is on.
    const bool autoOn = e->GetConfig().m_bAuto;
    autoLabel_->SetText(autoOn ? "オート●" : "オート");
    if (autoBtnImg_ != nullptr)
        autoBtnImg_->m_color = autoOn ? Color{0.24f, 0.42f, 0.70f, 0.95f} : autoBtnColor_;
    CollectBacklog();
    if (IsBacklogOpen()) {
        std::string text = GetBacklogText();
        if (text != backlogText_->GetText()) {
            backlogText_->SetText(std::move(text));
            FitBacklogContent();
        }
    }
}
