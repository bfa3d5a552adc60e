/*
 * Turns sign-in, read and write calls into HTTP requests to one board address and their answers
 * into result structs. Public calls that need the network queue a job; a single worker takes the
 * jobs in order, builds the request, passes it to the transport, interprets the response and posts
 * the continuation back through Deliver. Because the order is kept, a write queued after a sign-in
 * finds the credentials that sign-in obtained. The default transport loads libcurl on first use
 * and reports failures as status 0, which the response readers turn into error text.
 */
#include "Engine/Cloud/HttpCloudService.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <mutex>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "Engine/Cloud/CredentialsFile.h"
#include "Engine/Log.h"
#include "Engine/Storage/JsonText.h"

namespace Engine::Cloud {

namespace {

constexpr long kTimeoutMs = 5000;
constexpr std::size_t kMaxResponseBytes = 8u << 20;  // a hostile board cannot make the game hold more
constexpr std::size_t kMaxErrorText = 200;

std::string_view TrimSlash(std::string_view base) {
    while (!base.empty() && base.back() == '/') base.remove_suffix(1);
    return base;
}

// Encodes each segment by itself, because PercentEncode would turn the separating slashes into
// %2F. Empty segments vanish: "a//b c/" gives "/a/b%20c". At the last segment find returns npos,
// which min turns into the path's size; start then passes the size and ends the loop.
std::string EncodePath(std::string_view path) {
    std::string out;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (end > start) out += "/" + PercentEncode(path.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// The refusal's text from a 4xx/5xx answer, shortened; the status alone when the body has none.
std::string Refusal(const HttpResponse& response) {
    if (response.status == 0) return "cannot reach the board: " + response.transportError;
    std::string text = "the board answered " + std::to_string(response.status);
    const nlohmann::json body = ParseJsonText(response.body);
    if (body.is_object() && body.contains("error") && body["error"].is_string()) {
        std::string error = body["error"].get<std::string>();
        // The cut is made in bytes. ReadWriteResponse looks for the name limit in this shortened
        // text, so the limit has to appear within the part that is kept.
        if (error.size() > kMaxErrorText) error.resize(kMaxErrorText);
        text += ": " + error;
    }
    return text;
}

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* target) {
    auto* body = static_cast<std::string*>(target);
    const std::size_t bytes = size * count;
    // libcurl treats a return value other than the number of bytes offered as a write error. The
    // transfer then fails as a whole, and CurlTransport drops the part already collected instead
    // of passing on a truncated answer.
    if (body->size() + bytes > kMaxResponseBytes) return 0;  // aborts the transfer
    body->append(data, bytes);
    return bytes;
}

}  // namespace

bool IsBoardAddress(std::string_view address) {
    std::string_view rest;
    if (address.starts_with("https://")) rest = address.substr(8);
    else if (address.starts_with("http://")) rest = address.substr(7);
    else return false;
    if (rest.empty() || rest.front() == '/' || address.size() > 2048) return false;
    // Only visible ASCII passes. A '?' or '#' would put the API path, which is appended later,
    // into the query or fragment.
    for (unsigned char c : address)
        if (c <= 0x20 || c >= 0x7F || c == '?' || c == '#' || c == '\\') return false;
    return true;
}

std::string PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The bytes must be unsigned: as a negative char, 0xE9 would index outside kHex. Here it gives
    // E and 9, so "%E9"; UTF-8 text is encoded byte by byte.
    for (unsigned char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

HttpRequest BuildSignInRequest(std::string_view base) {
    return {"POST", std::string(TrimSlash(base)) + "/v1/signin", {"Content-Type: application/json"}, "{}"};
}

HttpRequest BuildReadRequest(std::string_view base, const QuerySpec& query) {
    std::string url = std::string(TrimSlash(base)) + "/v1/boards" + EncodePath(query.path);
    char separator = '?';
    if (!query.orderByChild.empty()) {
        // The std::string makes this a concatenation; a char added to a bare literal would be
        // pointer arithmetic. The separator becomes '&' only if orderBy was written, so a query
        // with just a limit still starts with '?'.
        url += separator + std::string("orderBy=") + PercentEncode(query.orderByChild);
        separator = '&';
    }
    if (query.limitToLast > 0) url += separator + std::string("limitToLast=") + std::to_string(query.limitToLast);
    return {"GET", std::move(url), {"Accept: application/json"}, {}};
}

HttpRequest BuildWriteRequest(std::string_view base, std::string_view path, std::string_view secret, std::string json) {
    return {"PUT",
            std::string(TrimSlash(base)) + "/v1/boards" + EncodePath(path),
            {"Content-Type: application/json", "Authorization: Bearer " + std::string(secret)},
            std::move(json)};
}

std::optional<BoardCredentials> ReadSignInResponse(const HttpResponse& response, std::string* error) {
    const auto fail = [&](std::string why) -> std::optional<BoardCredentials> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (response.status != 200) return fail(Refusal(response));
    const nlohmann::json body = ParseJsonText(response.body);
    // Accepts 1 to 128 lowercase hex digits. The uid ends up in paths and the secret in a header
    // line, so neither can bring in a slash or a line break. The type tests come before get_ref,
    // which throws if the value is not a string.
    const auto hex = [&](const char* key) {
        if (!body.is_object() || !body.contains(key) || !body[key].is_string()) return false;
        const auto& text = body[key].get_ref<const std::string&>();
        return !text.empty() && text.size() <= 128 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
    };
    if (!hex("uid") || !hex("secret")) return fail("the board's sign-in answer is not an identity");
    return BoardCredentials{body["uid"].get<std::string>(), body["secret"].get<std::string>()};
}

DataSnapshot ReadValueResponse(const HttpResponse& response) {
    DataSnapshot snapshot;
    if (response.status != 200) {
        snapshot.error = Refusal(response);
        return snapshot;
    }
    // Only the outer shape is checked here: the board's reader reads the rest record by record, so that one
    // odd record (a speed of 1e400, a lone surrogate escape) is skipped alone instead of refusing the answer.
    const std::string_view body = response.body;
    // If first is found, last is too, so testing first is enough before indexing. For " null\n"
    // they are 1 and 4, and substr(1, 4) is "null". An empty or blank body matches neither shape
    // and becomes an error.
    const std::size_t first = body.find_first_not_of(" \t\r\n");
    const std::size_t last = body.find_last_not_of(" \t\r\n");
    const bool object = first != std::string_view::npos && body[first] == '{' && body[last] == '}';
    const bool null = first != std::string_view::npos && body.substr(first, last + 1 - first) == "null";
    if (!object && !null) {
        snapshot.error = "the board's answer is not a JSON object";
        return snapshot;
    }
    snapshot.ok = true;
    snapshot.rawJson = response.body;  // raw: the reader keeps the order of the members
    return snapshot;
}

TaskResult ReadWriteResponse(const HttpResponse& response) {
    if (response.status == 200) return {true, {}, {}};
    TaskResult result{false, Refusal(response), {}};
    // Only a 400 can carry a name limit; 0 stands for a refusal that gave none.
    if (response.status == 400) result.nameMaxLength = NameLimitOf(result.error).value_or(0);
    return result;
}

namespace {

// libcurl, and with it TLS, Kerberos, LDAP, SSH and the rest it links (some 25 libraries, 5 MiB of a running
// game's memory), is opened at the first request: a game on the board of its own installation never maps it.
struct CurlApi {
    // decltype takes the signatures from the curl header without referring to the functions at
    // link time. The pointers may be used only while error is empty.
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) init = nullptr;
    decltype(&curl_easy_setopt) setopt = nullptr;
    decltype(&curl_easy_perform) perform = nullptr;
    decltype(&curl_easy_getinfo) getinfo = nullptr;
    decltype(&curl_easy_strerror) strerror = nullptr;
    decltype(&curl_easy_cleanup) cleanup = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;
    std::string error;  // why it could not be opened
};

const CurlApi& Curl() {
    // The static is initialised once, even with concurrent callers. A failed load is kept as well,
    // so later requests get the same error without another attempt. The library is not closed,
    // which keeps the pointers valid.
    static const CurlApi api = [] {
        CurlApi a;
        // RTLD_NOW resolves the library's function references here, so an unresolvable one makes
        // the open fail with a message rather than breaking a later call.
        void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            const char* why = dlerror();
            a.error = std::string("no HTTP client (libcurl.so.4: ") + (why ? why : "not found") + ")";
            return a;
        }
        auto get = [&](auto& fn, const char* name) { fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(library, name)); };
        get(a.globalInit, "curl_global_init");
        get(a.init, "curl_easy_init");
        get(a.setopt, "curl_easy_setopt");
        get(a.perform, "curl_easy_perform");
        get(a.getinfo, "curl_easy_getinfo");
        get(a.strerror, "curl_easy_strerror");
        get(a.cleanup, "curl_easy_cleanup");
        get(a.slistAppend, "curl_slist_append");
        get(a.slistFreeAll, "curl_slist_free_all");
        if (!a.globalInit || !a.init || !a.setopt || !a.perform || !a.getinfo || !a.strerror || !a.cleanup ||
            !a.slistAppend || !a.slistFreeAll) {
            a.error = "no HTTP client (libcurl.so.4 lacks a function it should have)";
            return a;
        }
        // Global initialisation has to precede the first easy handle; doing it inside the static's
        // initialiser ensures that and keeps it to one call.
        a.globalInit(CURL_GLOBAL_DEFAULT);
        return a;
    }();
    return api;
}

}  // namespace

