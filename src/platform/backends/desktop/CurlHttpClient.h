#pragma once
// GETs through libcurl's multi interface, driven by Poll() from the frame loop: no threads.
// https only (redirects too), 10 seconds at most, 4 KB at most. libcurl is loaded at the first
// request, not at start-up: it and the libraries it pulls in (TLS, LDAP, SSH, ...) are several
// megabytes of a process that most runs never use; without it every request fails as a network
// error would.
#include <curl/curl.h>

#include <map>
#include <memory>

#include "platform/http/HttpClient.h"

class CurlHttpClient : public HttpClient {
  public:
    CurlHttpClient();
    ~CurlHttpClient() override;
    int32_t StartGet(const std::string& url) override;
    Result Poll(int32_t request) override;

  private:
    struct Transfer {
        CURL* easy = nullptr;
        std::string body;
        bool tooLarge = false;
        Result result;
    };
    struct Api;
    std::unique_ptr<Api> api_;  // null until the first request; unusable when loading failed
    bool loaded_ = false;
    CURLM* multi_ = nullptr;
    std::map<int32_t, std::unique_ptr<Transfer>> transfers_;
    int32_t next_ = 1;
    static size_t OnData(char* data, size_t size, size_t count, void* user);
    void Pump();
    bool Load();
};
