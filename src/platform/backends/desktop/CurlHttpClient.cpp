#include "platform/backends/desktop/CurlHttpClient.h"

CurlHttpClient::CurlHttpClient() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient() {
    for (auto& [id, t] : transfers_) {
        if (t->easy) {
            curl_multi_remove_handle(multi_, t->easy);
            curl_easy_cleanup(t->easy);
        }
    }
    curl_multi_cleanup(multi_);
    curl_global_cleanup();
}

size_t CurlHttpClient::OnData(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->body.size() + n > kMaxBodyBytes) {
        t->tooLarge = true;
        return 0;  // stops the transfer
    }
    t->body.append(data, n);
    return n;
}

int32_t CurlHttpClient::StartGet(const std::string& url) {
    const int32_t id = next_++;
    auto t = std::make_unique<Transfer>();
    if (!IsHttpsUrl(url) || multi_ == nullptr || (t->easy = curl_easy_init()) == nullptr) {
        t->result.state = State::NETWORK_ERROR;
        transfers_[id] = std::move(t);
        return id;
    }
    curl_easy_setopt(t->easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(t->easy, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(t->easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(t->easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(t->easy, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(t->easy, CURLOPT_TIMEOUT, static_cast<long>(kTimeoutSeconds));
    curl_easy_setopt(t->easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(kTimeoutSeconds));
    curl_easy_setopt(t->easy, CURLOPT_MAXFILESIZE, static_cast<long>(kMaxBodyBytes));
    curl_easy_setopt(t->easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(t->easy, CURLOPT_WRITEFUNCTION, &CurlHttpClient::OnData);
    curl_easy_setopt(t->easy, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(t->easy, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<intptr_t>(id)));
    curl_multi_add_handle(multi_, t->easy);
    transfers_[id] = std::move(t);
    return id;
}

void CurlHttpClient::Pump() {
    int running = 0;
    curl_multi_perform(multi_, &running);
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(multi_, &left)) {
        if (m->msg != CURLMSG_DONE) continue;
        void* priv = nullptr;
        curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &priv);
        auto it = transfers_.find(static_cast<int32_t>(reinterpret_cast<intptr_t>(priv)));
        if (it == transfers_.end()) continue;
        Transfer& t = *it->second;
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        t.result.status = static_cast<int32_t>(status);
        if (m->data.result != CURLE_OK || t.tooLarge) {
            t.result.state = State::NETWORK_ERROR;
        } else if (status >= 400) {
            t.result.state = State::HTTP_ERROR;
        } else {
            t.result.state = State::DONE;
            t.result.body = t.body;
        }
        curl_multi_remove_handle(multi_, t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
    }
}

HttpClient::Result CurlHttpClient::Poll(int32_t request) {
    auto it = transfers_.find(request);
    if (it == transfers_.end()) return {State::NETWORK_ERROR, 0, {}};
    if (it->second->result.state == State::PENDING) Pump();
    Result r = it->second->result;
    if (r.state != State::PENDING) transfers_.erase(it);
    return r;
}