HttpResponse CurlTransport(const HttpRequest& request) {
    HttpResponse response;
    const CurlApi& api = Curl();
    if (!api.error.empty()) {
        response.transportError = api.error;
        return response;
    }
    CURL* curl = api.init();
    if (!curl) {
        response.transportError = "no HTTP client";
        return response;
    }
    curl_slist* headers = nullptr;
    for (const std::string& h : request.headers) headers = api.slistAppend(headers, h.c_str());
    // A header name with nothing after the colon tells libcurl to leave out the header it would
    // otherwise add itself.
    headers = api.slistAppend(headers, "Expect:");  // no 100-continue round trip for a small body
    char errorText[CURL_ERROR_SIZE] = {};
    api.setopt(curl, CURLOPT_URL, request.url.c_str());
    api.setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // setopt is variadic and reads numeric options as long, hence the L suffixes and the cast of
    // the body size below. With redirects off, a 3xx comes back as an ordinary status, which the
    // readers refuse because it is not 200.
    api.setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for its timeouts, which matters because requests run on a
    // worker thread.
    api.setopt(curl, CURLOPT_NOSIGNAL, 1L);
    api.setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, kTimeoutMs);
    api.setopt(curl, CURLOPT_TIMEOUT_MS, kTimeoutMs);
    api.setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    api.setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    api.setopt(curl, CURLOPT_HTTPHEADER, headers);
    api.setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    api.setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    api.setopt(curl, CURLOPT_WRITEDATA, &response.body);
    if (request.method == "POST" || request.method == "PUT") {
        // POSTFIELDS makes the request a POST; the custom method changes only the verb, which is
        // how a PUT is sent with the same body handling.
        api.setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        // libcurl keeps this pointer without copying the body, so request must stay unchanged
        // until perform returns.
        api.setopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
        api.setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
    } else {
        api.setopt(curl, CURLOPT_HTTPGET, 1L);
    }
    const CURLcode code = api.perform(curl);
    // CURLE_OK means an answer arrived, whatever its status: a 404 takes this branch too.
    // Otherwise status 0 marks the lack of an answer, and a partly received body is cleared.
    if (code == CURLE_OK) {
        api.getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    } else {
        response.status = 0;
        response.body.clear();
        response.transportError = errorText[0] ? errorText : api.strerror(code);
    }
    // The handle refers to the header list during the transfer, so the list can be freed only
    // after perform.
    api.slistFreeAll(headers);
    api.cleanup(curl);
    return response;
}

