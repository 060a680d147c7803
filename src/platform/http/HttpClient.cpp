/*
 * Gives the game its HTTP client as a part of the current world, and implements the client that
 * answers from a table. That one settles a request in StartGet and keeps the result until Poll
 * hands it over, so it never reports PENDING.
 */
#include "platform/http/HttpClient.h"

#include "platform/engine/World.h"

HttpClient& HttpClient::Get() {
    return World::CurrentPart<HttpClient>(
        "the HTTP client", [](World&) { return std::make_unique<TableHttpClient>(); });
}

void HttpClient::Install(std::unique_ptr<HttpClient> client) {
    World::InstallPart<HttpClient>("the HTTP client", std::move(client));
}

bool HttpClient::IsHttpsUrl(const std::string& url) {
    if (url.rfind("https://", 0) != 0 || url.size() <= 8) return false;
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7F) return false;
    }
    return true;
}

int32_t TableHttpClient::StartGet(const std::string& url) {
    const int32_t id = next_++;
    Result r;
    auto it = answers_.find(url);
    if (!IsHttpsUrl(url) || it == answers_.end()) {
        r.state = State::NETWORK_ERROR;
    } else if (it->second.first >= 400) {
        r.state = State::HTTP_ERROR;
        r.status = it->second.first;
    } else {
        r.state = State::DONE;
        r.status = it->second.first;
        r.body = it->second.second.substr(0, kMaxBodyBytes);
    }
    pending_[id] = r;
    return id;
}

HttpClient::Result TableHttpClient::Poll(int32_t request) {
    auto it = pending_.find(request);
    if (it == pending_.end()) return {State::NETWORK_ERROR, 0, {}};
    Result r = it->second;
    // Polling the same number again finds nothing and gives NETWORK_ERROR, as an unknown number
    // does.
    pending_.erase(it);
    return r;
}
