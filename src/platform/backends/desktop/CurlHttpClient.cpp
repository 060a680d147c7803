/*
 * Runs HTTPS GETs on the caller's thread through a libcurl that is opened at run time. StartGet
 * gives every request an id and a Transfer in transfers_, even one that fails at once, so errors
 * reach the caller through Poll like any other result. Poll drives the shared multi handle through
 * Pump, which settles whichever transfers have finished, and hands a settled result out once.
 */
#include "platform/backends/desktop/CurlHttpClient.h"

#include <dlfcn.h>

#include <iostream>

// The libcurl entry points, filled in by Load. Each pointer type must match libcurl's own
// declaration, since the cast in Bind hides a mismatch from the compiler.
struct CurlHttpClient::Api {
    void* library = nullptr;
    CURLcode (*global_init)(long) = nullptr;
    void (*global_cleanup)() = nullptr;
    CURLM* (*multi_init)() = nullptr;
    CURLMcode (*multi_cleanup)(CURLM*) = nullptr;
    CURLMcode (*multi_add_handle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multi_remove_handle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multi_perform)(CURLM*, int*) = nullptr;
    CURLMsg* (*multi_info_read)(CURLM*, int*) = nullptr;
    CURL* (*easy_init)() = nullptr;
    void (*easy_cleanup)(CURL*) = nullptr;
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
};

namespace {
template <typename F>
bool Bind(void* library, const char* name, F& f) {
    f = reinterpret_cast<F>(dlsym(library, name));
    return f != nullptr;
}
}  // namespace

// Defined here, where Api is complete, because the header only declares it and unique_ptr needs
// the full type to delete it.
CurlHttpClient::CurlHttpClient() = default;

bool CurlHttpClient::Load() {
    // One attempt per client: after a failure multi_ stays null, so later requests fail without
    // searching for the library again.
    if (loaded_) return multi_ != nullptr;
    loaded_ = true;
    auto api = std::make_unique<Api>();
    api->library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (api->library == nullptr) {
        std::cerr << "shindo7: no network: " << dlerror() << "\n";
        return false;
    }
    void* l = api->library;
    const bool bound = Bind(l, "curl_global_init", api->global_init) &&
                       Bind(l, "curl_global_cleanup", api->global_cleanup) &&
                       Bind(l, "curl_multi_init", api->multi_init) &&
                       Bind(l, "curl_multi_cleanup", api->multi_cleanup) &&
                       Bind(l, "curl_multi_add_handle", api->multi_add_handle) &&
                       Bind(l, "curl_multi_remove_handle", api->multi_remove_handle) &&
                       Bind(l, "curl_multi_perform", api->multi_perform) &&
                       Bind(l, "curl_multi_info_read", api->multi_info_read) &&
                       Bind(l, "curl_easy_init", api->easy_init) &&
                       Bind(l, "curl_easy_cleanup", api->easy_cleanup) &&
                       Bind(l, "curl_easy_setopt", api->easy_setopt) &&
                       Bind(l, "curl_easy_getinfo", api->easy_getinfo);
    if (!bound) {
        std::cerr << "shindo7: no network: libcurl.so.4 lacks a function the game calls\n";
        dlclose(l);
        return false;
    }
    // Kept only once every function is bound, so a non-null api_ means each pointer can be called.
    // The destructor relies on this.
    api_ = std::move(api);
    api_->global_init(CURL_GLOBAL_DEFAULT);
    multi_ = api_->multi_init();
    return multi_ != nullptr;
}

CurlHttpClient::~CurlHttpClient() {
    if (!api_) return;
    for (auto& [id, t] : transfers_) {
        // Null for a transfer that never started or that Pump has already finished.
        if (t->easy) {
            api_->multi_remove_handle(multi_, t->easy);
            api_->easy_cleanup(t->easy);
        }
    }
    if (multi_ != nullptr) api_->multi_cleanup(multi_);
    api_->global_cleanup();
    // The library stays mapped: it may have left thread-local state or handlers behind.
}

