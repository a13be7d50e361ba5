#include "engine/net/Http.h"

#include "engine/core/Engine.h"
#include "engine/log/Debug.h"

#include <algorithm>
#include <condition_variable>
#include <csignal>
#include <curl/curl.h>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <pthread.h>
#include <thread>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

struct Request {
    HttpRequestId Id = 0;
    std::string Url;
    HttpOptions Options;
    std::optional<HttpBody> Post; // a POST with this body; a GET when empty
};

struct Finished {
    HttpRequestId Id = 0;
    HttpResult Result;
};

// One running transfer, owned by the worker thread.
struct Transfer {
    HttpRequestId Id = 0;
    std::string Url;
    std::size_t MaxBodyBytes = 0;
    CURL* Easy = nullptr;
    std::string Body;
    std::string StatusLine;
    std::string AnsweredUrl; // the last address that answered; a refused redirect's target never does
    bool OverCap = false;
    char ErrorBuffer[CURL_ERROR_SIZE] = {};
    curl_slist* Headers = nullptr;

    ~Transfer() {
        curl_easy_cleanup(Easy);
        curl_slist_free_all(Headers);
    }
};

class Worker;

// Everything the main thread and the worker share, under one lock. Callbacks stay on the main thread's
// side: the worker only hands back results by request id, so a callback (and whatever it captured) is
// created, run and destroyed on the main thread.
struct HttpState {
    std::mutex Mutex;
    std::condition_variable Completion;
    std::unordered_map<HttpRequestId, Http::Callback> Callbacks;
    std::vector<Request> Incoming;
    std::vector<HttpRequestId> Cancelled;
    std::deque<Finished> Completed;
    HttpRequestId NextId = 1;
    bool Stopping = false;
    // Last, so that at exit the worker is stopped while everything it touches still exists.
    std::unique_ptr<Worker> Running;
};

HttpState& State() {
    static HttpState state;
    return state;
}

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    std::size_t bytes = size * count;
    if (transfer.Body.size() + bytes > transfer.MaxBodyBytes) {
        transfer.OverCap = true;
        return 0; // makes curl stop the transfer with a write error
    }
    transfer.Body.append(data, bytes);
    return bytes;
}

// Keeps the last status line, so that after redirects it is the final response's, and the address that
// gave it.
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        char* answering = nullptr;
        curl_easy_getinfo(transfer.Easy, CURLINFO_EFFECTIVE_URL, &answering);
        transfer.AnsweredUrl = answering ? answering : transfer.Url;
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) {
            line.remove_suffix(1);
        }
        transfer.StatusLine = line;
    }
    return size * count;
}

long Milliseconds(std::chrono::milliseconds value) {
    return static_cast<long>(std::max<std::int64_t>(value.count(), 1));
}

void Configure(Transfer& transfer, const HttpOptions& options) {
    CURL* easy = transfer.Easy;
    curl_easy_setopt(easy, CURLOPT_URL, transfer.Url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(std::max(options.MaxRedirects, 0)));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(options.ConnectTimeout));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(options.TotalTimeout));
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.MaxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Pairpath/" PAIRPATH_VERSION);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.ErrorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
}

// The body is copied into curl, so the request may go away while the transfer runs. Redirects keep
// the POST (a 301/302 would otherwise turn it into a GET and lose the body).
void ConfigurePost(Transfer& transfer, const HttpBody& body) {
    CURL* easy = transfer.Easy;
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.Content.size()));
    curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.Content.data());
    curl_easy_setopt(easy, CURLOPT_POSTREDIR, static_cast<long>(CURL_REDIR_POST_ALL));
    transfer.Headers = curl_slist_append(nullptr, ("Content-Type: " + body.ContentType).c_str());
    transfer.Headers = curl_slist_append(transfer.Headers, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.Headers);
}

