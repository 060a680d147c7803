#pragma once
// The browser's side of opening addresses, sharing and capturing the screen. Addresses open in
// a new tab with no way back to the game's page (noopener). Sharing uses the Web Share API where
// the browser has it (text, link, and the captured picture when it can share files), and copies
// the text and link to the clipboard where it has not; the game then says so on screen.
#include <string>

#include "platform/system/SystemServices.h"

class WebSystemServices : public SystemServices {
  public:
    // Only https addresses open; the game itself only asks for its configured links.
    void OpenAddress(const std::string& url) override;
    void Share(const std::string& text, const std::string& link,
               const std::string& imagePath) override;
    void CaptureScreen(const std::string& pngPath) override { pendingCapture_ = pngPath; }
    bool IsShareSheetShown() const override;
    // The frame loop takes the pending capture after drawing.
    std::string TakePendingCapture() {
        std::string p = std::move(pendingCapture_);
        pendingCapture_.clear();
        return p;
    }

  private:
    std::string pendingCapture_;
};