// libcurl's write callback, run inside multi_perform. Returning a count other than the one
// received makes libcurl abort the transfer with an error. A body exactly at the limit is still
// accepted.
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
    // The order matters: a refused address never loads the library, and easy_init is reached only
    // after Load has succeeded.
    if (!IsHttpsUrl(url) || !Load() || (t->easy = api_->easy_init()) == nullptr) {
        t->result.state = State::NETWORK_ERROR;
        transfers_[id] = std::move(t);
        return id;
    }
    api_->easy_setopt(t->easy, CURLOPT_URL, url.c_str());
    api_->easy_setopt(t->easy, CURLOPT_PROTOCOLS_STR, "https");
    api_->easy_setopt(t->easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    api_->easy_setopt(t->easy, CURLOPT_FOLLOWLOCATION, 1L);
    api_->easy_setopt(t->easy, CURLOPT_MAXREDIRS, 3L);
    api_->easy_setopt(t->easy, CURLOPT_TIMEOUT, static_cast<long>(kTimeoutSeconds));
    api_->easy_setopt(t->easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(kTimeoutSeconds));
    // Refuses a body whose announced size is too large; OnData catches one that grows past the
    // limit unannounced.
    api_->easy_setopt(t->easy, CURLOPT_MAXFILESIZE, static_cast<long>(kMaxBodyBytes));
    api_->easy_setopt(t->easy, CURLOPT_NOSIGNAL, 1L);
    api_->easy_setopt(t->easy, CURLOPT_WRITEFUNCTION, &CurlHttpClient::OnData);
    // The Transfer lives on the heap, so this pointer stays valid when the unique_ptr moves into
    // the map.
    api_->easy_setopt(t->easy, CURLOPT_WRITEDATA, t.get());
    api_->easy_setopt(t->easy, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<intptr_t>(id)));
    api_->multi_add_handle(multi_, t->easy);
    transfers_[id] = std::move(t);
    return id;
}

// Advances all transfers without blocking, so polling one request may settle others, which keep
// their results until polled themselves.
void CurlHttpClient::Pump() {
    int running = 0;
    api_->multi_perform(multi_, &running);
    int left = 0;
    while (CURLMsg* m = api_->multi_info_read(multi_, &left)) {
        if (m->msg != CURLMSG_DONE) continue;
        void* priv = nullptr;
        api_->easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &priv);
        auto it = transfers_.find(static_cast<int32_t>(reinterpret_cast<intptr_t>(priv)));
        if (it == transfers_.end()) continue;
        Transfer& t = *it->second;
        long status = 0;
        api_->easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        t.result.status = static_cast<int32_t>(status);
        // The transfer's own failure comes first: a 200 cut off midway is a NETWORK_ERROR, while a
        // complete 404 is an HTTP_ERROR, without its body.
        if (m->data.result != CURLE_OK || t.tooLarge) {
            t.result.state = State::NETWORK_ERROR;
        } else if (status >= 400) {
            t.result.state = State::HTTP_ERROR;
        } else {
            t.result.state = State::DONE;
            t.result.body = t.body;
        }
        // Removing the handle invalidates m, so its result has to be read before this.
        api_->multi_remove_handle(multi_, t.easy);
        api_->easy_cleanup(t.easy);
        t.easy = nullptr;
    }
}

HttpClient::Result CurlHttpClient::Poll(int32_t request) {
    auto it = transfers_.find(request);
    if (it == transfers_.end()) return {State::NETWORK_ERROR, 0, {}};
    if (it->second->result.state == State::PENDING) Pump();
    // Copied before the erase destroys the Transfer. Asking again for the same id then gives
    // NETWORK_ERROR with status 0, as an unknown id does.
    Result r = it->second->result;
    if (r.state != State::PENDING) transfers_.erase(it);
    return r;
}