HttpResult Result(Transfer& transfer, CURLcode code) {
    HttpResult result;
    // After a redirect it refused, curl reports the refused target as its address; the result names
    // the one that really answered (the request's own when nothing did).
    result.Url = transfer.AnsweredUrl.empty() ? transfer.Url : transfer.AnsweredUrl;
    curl_easy_getinfo(transfer.Easy, CURLINFO_RESPONSE_CODE, &result.StatusCode);
    if (transfer.OverCap || code == CURLE_FILESIZE_EXCEEDED) {
        result.Error =
            "The response is larger than the limit of " + std::to_string(transfer.MaxBodyBytes) + " bytes";
    } else if (code != CURLE_OK) {
        result.Error = transfer.ErrorBuffer[0] ? transfer.ErrorBuffer : curl_easy_strerror(code);
    } else if (result.StatusCode >= 400) {
        result.Outcome = HttpOutcome::HttpError;
        result.Error =
            transfer.StatusLine.empty() ? "HTTP " + std::to_string(result.StatusCode) : transfer.StatusLine;
        result.Body = std::move(transfer.Body);
    } else {
        result.Outcome = HttpOutcome::Success;
        result.Body = std::move(transfer.Body);
    }
    return result;
}

class Worker {
public:
    Worker() : _multi(curl_multi_init()) {
        _thread = std::thread([this] { Run(); });
    }

    ~Worker() {
        {
            std::lock_guard lock(State().Mutex);
            State().Stopping = true;
        }
        Wake();
        _thread.join();
        for (auto& [easy, transfer] : _active) {
            curl_multi_remove_handle(_multi, easy);
        }
        _active.clear();
        curl_multi_cleanup(_multi);
    }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void Wake() { curl_multi_wakeup(_multi); }

private:
    void Run() {
        // Writing to a socket the server closed must not kill the game.
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
        while (TakeWork()) {
            int running = 0;
            curl_multi_perform(_multi, &running);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(_multi, &left)) {
                if (message->msg == CURLMSG_DONE) {
                    Finish(message->easy_handle, message->data.result);
                }
            }
            // Waits for socket activity, curl's own next timeout, or a wake-up from Get/Cancel/Shutdown.
            curl_multi_poll(_multi, nullptr, 0, 1000, nullptr);
        }
    }

    // Starts new requests and drops cancelled ones; false once the worker is to stop.
    bool TakeWork() {
        std::vector<Request> incoming;
        std::vector<HttpRequestId> cancelled;
        {
            auto& state = State();
            std::lock_guard lock(state.Mutex);
            if (state.Stopping) {
                return false;
            }
            incoming.swap(state.Incoming);
            cancelled.swap(state.Cancelled);
        }
        for (auto id : cancelled) {
            auto found = std::find_if(_active.begin(), _active.end(),
                                      [&](const auto& entry) { return entry.second->Id == id; });
            if (found == _active.end()) {
                continue;
            }
            curl_multi_remove_handle(_multi, found->first);
            _active.erase(found);
        }
        for (auto& request : incoming) {
            Start(request);
        }
        return true;
    }

    void Start(const Request& request) {
        auto transfer = std::make_unique<Transfer>();
        transfer->Id = request.Id;
        transfer->Url = request.Url;
        transfer->MaxBodyBytes = request.Options.MaxBodyBytes;
        transfer->Easy = curl_easy_init();
        if (transfer->Easy == nullptr) {
            Complete(request.Id,
                     HttpResult{HttpOutcome::NetworkError, 0, {}, "Cannot start a transfer", request.Url});
            return;
        }
        Configure(*transfer, request.Options);
        if (request.Post) {
            ConfigurePost(*transfer, *request.Post);
        }
        if (curl_multi_add_handle(_multi, transfer->Easy) != CURLM_OK) {
            Complete(request.Id,
                     HttpResult{HttpOutcome::NetworkError, 0, {}, "Cannot start a transfer", request.Url});
            return;
        }
        CURL* easy = transfer->Easy;
        _active.emplace(easy, std::move(transfer));
    }

    void Finish(CURL* easy, CURLcode code) {
        auto found = _active.find(easy);
        if (found == _active.end()) {
            return;
        }
        auto transfer = std::move(found->second);
        _active.erase(found);
        curl_multi_remove_handle(_multi, easy);
        Complete(transfer->Id, Result(*transfer, code));
    }

    static void Complete(HttpRequestId id, HttpResult result) {
        auto& state = State();
        {
            std::lock_guard lock(state.Mutex);
            state.Completed.push_back({id, std::move(result)});
        }
        state.Completion.notify_all();
    }

    CURLM* _multi;
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> _active;
    std::thread _thread;
};

void InitializeCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The first request under a running engine hooks Poll into its completion phase, so callbacks run on the
// main thread once a frame without the engine knowing about HTTP. Called on the main thread only.
void JoinFrameLoop() {
    static std::uint64_t joined = 0;
    auto serial = Engine::CurrentSerial();
    if (serial == 0 || serial == joined) {
        return;
    }
    joined = serial;
    Engine::Current().AddPhaseCallback(FramePhase::Completions, [] { Http::Poll(); });
}

