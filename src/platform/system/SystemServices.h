#pragma once
// What the game asks of the system: open an address, share a text and link (and an image), and
// capture the screen into a PNG. Nothing is awaited or reported back. The desktop opens
// addresses with the desktop's opener and shares through a file and the clipboard; headless runs
// record the requests so tests can read them.
#include <memory>
#include <string>
#include <vector>

class SystemServices {
  public:
    virtual ~SystemServices() = default;
    virtual void OpenAddress(const std::string& url) = 0;
    virtual void Share(const std::string& text, const std::string& link,
                       const std::string& imagePath) = 0;
    // Captures the next drawn frame into the file.
    virtual void CaptureScreen(const std::string& pngPath) = 0;
    // Whether sharing opens a sheet the player sees. Where it does not (the desktop copies the
    // text to the clipboard), the game says on screen what happened.
    virtual bool IsShareSheetShown() const { return true; }
    // Where a screen captured for sharing is written; the service picks the place (the
    // desktop keeps it beside the text it shares).
    virtual std::string GetSharePicturePath() const { return "share.png"; }

    // The current world's services (they go with the world). Until one is installed, a
    // recording services (nothing reaches the system) is used. Both need a world alive.
    static SystemServices& Get();
    static void Install(std::unique_ptr<SystemServices> services);
};

class RecordingSystemServices : public SystemServices {
  public:
    struct Request {
        std::string kind;  // "open", "share" or "capture"
        std::string a, b, c;
    };
    void OpenAddress(const std::string& url) override {
        requests_.push_back({"open", url, {}, {}});
    }
    void Share(const std::string& text, const std::string& link,
               const std::string& image) override {
        requests_.push_back({"share", text, link, image});
    }
    void CaptureScreen(const std::string& path) override {
        requests_.push_back({"capture", path, {}, {}});
    }
    const std::vector<Request>& GetRequests() const { return requests_; }
    void Clear() { requests_.clear(); }
    bool IsShareSheetShown() const override { return shareSheet_; }
    void SetShareSheetShown(bool shown) { shareSheet_ = shown; }

  private:
    std::vector<Request> requests_;
    bool shareSheet_ = true;
};
