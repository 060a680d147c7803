#pragma once
// The desktop's side of opening addresses, sharing and capturing the screen.
#include <string>

#include "platform/system/SystemServices.h"

struct GLFWwindow;

class DesktopSystemServices : public SystemServices {
  public:
    DesktopSystemServices(GLFWwindow* window, std::string dataDir)
        : window_(window), dataDir_(std::move(dataDir)) {}
    // Runs the desktop's opener with the address as its only argument: no shell is involved.
    void OpenAddress(const std::string& url) override;
    // Writes the text and link to share.txt in the data folder (with the image's path) and puts
    // them on the clipboard, so the player can paste them where they like.
    void Share(const std::string& text, const std::string& link,
               const std::string& imagePath) override;
    void CaptureScreen(const std::string& pngPath) override { pendingCapture_ = pngPath; }
    bool IsShareSheetShown() const override { return false; }
    // share.png beside share.txt in the data folder.
    std::string GetSharePicturePath() const override;
    // The frame loop takes the pending capture after drawing.
    std::string TakePendingCapture() {
        std::string p = std::move(pendingCapture_);
        pendingCapture_.clear();
        return p;
    }

  private:
    GLFWwindow* window_;
    std::string dataDir_;
    std::string pendingCapture_;
};
