#pragma once
// The novel display: shows what the scenario engine shows (background, characters, the text
// window with its name plate, choices, the backlog) and turns the reader's touches into the
// engine's input: a tap on the text window goes on (completing a line first), a choice button
// chooses, the auto button switches auto-forward, the log button opens the backlog. The skip
// buttons belong to the novel player (ZnNovelMain).
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/vn/VnEngine.h"

class Button;
class Image;
class Object;
class Text;
class VnEngineComponent;

class ZnNovelDisp : public Component {
    SHINDO7_COMPONENT(ZnNovelDisp)
  public:
    static constexpr int32_t CHOICE_MAX = 4;

    bool IsBacklogOpen() const;
    void OpenBacklog(bool open);
    void OnTouchAutoBtn();
    static constexpr size_t BACKLOG_MAX = 200;
    // The text the backlog window shows: the last lines read, across scenes, oldest first.
    std::string GetBacklogText() const;
    // The height the backlog's text takes when wrapped at this width.
    static float BacklogTextHeight(const std::string& text, float width, float fontSize,
                                   float lineSpacing);
    // Skip asked for (the switch turned on, or Ctrl pressed) while the text is unread does
    // nothing, so a short notice says why, for this many frames.
    static constexpr int32_t SKIP_NOTICE_FRAMES = 120;
    bool IsSkipNoticeShown() const { return skipNoticeFrames_ > 0; }
    // The text window and its control row at the top of the screen instead of the bottom: for
    // scenes that explain a screen whose lower half they would otherwise cover. It goes back
    // to the bottom when the scene ends.
    void SetWindowAtTop(bool top);
    bool IsWindowAtTop() const { return windowAtTop_; }
    static constexpr float TOP_WINDOW_Y = 64;  // the text window's top edge there

  protected:
    void Awake() override;
    void Update() override;

  private:
    VnEngineComponent* engine_ = nullptr;
    Image* bg_ = nullptr;
    Image* chara_[3]{};
    Image* effect_ = nullptr;
    Object* namePlate_ = nullptr;
    Text* nameText_ = nullptr;
    Text* messageText_ = nullptr;
    Object* nextMark_ = nullptr;
    Object* choices_ = nullptr;
    std::vector<Button*> choiceBtns_;
    std::vector<Text*> choiceTexts_;
    Text* autoLabel_ = nullptr;
    Image* autoBtnImg_ = nullptr;
    Color autoBtnColor_;
    Object* backlog_ = nullptr;
    Text* backlogText_ = nullptr;
    Button* textWindowBtn_ = nullptr;
    bool skipKeyHeld_ = false;
    bool skipSwitchBeforeKey_ = false;
    bool skipWasOn_ = false;
    Object* skipNotice_ = nullptr;
    Object* buttons_ = nullptr;
    bool windowAtTop_ = false;
    int32_t skipNoticeFrames_ = 0;
    std::deque<VnEngine::BacklogEntry> log_;
    size_t backlogSeen_ = 0;  // lines of the engine's own list already taken into log_
    VnEngine* Engine();
    void CollectBacklog();
    void FitBacklogContent();
    // The keyboard: Enter/Space go on, Ctrl held skips, Escape closes the backlog.
    void Keys();
    void Refresh();
};
