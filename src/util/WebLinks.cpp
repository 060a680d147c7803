/*
 * Builds the web addresses the game uses from a JSON settings file and decides which of them may
 * be handed to the system. Load parses and checks the file, then SetSettings stores the result in
 * the running game's context, so that context has to exist first. The address builders read it
 * again at each call and give an empty string while their host or address is unset. OpenWeb passes
 * on only what IsOpenable finds among those addresses or on a review host. The share functions
 * send text, link and picture to the system services and show a notice when no share sheet
 * appears.
 */
#include "util/WebLinks.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "definitions/WordStrings.h"
#include "platform/engine/Diagnostics.h"
#include "platform/system/SystemServices.h"
#include "util/GameContext.h"
#include "util/ShareNotice.h"
#include "util/Util.h"

namespace {
// The links of the game running now; with no game (no world) there are none, and nothing opens.
const WebLinks::Settings& Current() {
    // Static because a reference is returned: it has to outlive the call. Its empty fields make
    // the address builders return "".
    static const WebLinks::Settings none;
    const GameContext* c = Util::GetGameContext();
    return c != nullptr ? c->webLinks : none;
}

std::string Lower(std::string s) {
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The host of an absolute https address without user info; "" when it is not one.
std::string HttpsHost(const std::string& url) {
    const std::string scheme = "https://";
    // The scheme is compared in lower case, so its capitals do not matter. A bare scheme with
    // nothing behind it is refused by the length test.
    if (url.size() <= scheme.size() || Lower(url.substr(0, scheme.size())) != scheme) return "";
    const size_t start = scheme.size();
    // The authority ends at the first slash, question mark or hash, or at the end of the text:
    // "host:443/path" gives "host:443", and the function returns "host".
    const size_t end = url.find_first_of("/?#", start);
    std::string authority =
        url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // With user info, the text in front of '@' can look like a host while the real one comes after
    // it.
    if (authority.empty() || authority.find('@') != std::string::npos) return "";
    // A port is checked and then dropped, so it plays no part in the host comparison. "host:" with
    // no digits is refused.
    if (const size_t colon = authority.rfind(':'); colon != std::string::npos) {
        const std::string port = authority.substr(colon + 1);
        if (port.empty() || !std::all_of(port.begin(), port.end(), ::isdigit)) return "";
        authority = authority.substr(0, colon);
    }
    // Only letters, digits, '-' and '.' may remain. This also refuses bracketed IPv6 addresses and
    // a second colon: "a:1:2" loses ":2" above and fails here on "a:1".
    for (unsigned char c : authority) {
        if (!(std::isalnum(c) || c == '-' || c == '.')) return "";
    }
    return Lower(authority);
}
}  // namespace

bool WebLinks::Load(const std::string& assetsDir, std::vector<std::string>& errors) {
    const std::string file = "data/web_links.json";
    std::ifstream in(assetsDir + "/" + file);
    if (!in) {
        errors.push_back(file + ": cannot be opened");
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    // With exceptions switched off, malformed text gives a discarded value. That is not an object
    // either, so the next test covers both cases.
    const nlohmann::json j = nlohmann::json::parse(ss.str(), nullptr, false);
    if (!j.is_object()) {
        errors.push_back(file + ": not a JSON object");
        return false;
    }
    Settings s;
    // The caller's list may already hold errors, so success is judged by whether it grew. The
    // checks carry on after a fault, so one load can report several.
    const size_t before = errors.size();
    // On a fault the target stays empty, and the address and host checks further down skip empty
    // values, so a missing field is reported once.
    auto text = [&](const char* key, std::string& out) {
        if (!j.contains(key) || !j[key].is_string() || j[key].get<std::string>().empty()) {
            errors.push_back(file + ": field \"" + key + "\" must be a non-empty string");
            return;
        }
        out = j[key].get<std::string>();
    };
    text("serverHost", s.serverHost);
    text("webHost", s.webHost);
    text("privacyPolicyPath", s.privacyPolicyPath);
    text("defectFormUrl", s.defectFormUrl);
    text("socialUrl", s.socialUrl);
    text("publisherName", s.publisherName);
    text("storeSearchUrl", s.storeSearchUrl);
    if (!j.contains("reviewHosts") || !j["reviewHosts"].is_array() || j["reviewHosts"].empty()) {
        errors.push_back(file + ": field \"reviewHosts\" must be a non-empty list of hosts");
    } else {
        for (const auto& h : j["reviewHosts"]) {
            // The entry is wrapped into a full address so that HttpsHost can apply its host rules
            // to it.
            if (!h.is_string() || HttpsHost("https://" + h.get<std::string>() + "/").empty()) {
                errors.push_back(file +
                                 ": field \"reviewHosts\" holds something that is not a host name");
                continue;
            }
            // Stored in lower case because HttpsHost returns lower case and the later comparison
            // is exact.
            s.reviewHosts.push_back(Lower(h.get<std::string>()));
        }
    }
    for (const std::string* url : {&s.defectFormUrl, &s.socialUrl, &s.storeSearchUrl}) {
        if (!url->empty() && HttpsHost(*url).empty())
            errors.push_back(file + ": \"" + *url + "\" is not an https address");
    }
    for (const std::string* host : {&s.serverHost, &s.webHost}) {
        if (!host->empty() && HttpsHost("https://" + *host + "/").empty()) {
            errors.push_back(file + ": \"" + *host + "\" is not a host name");
        }
    }
    // Nothing is stored after a new error: the context keeps the settings it had before the call.
    if (errors.size() != before) return false;
    SetSettings(s);
    return true;
}

void WebLinks::SetSettings(const Settings& s) {
    // Without a running game the settings are dropped silently, and Load still returns true.
    if (GameContext* c = Util::GetGameContext()) c->webLinks = s;
}
const WebLinks::Settings& WebLinks::GetSettings() {
    return Current();
}

namespace {
// The path must begin with a slash. An empty host gives "" instead of an address without a host.
std::string On(const std::string& host, const char* path) {
    return host.empty() ? "" : "https://" + host + path;
}
}  // namespace

std::string WebLinks::ReviewPageUrl() {
    return On(Current().serverHost, "/hrm_http/review_url_android.html");
}
std::string WebLinks::ProductPageUrl() {
    return On(Current().webHost, "/hrm/");
}
std::string WebLinks::HelpPageUrl() {
    return On(Current().webHost, "/hrm/info.html");
}
std::string WebLinks::PrivacyPolicyUrl() {
    // The path is a setting here and is joined directly to the host, so its leading slash has to
    // come from the settings file.
    return Current().webHost.empty() ? ""
                                     : "https://" + Current().webHost + Current().privacyPolicyPath;
}
std::string WebLinks::DefectFormUrl() {
    return Current().defectFormUrl;
}
std::string WebLinks::SocialUrl() {
    return Current().socialUrl;
}

std::string WebLinks::OtherGamesUrl() {
    const Settings& s = Current();
    if (s.storeSearchUrl.empty()) return "";
    // The publisher name goes into the query percent-encoded.
    std::string q;
    static const char* kHex = "0123456789ABCDEF";
    // Encoding works byte by byte, so a multi-byte UTF-8 character becomes several %XX groups. A
    // space is 0x20: the high half gives '2', the low half '0', and "A B" becomes "A%20B".
    for (unsigned char c : s.publisherName) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            q += static_cast<char>(c);
        } else {
            q += '%';
            q += kHex[c >> 4];
            q += kHex[c & 15];
        }
    }
    return s.storeSearchUrl + q;
}