HttpCloudService::HttpCloudService(MainThreadQueue& mainThread, std::string address, std::filesystem::path credentialsFile,
                                   HttpTransport transport)
    : CloudServiceBase(mainThread),
      address_(std::move(address)),
      credentialsFile_(std::move(credentialsFile)),
      transport_(std::move(transport)),
      worker_([this] { Run(); }) {}

HttpCloudService::~HttpCloudService() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that the worker cannot miss it between testing its wait condition
        // and going to sleep. The join must finish before the members the worker uses are
        // destroyed.
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    worker_.join();
}

void HttpCloudService::Enqueue(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void HttpCloudService::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // Tested before taking a job, so stopping wins over queued work.
        if (stopping_) return;
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        // Marks the job that has left the queue but not finished. The mutex is released while it
        // runs, so callers can go on queueing during a slow request.
        busy_ = true;
        lock.unlock();
        job();
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
}

void HttpCloudService::WaitUntilIdle() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough, since the last job may still be running; busy_ covers that
    // gap.
    idle_.wait(lock, [this] { return stopping_ || (jobs_.empty() && !busy_); });
}

void HttpCloudService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    // Judges only the form of the address and contacts nothing. It bypasses the queue, so its
    // answer does not wait for requests under way.
    const DependencyStatus status = IsBoardAddress(address_) ? DependencyStatus::Available : DependencyStatus::UnavailableInvalid;
    Deliver([done = std::move(done), status] {
        if (done) done(status);
    });
}

