#include "platform/backends/web/FetchHttpClient.h"

#include <emscripten/fetch.h>

#include <cstring>

FetchHttpClient::~FetchHttpClient() {
    for (auto& [id, t] : transfers_) {
        if (t->fetch) {
            t->fetch->userData = nullptr;  // its callbacks must not reach a freed transfer
            emscripten_fetch_close(t->fetch);
        }
    }
}

int32_t FetchHttpClient::StartGet(const std::string& url) {
    const int32_t id = next_++;
    auto t = std::make_unique<Transfer>();
    t->owner = this;
    t->id = id;
    if (!IsHttpsUrl(url)) {
        t->result.state = State::NETWORK_ERROR;
        transfers_[id] = std::move(t);
        return id;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(kTimeoutSeconds) * 1000;
    attr.onsuccess = &FetchHttpClient::OnSuccess;
    attr.onerror = &FetchHttpClient::OnError;
    attr.userData = t.get();
    Transfer* raw = t.get();
    transfers_[id] = std::move(t);
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str());
    // A request the browser refuses at once may be answered inside the call, and closed there.
    if (raw->result.state == State::PENDING) {
        raw->fetch = fetch;
        if (fetch == nullptr) raw->result.state = State::NETWORK_ERROR;
    }
    return id;
}

void FetchHttpClient::OnSuccess(emscripten_fetch_t* fetch) {
    Finish(fetch, false);
}
void FetchHttpClient::OnError(emscripten_fetch_t* fetch) {
    Finish(fetch, true);
}

void FetchHttpClient::Finish(emscripten_fetch_t* fetch, bool failed) {
    auto* t = static_cast<Transfer*>(fetch->userData);
    if (t == nullptr) return;
    Result& r = t->result;
    r.status = static_cast<int32_t>(fetch->status);
    if (fetch->status >= 400) {
        r.state = State::HTTP_ERROR;
    } else if (failed || fetch->status == 0 || fetch->numBytes > kMaxBodyBytes) {
        // No answer (offline, refused by the browser's cross-origin rules, timed out) or more
        // than a page of text: what the game treats as a failed connection.
        r.state = State::NETWORK_ERROR;
    } else {
        r.state = State::DONE;
        r.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    }
    t->fetch = nullptr;
    emscripten_fetch_close(fetch);
}

HttpClient::Result FetchHttpClient::Poll(int32_t request) {
    auto it = transfers_.find(request);
    if (it == transfers_.end()) return {State::NETWORK_ERROR, 0, {}};
    Result r = it->second->result;
    if (r.state != State::PENDING) transfers_.erase(it);
    return r;
}
