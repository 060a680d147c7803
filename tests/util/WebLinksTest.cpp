/*
 * Checks how WebLinks builds addresses from its settings, which ones it agrees to open, and what
 * it hands to the system when sharing. A recording SystemServices stands in for the platform, so
 * requests are counted and their fields compared instead of opening anything. Settings must be
 * loaded before links are asked for, either by the fixture or by booting the game. A table-driven
 * HTTP client and the on-screen clipboard notice are tested alongside.
 */
#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "platform/http/HttpClient.h"
#include "platform/system/SystemServices.h"
#include "util/GameContext.h"
#include "util/WebLinks.h"

namespace {
// A context is set on the world before the settings are loaded. The recorder belongs to
// SystemServices once installed, so system is a borrowed pointer, good only while that recorder
// stays installed.
class WebLinksTest : public ::testing::Test {
  protected:
    RecordingSystemServices* system = nullptr;
    World world;
    void SetUp() override {
        world.SetContext(std::make_unique<GameContext>());
        std::vector<std::string> errors;
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with
        // unloaded settings.
        ASSERT_TRUE(WebLinks::Load(SHINDO7_DEFAULT_ASSETS_DIR, errors))
            << (errors.empty() ? "" : errors[0]);
        auto s = std::make_unique<RecordingSystemServices>();
        // Taken before the move, after which s is empty.
        system = s.get();
        SystemServices::Install(std::move(s));
    }
};

TEST_F(WebLinksTest, FixedPathsOnConfiguredHosts) {
    const auto& s = WebLinks::GetSettings();
    EXPECT_EQ(WebLinks::ReviewPageUrl(),
              "https://" + s.serverHost + "/hrm_http/review_url_android.html");
    EXPECT_EQ(WebLinks::ProductPageUrl(), "https://" + s.webHost + "/hrm/");
    EXPECT_EQ(WebLinks::HelpPageUrl(), "https://" + s.webHost + "/hrm/info.html");
    // rfind from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(WebLinks::OtherGamesUrl().rfind(s.storeSearchUrl, 0), 0u);
    EXPECT_EQ(WebLinks::OtherGamesUrl().find(' '), std::string::npos)
        << "the publisher name is encoded";
}

TEST_F(WebLinksTest, ReviewAddressFromTheNetworkIsCheckedBeforeUse) {
    // Taken from the settings, so the cases keep working when the configured hosts change.
    const std::string host = WebLinks::GetSettings().reviewHosts.at(0);
    const std::string good = "https://" + host + "/app/details?id=7";
    struct Case {
        std::string body;
        bool accepted;
    };
    // To pass, an address needs https, in either case, and exactly the configured host, optionally
    // with port 443. The host does not count as the front of a longer name, after a user part or
    // inside the path. One line break at the very end passes; a second one, or a break or space
    // inside, does not.
    const Case cases[] = {
        {good, true},
        {good + "\n", true},  // a trailing line break is tolerated and kept
        {good + "\r\n", true},
        {"https://" + host + ":443/x", true},
        {"HTTPS://" + host + "/x", true},
        {"http://" + host + "/x", false},
        {"https://evil.example/x", false},
        {"https://" + host + ".evil.example/x", false},
        {"https://user@" + host + "/x", false},
        {"https://evil.example/" + host, false},
        {good + "\n\n", false},
        {"https://" + host + "/x\ny", false},
        {"https://" + host + "/a b", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"", false},
        {"<html>error</html>", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WebLinks::IsAcceptableReviewAddress(c.body), c.accepted) << c.body;
        // A refused body is replaced by the other-games address, so the caller gets something to
        // open either way.
        EXPECT_EQ(WebLinks::AcceptReviewAddress(c.body),
                  c.accepted ? c.body : WebLinks::OtherGamesUrl())
            << c.body;
    }
}

TEST_F(WebLinksTest, OnlyTheGamesOwnAddressesAreOpened) {
    WebLinks::OpenWeb(WebLinks::HelpPageUrl());
    WebLinks::OpenWeb("https://" + WebLinks::GetSettings().reviewHosts.at(0) + "/r\n");
    // Neither a foreign host nor text that is no address leaves a request behind, so four calls
    // make two.
    WebLinks::OpenWeb("https://elsewhere.example/");
    WebLinks::OpenWeb("--help");
    ASSERT_EQ(system->GetRequests().size(), 2u);
    EXPECT_EQ(system->GetRequests()[0].a, WebLinks::HelpPageUrl());
    EXPECT_EQ(system->GetRequests()[1].a.back(), 'r');  // opened without the line break
}

TEST_F(WebLinksTest, ShareTextEndsWithTheHashtagAndCarriesTheLink) {
    WebLinks::ShareEventTop();
    // The returned path goes into the share below, and r[2].c must carry that same path.
    const std::string path = WebLinks::ShotScreenShot("/tmp/shindo7-test");
    WebLinks::ShareGameResult(path);
    const auto& r = system->GetRequests();
    // The requests come in call order: share, capture, share. The count is asserted because the
    // lines below index into the list.
    ASSERT_EQ(r.size(), 3u);
    // Field a holds the text, b the link and c the picture's path, which is empty when sharing
    // without one. The text ends in a line break after the hashtag.
    EXPECT_TRUE(r[0].a.ends_with("#hrmzt\n"));
    EXPECT_EQ(r[0].b, WebLinks::ProductPageUrl());
    EXPECT_EQ(r[0].c, "");
    EXPECT_EQ(r[1].kind, "capture");
    EXPECT_EQ(r[2].c, path);
}

TEST(WebLinksLoadTest, BrokenSettingsAreNamedAndOpenNothing) {
    World world;
    world.SetContext(std::make_unique<GameContext>());
    std::vector<std::string> errors;
    EXPECT_FALSE(WebLinks::Load(SHINDO7_TEST_FIXTURES "/weblinks/bad", errors));
    // Joined into one string so that the checks do not depend on the number or order of the
    // messages.
    std::string all;
    for (const auto& e : errors) all += e + "\n";
    EXPECT_NE(all.find("\"webHost\""), std::string::npos) << all;
    EXPECT_NE(all.find("reviewHosts"), std::string::npos) << all;
    EXPECT_NE(all.find("http://forms"), std::string::npos) << all;
    // After a failed load even the game's own help address is not openable.
    EXPECT_FALSE(WebLinks::IsOpenable(WebLinks::HelpPageUrl()));
    EXPECT_FALSE(WebLinks::Load("/nonexistent", errors));
}

TEST(HttpClientTest, TableClientAnswersAndFailsLikeTheNetwork) {
    TableHttpClient c;
    c.SetAnswer("https://a.example/page", "https://b.example/\n");
    c.SetAnswer("https://a.example/missing", "", 404);
    // An answer is registered, yet the request below still fails: plain http is turned down
    // whatever the table says.
    c.SetAnswer("http://a.example/plain", "never");
    const int ok = c.StartGet("https://a.example/page");
    const int notFound = c.StartGet("https://a.example/missing");
    const int plain = c.StartGet("http://a.example/plain");
    const int unknown = c.StartGet("https://nowhere.example/");
    auto r = c.Poll(ok);
    EXPECT_EQ(r.state, HttpClient::State::DONE);
    EXPECT_EQ(r.body, "https://b.example/\n");
    // A 404 is reported as HTTP_ERROR, apart from NETWORK_ERROR, which an address without an entry
    // gives.
    EXPECT_EQ(c.Poll(notFound).state, HttpClient::State::HTTP_ERROR);
    EXPECT_EQ(c.Poll(plain).state, HttpClient::State::NETWORK_ERROR);
    EXPECT_EQ(c.Poll(unknown).state, HttpClient::State::NETWORK_ERROR);
    EXPECT_EQ(c.Poll(ok).state, HttpClient::State::NETWORK_ERROR);  // forgotten once polled
}
}  // namespace

