#pragma once
// Tells the player on screen that the share text was copied, where the platform has no share
// sheet of its own: a black balloon that stays three seconds and fades.
#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class CommonBlackTextWindow;

class ShareNotice : public Component {
    SHINDO7_COMPONENT(ShareNotice)
public:
    static constexpr int32_t SHOW_FRAMES = 180;
    // Shows the notice under the scene's top object (or at the root when there is none).
    static ShareNotice* Show();
    // The same with a text of the caller's (rich text, already escaped where it must be).
    static ShareNotice* Show(const std::string& text);

protected:
    void Start() override;
    void Update() override;

private:
    Ref<CommonBlackTextWindow> window_;
    std::string text_;
    int32_t counter_ = 0;
    bool ending_ = false;
};
