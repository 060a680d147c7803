#pragma once
// The addresses the game opens and fetches, the share text, and the check of the review
// address that comes from the network. Hosts and accounts are settings
// (assets/data/web_links.json); paths are fixed.
#include <string>
#include <vector>

class WebLinks {
  public:
    struct Settings {
        std::string serverHost;
        std::string webHost;
        std::string privacyPolicyPath;
        std::string defectFormUrl;
        std::string socialUrl;
        std::string publisherName;
        std::string storeSearchUrl;
        std::vector<std::string> reviewHosts;
    };

    // The share text; it always ends with the hashtag line and a line break.
    static constexpr const char* COMMENT =
        "震度7の巨大地震が発生。\n状況に応じて最善の行動を取り、救助が来る日まで生き延び続けろ。\n"
        "巨大地震による被災をワンシチュエーションで描いた災害体験アドベンチャーゲーム「ハルモス・ゼ"
        "ント」\n#hrmzt\n";

    // Reads and checks the settings file into the running game's context; on a fault the errors
    // name the file and field and the links stay unset (nothing can be opened).
    static bool Load(const std::string& assetsDir, std::vector<std::string>& errors);
    static void SetSettings(const Settings& s);
    static const Settings& GetSettings();

    static std::string ReviewPageUrl();   // the page whose body is the review address
    static std::string ProductPageUrl();  // WEB_URL, shared with the text
    static std::string HelpPageUrl();
    static std::string PrivacyPolicyUrl();
    static std::string DefectFormUrl();
    static std::string SocialUrl();
    static std::string OtherGamesUrl();  // the store search for the publisher's games

    // The review address to use after a fetch: the body unchanged when it is an absolute https
    // address on one of the review hosts with no control characters (a trailing line break is
    // kept), otherwise the other-games address. A failed fetch also gives the other-games address.
    static std::string AcceptReviewAddress(const std::string& body);
    static bool IsAcceptableReviewAddress(const std::string& url);
    // One of the configured addresses, or an acceptable review address.
    static bool IsOpenable(const std::string& url);

    // Opens an address with the system when it is openable; anything else is refused (and said
    // on standard error), so text from outside can never make the game open what it likes.
    static void OpenWeb(const std::string& url);
    // The title's share button: text and link, no image.
    static void ShareEventTop();
    // The result screen: capture the screen now, share it with the text 30 frames later.
    static std::string ShotScreenShot(const std::string& dataDir);
    // The same, into the place the system's share service keeps its picture.
    static std::string ShotScreenShot();
    static void ShareGameResult(const std::string& imagePath);
};