#include "definitions/WordStrings.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "scenes/GameBoot.h"

namespace {
// The game's own links are read at start-up, so the help button opens the help page.
TEST(WebLinksLoadTest, StartingTheGameReadsTheLinksSoHelpOpens) {
    World world;
    GameBoot::Boot(world, {});
    EXPECT_TRUE(world.GetErrors().empty());
    ASSERT_FALSE(WebLinks::HelpPageUrl().empty());
    // Installed after the boot, so the count below covers only what this test opens.
    auto services = std::make_unique<RecordingSystemServices>();
    RecordingSystemServices* system = services.get();
    SystemServices::Install(std::move(services));
    WebLinks::OpenWeb(WebLinks::HelpPageUrl());
    EXPECT_EQ(system->GetRequests().size(), 1u);
}

// Where sharing copies to the clipboard instead of opening a sheet, the player is told on
// screen, and the notice goes away by itself; with a sheet nothing extra is shown.
TEST(ShareNoticeTest, ClipboardShareSaysSoOnScreenThenGoes) {
    World world;
    GameBoot::Boot(world, {});
    // The notice window is looked for below this object, at GameMain/BlackTextWindow.
    Object* top = world.CreateObject("GameMain");
    top->SetTag("GameObjTop");
    auto services = std::make_unique<RecordingSystemServices>();
    RecordingSystemServices* system = services.get();
    // Has to be set before sharing, as it decides whether the notice appears.
    system->SetShareSheetShown(false);
    SystemServices::Install(std::move(services));

    WebLinks::ShareEventTop();
    for (int i = 0; i < 30; ++i) world.Tick();
    Object* window = world.Find("GameMain/BlackTextWindow");
    ASSERT_NE(window, nullptr);
    const Text* text = window->GetComponentInChildren<Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(RichText::Plain(text->GetText()), WordStrings::GetShareCopiedText());
    // Long enough for the notice to close. Both objects must be gone, so that the second share
    // starts with no window left over.
    for (int i = 0; i < 400; ++i) world.Tick();
    EXPECT_EQ(world.Find("GameMain/BlackTextWindow"), nullptr);
    EXPECT_EQ(world.Find("GameMain/ShareNotice"), nullptr);

    system->SetShareSheetShown(true);
    WebLinks::ShareEventTop();
    for (int i = 0; i < 30; ++i) world.Tick();
    EXPECT_EQ(world.Find("GameMain/BlackTextWindow"), nullptr);
    // Both shares reached the system; only the notice differed.
    EXPECT_EQ(system->GetRequests().size(), 2u);
}
}  // namespace
