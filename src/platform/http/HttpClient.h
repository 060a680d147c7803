#pragma once
// One GET of a text page, asynchronous: start it, then poll once a frame. The desktop uses
// libcurl; headless runs and tests use a client that answers from a table (or not at all).
#include <cstdint>
#include <map>
#include <memory>
#include <string>

class HttpClient {
  public:
    enum class State : int32_t { PENDING = 0, DONE = 1, NETWORK_ERROR = 2, HTTP_ERROR = 3 };
    struct Result {
        State state = State::PENDING;
        int32_t status = 0;  // the HTTP status, when one came
        std::string body;    // with DONE: the whole body, unchanged
    };
    static constexpr int32_t kTimeoutSeconds = 10;
    static constexpr size_t kMaxBodyBytes = 4096;

    virtual ~HttpClient() = default;
    // Starts a GET; the answer is the request's number. Only https addresses are fetched: any
    // other gives NETWORK_ERROR.
    virtual int32_t StartGet(const std::string& url) = 0;
    // The request's state; a finished request is forgotten after it has been polled once.
    virtual Result Poll(int32_t request) = 0;

    // The current world's client (they go with the world). Until one is installed, a
    // table client (no network) is used. Both need a world alive.
    static HttpClient& Get();
    static void Install(std::unique_ptr<HttpClient> client);
    static bool IsHttpsUrl(const std::string& url);
};

// Answers from a table of address -> body: a listed address is DONE with its body, an address
// listed with a status of 400 or more is an HTTP_ERROR, anything else a NETWORK_ERROR.
class TableHttpClient : public HttpClient {
  public:
    void SetAnswer(const std::string& url, std::string body, int32_t status = 200) {
        answers_[url] = {status, std::move(body)};
    }
    int32_t StartGet(const std::string& url) override;
    Result Poll(int32_t request) override;
    int32_t GetRequestCount() const { return next_ - 1; }

  private:
    std::map<std::string, std::pair<int32_t, std::string>> answers_;
    std::map<int32_t, Result> pending_;
    int32_t next_ = 1;
};
