/*
 * Shows a text balloon for a fixed number of frames, then removes both the balloon and itself.
 * Create puts the component on a new object and stores the text and width; Start reads them to
 * open the window, so they must be set before it runs. Update then counts frames, starts the
 * window's ending and waits for it to finish.
 */
#include "util/ShareNotice.h"

#include "definitions/WordStrings.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "util/Util.h"
#include "widgets/CommonBlackTextWindow.h"

ShareNotice* ShareNotice::Show() {
    return Create(WordStrings::GetShareCopiedText(), false);
}

ShareNotice* ShareNotice::ShowWide(const std::string& text) {
    return Create(text, true);
}

ShareNotice* ShareNotice::Create(const std::string& text, bool isWide) {
    World* w = Util::GetWorld();
    if (w == nullptr) return nullptr;
    Object* o = w->CreateObject("ShareNotice", Util::GetGameMainObj());
    ShareNotice* n = o->AddComponent<ShareNotice>();
    n->text_ = text;
    n->isWide_ = isWide;
    return n;
}

void ShareNotice::Start() {
    // High on the screen, over the title's logo, clear of the title menu's buttons (the share
    // button among them), which fill the lower half; the wide one over the middle.
    CommonBlackTextWindow* win =
        Util::CreateBlackTextWindow(text_, 0, isWide_ ? WIDE_Y : -400, false);
    // window_ stays empty here, so the next Update destroys this object.
    if (win == nullptr) return;
    window_ = win->GetRefAs<CommonBlackTextWindow>();
    if (!isWide_) return;
    if (Object* box = win->GetObject().FindChild("Window")) {
        if (RectTransform* rt = box->GetComponent<RectTransform>())
            rt->m_size = {WIDE_WIDTH, WIDE_HEIGHT};
    }
    if (Text* t = win->GetObject().GetComponentInChildren<Text>()) t->m_fontSize = WIDE_FONT_SIZE;
}

void ShareNotice::Update() {
    CommonBlackTextWindow* win = window_.Get();
    if (win == nullptr) {
        GetObject().Destroy();
        return;
    }
    // The count stops once ending_ is set, so DispEnd() is called a single time, on the 180th
    // Update that finds the window.
    if (!ending_ && ++counter_ >= SHOW_FRAMES) {
        ending_ = true;
        win->DispEnd();
    }
    if (ending_ && win->IsDone()) {
        win->ObjectDestroy();
        GetObject().Destroy();
    }
}
