#pragma once
// The cloud service on a board service reached over HTTP (libcurl). The board's API:
//
//   POST /v1/signin
//        -> 200 {"uid": "<hex>", "secret": "<hex>"}
//   GET  /v1/boards/typeSpeedLeaderBoardUsers?orderBy=TypeSpeed&limitToLast=N
//        -> 200 a raw JSON object {"<uid>": {"Name": ..., "TypeSpeed": ...}, ...} in ascending TypeSpeed order
//   PUT  /v1/boards/typeSpeedLeaderBoardUsers/<uid>
//        header "Authorization: Bearer <secret>", body {"Name": "...", "TypeSpeed": 1.234}
//        -> 200 {}
//   Refusals: 4xx {"error": "<text>"}; bodies are UTF-8 JSON ("Content-Type: application/json"). A name the
//        board does not take is a 400 whose text gives the longest name it takes (BoardStore.h, NameRefusal).
//
// Requests run one at a time on one worker thread, each with a 5 s connect and a 5 s total timeout; an
// https address has its certificate and host name verified, and no redirect is followed. The identity from
// the first sign-in on this address is kept in the credentials file (one per board address, CredentialsFile.h)
// and reused; the secret travels only in the Authorization header, to the board that made it, and is never
// logged or put in an error text. A write the board answers with 401 (it no longer knows the identity) leads
// to one fresh sign-in and one retry; when the board still refuses, Reachable() is false from then on. Analytics events have no
// endpoint and are dropped. The request building and response reading are pure functions, below.

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Cloud/BoardStore.h"
#include "Engine/Cloud/CloudService.h"

namespace Engine::Cloud {

struct HttpRequest {
    std::string method;                // "GET", "POST", "PUT"
    std::string url;
    std::vector<std::string> headers;  // "Name: value"
    std::string body;
};

struct HttpResponse {
    long status = 0;             // 0: no answer (see transportError)
    std::string body;
    std::string transportError;  // why there was no answer
};

// True for an absolute http:// or https:// address with a host and no white space, query or fragment.
[[nodiscard]] bool IsBoardAddress(std::string_view address);
// Percent-encodes everything but unreserved characters (letters, digits, "-._~").
[[nodiscard]] std::string PercentEncode(std::string_view text);

// `base` is a board address (a trailing '/' is ignored); `path` is a database path.
[[nodiscard]] HttpRequest BuildSignInRequest(std::string_view base);
[[nodiscard]] HttpRequest BuildReadRequest(std::string_view base, const QuerySpec& query);
[[nodiscard]] HttpRequest BuildWriteRequest(std::string_view base, std::string_view path, std::string_view secret, std::string json);

// The identity from a sign-in answer, or nullopt with the reason in `error`.
[[nodiscard]] std::optional<BoardCredentials> ReadSignInResponse(const HttpResponse& response, std::string* error);
// A read answer: ok with the body as raw JSON when it is 200 and looks like a JSON object (or is null); the
// reader of the records checks the rest.
[[nodiscard]] DataSnapshot ReadValueResponse(const HttpResponse& response);
// A write answer; a refused name sets the result's nameMaxLength.
[[nodiscard]] TaskResult ReadWriteResponse(const HttpResponse& response);

// Performs a request; called on the worker thread.
using HttpTransport = std::function<HttpResponse(const HttpRequest&)>;
// The libcurl transport (timeouts and TLS rules above).
[[nodiscard]] HttpResponse CurlTransport(const HttpRequest& request);

class HttpCloudService final : public CloudServiceBase {
public:
    HttpCloudService(MainThreadQueue& mainThread, std::string address, std::filesystem::path credentialsFile,
                     HttpTransport transport = CurlTransport);
    // Waits for the request under way (at most its timeout); requests not started are dropped.
    ~HttpCloudService() override;

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    void SignInAnonymouslyAsync(std::function<void(const SignInResult&)> done) override;
    void LogEvent(std::string_view) override {}
    void SetPersistenceEnabled(bool enabled) override { persistence_ = enabled; }
    void GetValue(const QuerySpec& query, std::function<void(const DataSnapshot&)> done) override;
    void SetRawJsonValue(const std::string& path, std::string json, std::function<void(const TaskResult&)> done) override;
    [[nodiscard]] bool Reachable() const override { return !refused_; }

    // For tests: blocks until every request handed in so far has run (its continuation posted).
    void WaitUntilIdle();

private:
    void Enqueue(std::function<void()> job);
    void Run();
    // A new identity from the board, kept for this address; the refusal's text when there is none.
    std::optional<std::string> SignInAfresh();

    std::string address_;
    std::filesystem::path credentialsFile_;
    HttpTransport transport_;
    bool persistence_ = true;
    std::optional<BoardCredentials> credentials_;  // worker thread only
    bool refused_ = false;                         // main thread only

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;  // last: started once everything above exists
};

}  // namespace Engine::Cloud