bool WebLinks::IsAcceptableReviewAddress(const std::string& url) {
    std::string core = url;
    // Just one trailing line break is tolerated. A second one stays in core and is refused as a
    // control character below.
    if (core.ends_with("\r\n"))
        core.resize(core.size() - 2);
    else if (core.ends_with("\n"))
        core.resize(core.size() - 1);
    for (unsigned char c : core) {
        // Bytes from 0x80 up pass this test, so a path may hold UTF-8 text.
        if (c < 0x20 || c == 0x7F || c == ' ') return false;
    }
    const std::string host = HttpsHost(core);
    if (host.empty()) return false;
    const auto& hosts = Current().reviewHosts;
    // The whole host has to match: a subdomain of a listed host is not accepted unless it is
    // listed itself. An empty list accepts nothing.
    return std::find(hosts.begin(), hosts.end(), host) != hosts.end();
}

std::string WebLinks::AcceptReviewAddress(const std::string& body) {
    // An empty body has no host, so it takes the fallback, which is itself empty when no store
    // search address is set.
    return IsAcceptableReviewAddress(body) ? body : OtherGamesUrl();
}

bool WebLinks::IsOpenable(const std::string& url) {
    if (url.empty()) return false;
    // These must match character for character. ReviewPageUrl is not in the list, so it can be
    // opened only if its host is also a review host.
    for (const std::string& known : {ProductPageUrl(), HelpPageUrl(), PrivacyPolicyUrl(),
                                     DefectFormUrl(), SocialUrl(), OtherGamesUrl()}) {
        if (!known.empty() && url == known) return true;
    }
    return IsAcceptableReviewAddress(url);
}

void WebLinks::OpenWeb(const std::string& url) {
    if (!IsOpenable(url)) {
        Diagnostics::Print("refusing to open an address that is not one of the game's own");
        return;
    }
    // The opener takes the address without its tolerated trailing line break.
    std::string clean = url;
    while (!clean.empty() && (clean.back() == '\n' || clean.back() == '\r')) clean.pop_back();
    SystemServices::Get().OpenAddress(clean);
}

void WebLinks::ShareEventTop() {
    SystemServices::Get().Share(COMMENT, ProductPageUrl(), "");
    // The sheet is asked about after the Share call, and the notice takes its place when there is
    // none.
    if (!SystemServices::Get().IsShareSheetShown()) ShareNotice::Show();
}

std::string WebLinks::ShotScreenShot(const std::string& dataDir) {
    // An empty directory means the current one. The file name is fixed, so later captures in the
    // same directory use the same path.
    const std::string path =
        (dataDir.empty() ? std::string(".") : dataDir) + "/result_screenshot.png";
    SystemServices::Get().CaptureScreen(path);
    return path;
}

std::string WebLinks::ShotScreenShot() {
    // As in the other overload, the path given to the capture is returned so that the caller can
    // pass it to ShareGameResult.
    const std::string path = SystemServices::Get().GetSharePicturePath();
    SystemServices::Get().CaptureScreen(path);
    return path;
}

void WebLinks::ShareGameResult(const std::string& imagePath) {
    SystemServices::Get().Share(COMMENT, ProductPageUrl(), imagePath);
    if (SystemServices::Get().IsShareSheetShown()) return;
    // Without a sheet the player must be told where the picture went, not only the text.
    if (imagePath.empty()) {
        ShareNotice::Show();
    } else {
        ShareNotice::ShowWide(WordStrings::GetSharePictureSavedText(imagePath));
    }
}
