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
    // The same with a longer text of the caller's, shown as written, in a wider balloon over
    // the middle of the screen.
    static ShareNotice* ShowWide(const std::string& text);

  protected:
    static constexpr float WIDE_Y = 120;
    static constexpr float WIDE_WIDTH = 640;
    static constexpr float WIDE_HEIGHT = 240;
    static constexpr float WIDE_FONT_SIZE = 24;
    static ShareNotice* Create(const std::string& text, bool isWide);
    void Start() override;
    void Update() override;

  private:
    Ref<CommonBlackTextWindow> window_;
    std::string text_;
    bool isWide_ = false;
    int32_t counter_ = 0;
    bool ending_ = false;
};