std::optional<std::string> HttpCloudService::SignInAfresh() {
    std::string error;
    // Overwrites the identity in memory even on failure, leaving it empty; the file changes only
    // after a successful sign-in. The return value is the refusal, so nullopt means success, also
    // when only saving failed.
    credentials_ = ReadSignInResponse(transport_(BuildSignInRequest(address_)), &error);
    if (!credentials_) return error;
    if (!SaveBoardIdentity(credentialsFile_, TrimSlash(address_), *credentials_, &error))
        Log::Error("board: the identity could not be kept, a new one is made at the next start: " + error);
    return std::nullopt;
}

void HttpCloudService::SignInAnonymouslyAsync(std::function<void(const SignInResult&)> done) {
    Enqueue([this, done = std::move(done)]() mutable {
        SignInResult result;
        // Looks in memory, then in the file, and asks the board last. A saved identity succeeds
        // without a request, so whether the board still knows it shows only at a write.
        if (!credentials_) credentials_ = LoadBoardIdentity(credentialsFile_, TrimSlash(address_));
        if (!credentials_ && IsBoardAddress(address_)) {
            if (auto refusal = SignInAfresh()) result.error = *refusal;
        } else if (!credentials_) {
            result.error = "the board address is not an http:// or https:// address";
        }
        if (credentials_) {
            result.ok = true;
            result.user.UserId = credentials_->uid;
        }
        Deliver([done = std::move(done), result = std::move(result)] {
            if (done) done(result);
        });
    });
}

void HttpCloudService::GetValue(const QuerySpec& query, std::function<void(const DataSnapshot&)> done) {
    // The query is captured by value because the caller's reference may be gone when the worker
    // gets to it. Reading needs no sign-in.
    Enqueue([this, query, done = std::move(done)]() mutable {
        DataSnapshot snapshot;
        if (IsBoardAddress(address_)) snapshot = ReadValueResponse(transport_(BuildReadRequest(address_, query)));
        else snapshot.error = "the board address is not an http:// or https:// address";
        Deliver([done = std::move(done), snapshot = std::move(snapshot)] {
            if (done) done(snapshot);
        });
    });
}

void HttpCloudService::SetRawJsonValue(const std::string& path, std::string json, std::function<void(const TaskResult&)> done) {
    Enqueue([this, path, json = std::move(json), done = std::move(done)]() mutable {
        TaskResult result;
        bool refused = false;
        if (!credentials_) {
            result.error = "sign in first";
        } else if (!IsBoardAddress(address_)) {
            result.error = "the board address is not an http:// or https:// address";
        } else {
            // json is copied into the request, not moved, because the retry below sends it again.
            const HttpResponse response = transport_(BuildWriteRequest(address_, path, credentials_->secret, json));
            result = ReadWriteResponse(response);
            if (response.status == 401) {
                // The board no longer knows this identity (it lost its records, or was replaced): one fresh
                // sign-in and one retry, at the new user's place.
                const std::string oldUid = credentials_->uid;
                if (auto refusal = SignInAfresh()) {
                    result.error += "; a fresh sign-in failed too: " + *refusal;
                    refused = true;
                } else {
                    std::string newPath = path;
                    // The leading slash makes the uid match a whole last segment: with the old uid
                    // "ab", "c/ab" is rewritten and "c/xab" is left alone.
                    if (newPath.ends_with("/" + oldUid)) newPath.replace(newPath.size() - oldUid.size(), oldUid.size(), credentials_->uid);
                    const HttpResponse retry = transport_(BuildWriteRequest(address_, newPath, credentials_->secret, json));
                    result = ReadWriteResponse(retry);
                    // Reported even if the retry failed, since the identity has changed by then.
                    result.newUserId = credentials_->uid;
                    // Only 401 and 403 count here; a 400 for the name or a timeout on the retry
                    // leaves Reachable() true.
                    refused = retry.status == 401 || retry.status == 403;
                }
            }
        }
        Deliver([this, done = std::move(done), result = std::move(result), refused] {
            // Set within the continuation to keep refused_ on the main thread without a lock, and
            // before done so that the callback already sees the new Reachable().
            if (refused) refused_ = true;
            if (done) done(result);
        });
    });
}

}  // namespace Engine::Cloud