HttpRequestId Enqueue(Request request, Http::Callback callback) {
    InitializeCurl();
    JoinFrameLoop();
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    if (!state.Running) {
        state.Stopping = false;
        state.Running = std::make_unique<Worker>(); // its thread waits for this lock before it looks for work
    }
    auto id = state.NextId++;
    request.Id = id;
    state.Callbacks.emplace(id, std::move(callback));
    state.Incoming.push_back(std::move(request));
    state.Running->Wake();
    return id;
}

} // namespace

HttpRequestId Http::Get(std::string url, const HttpOptions& options, Callback callback) {
    return Enqueue(Request{0, std::move(url), options, std::nullopt}, std::move(callback));
}

HttpRequestId Http::Post(std::string url, HttpBody body, const HttpOptions& options, Callback callback) {
    return Enqueue(Request{0, std::move(url), options, std::move(body)}, std::move(callback));
}

HttpResult Http::PostNow(std::string url, HttpBody body, const HttpOptions& options) {
    InitializeCurl();
    Transfer transfer;
    transfer.Url = std::move(url);
    transfer.MaxBodyBytes = options.MaxBodyBytes;
    transfer.Easy = curl_easy_init();
    if (transfer.Easy == nullptr) {
        return HttpResult{HttpOutcome::NetworkError, 0, {}, "Cannot start a transfer", transfer.Url};
    }
    Configure(transfer, options);
    ConfigurePost(transfer, body);
    // Writing to a socket the server closed must not kill the game on its way out either; a SIGPIPE
    // raised meanwhile is taken back before the old mask returns.
    sigset_t pipe;
    sigset_t old;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, &old);
    CURLcode code = curl_easy_perform(transfer.Easy);
    timespec none{0, 0};
    while (sigtimedwait(&pipe, nullptr, &none) == SIGPIPE) {
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    return Result(transfer, code);
}

HttpRequestId Http::Get(std::string url, Callback callback) {
    return Get(std::move(url), HttpOptions{}, std::move(callback));
}

void Http::Cancel(HttpRequestId id) {
    auto& state = State();
    Callback dropped; // destroyed after the lock is released: it may own things that call back into Http
    std::lock_guard lock(state.Mutex);
    auto found = state.Callbacks.find(id);
    if (found == state.Callbacks.end()) {
        return;
    }
    dropped = std::move(found->second);
    state.Callbacks.erase(found);
    std::erase_if(state.Incoming, [&](const Request& request) { return request.Id == id; });
    state.Cancelled.push_back(id);
    if (state.Running) {
        state.Running->Wake();
    }
}

int Http::Poll() {
    auto& state = State();
    std::deque<Finished> finished;
    {
        std::lock_guard lock(state.Mutex);
        finished.swap(state.Completed);
    }
    int ran = 0;
    for (auto& done : finished) {
        Callback callback;
        {
            std::lock_guard lock(state.Mutex);
            auto found = state.Callbacks.find(done.Id);
            if (found == state.Callbacks.end()) {
                continue; // cancelled after it finished
            }
            callback = std::move(found->second);
            state.Callbacks.erase(found);
        }
        ++ran;
        try {
            if (callback) {
                callback(std::move(done.Result));
            }
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
    return ran;
}

std::size_t Http::PendingCount() {
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    return state.Callbacks.size();
}

bool Http::WaitForCompletion(std::chrono::milliseconds maxWait) {
    auto& state = State();
    std::unique_lock lock(state.Mutex);
    return state.Completion.wait_for(lock, maxWait, [&] { return !state.Completed.empty(); });
}

void Http::Shutdown() {
    auto& state = State();
    std::unique_ptr<Worker> worker;
    std::unordered_map<HttpRequestId, Callback> callbacks;
    {
        std::lock_guard lock(state.Mutex);
        worker = std::move(state.Running);
    }
    worker.reset(); // joins the thread, outside the lock it needs
    std::lock_guard lock(state.Mutex);
    callbacks.swap(state.Callbacks);
    state.Incoming.clear();
    state.Cancelled.clear();
    state.Completed.clear();
    state.Stopping = false;
}

} // namespace engine
