#include "util/ShareNotice.h"

#include "definitions/WordStrings.h"
#include "platform/engine/World.h"
#include "util/Util.h"
#include "widgets/CommonBlackTextWindow.h"

ShareNotice* ShareNotice::Show() {
    World* w = Util::GetWorld();
    if (w == nullptr) return nullptr;
    Object* o = w->CreateObject("ShareNotice", Util::GetGameMainObj());
    return o->AddComponent<ShareNotice>();
}

void ShareNotice::Start() {
    // Low on the screen, clear of the title menu's buttons.
    if (CommonBlackTextWindow* win = Util::CreateBlackTextWindow(WordStrings::GetShareCopiedText(), 0, 420, false)) {
        window_ = win->GetRefAs<CommonBlackTextWindow>();
    }
}

void ShareNotice::Update() {
    CommonBlackTextWindow* win = window_.Get();
    if (win == nullptr) {
        GetObject().Destroy();
        return;
    }
    if (!ending_ && ++counter_ >= SHOW_FRAMES) {
        ending_ = true;
        win->DispEnd();
    }
    if (ending_ && win->IsDone()) {
        win->ObjectDestroy();
        GetObject().Destroy();
    }
}
