#pragma once
// GETs through the browser's fetch (emscripten_fetch): asynchronous by nature, answered on the
// page's main thread between frames, polled by the game once a frame. https only, 10 seconds at
// most, 4 KB at most, as on the desktop.
#include <map>
#include <memory>

#include "platform/http/HttpClient.h"

struct emscripten_fetch_t;

class FetchHttpClient : public HttpClient {
  public:
    ~FetchHttpClient() override;
    int32_t StartGet(const std::string& url) override;
    Result Poll(int32_t request) override;

  private:
    struct Transfer {
        FetchHttpClient* owner = nullptr;
        int32_t id = 0;
        emscripten_fetch_t* fetch = nullptr;
        Result result;
    };
    std::map<int32_t, std::unique_ptr<Transfer>> transfers_;
    int32_t next_ = 1;
    static void OnSuccess(emscripten_fetch_t* fetch);
    static void OnError(emscripten_fetch_t* fetch);
    static void Finish(emscripten_fetch_t* fetch, bool networkError);
};
