#include "engine/http/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>

#include "engine/core/World.h"
#include "engine/http/HttpRequest.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

std::string g_extraCa;

struct GlobalInit {
    GlobalInit() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

}  // namespace

namespace {

// What a reused easy handle keeps between requests: its standing options are set once, and the
// header list stays while the next request sends the same headers.
struct HandleState {
    bool configured = false;
    std::string caFile;
    std::vector<HttpRequest::Header> headers;
    bool isForm = false;
    curl_slist* list = nullptr;
};

HandleState* StateOf(CURL* easy) {
    char* state = nullptr;
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, &state);
    return reinterpret_cast<HandleState*>(state);
}

void Cleanup(CURL* easy) {
    HandleState* state = StateOf(easy);
    curl_easy_cleanup(easy);
    if (state) curl_slist_free_all(state->list);
    delete state;
}

// Options no request changes. A changed extra CA starts the handle over from libcurl's defaults.
using DataFn = size_t (*)(char*, size_t, size_t, void*);
void Configure(CURL* easy, HandleState& state, DataFn body, DataFn header) {
    if (state.configured && state.caFile == g_extraCa) return;
    if (state.configured) curl_easy_reset(easy);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &state);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, body);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, header);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // libcurl here does not always see that the server closed an idle TLS connection, and a
    // request sent on it fails with a broken pipe; one idle shorter than the usual keep-alive is
    // safe to reuse.
    curl_easy_setopt(easy, CURLOPT_MAXAGE_CONN, HttpClient::kMaxConnectionIdleSeconds);
    if (!g_extraCa.empty()) {
        // The extra CA file plus the system's trust folder.
        curl_easy_setopt(easy, CURLOPT_CAINFO, g_extraCa.c_str());
        curl_easy_setopt(easy, CURLOPT_CAPATH, "/etc/ssl/certs");
    }
    state.caFile = g_extraCa;
    state.configured = true;
    // A reset dropped the header list.
    state.headers.clear();
    curl_slist_free_all(state.list);
    state.list = nullptr;
}

// The request's header lines; the handle's last list when they are the same.
curl_slist* HeaderList(HandleState& state, const std::vector<HttpRequest::Header>& headers, bool isForm) {
    if (state.list && state.isForm == isForm && state.headers == headers) return state.list;
    curl_slist* list = nullptr;
    for (const auto& [name, value] : headers) {
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        list = curl_slist_append(list, line.c_str());
    }
    // libcurl adds these on its own; the caller's headers are all that goes out.
    list = curl_slist_append(list, "Accept:");
    list = curl_slist_append(list, "Expect:");
    if (!isForm) list = curl_slist_append(list, "Content-Type:");
    curl_slist_free_all(state.list);
    state.list = list;
    state.headers = headers;
    state.isForm = isForm;
    return list;
}

}  // namespace

size_t HttpClient::OnBody(char* data, size_t size, size_t count, void* user) {
    auto* r = static_cast<HttpRequest*>(user);
    size_t n = size * count;
    if (r->sink_) {
        if (r->received_ + n > r->sinkMaxBytes_) {
            r->limitError_ = "reply larger than the limit (" + std::to_string(r->sinkMaxBytes_) + " bytes)";
            return 0;
        }
        r->received_ += n;
        if (!r->sink_(std::string_view(data, n))) {
            r->limitError_ = "the reply body could not be stored";
            return 0;
        }
        return n;
    }
    if (r->response_.size() + n > HttpRequest::kMaxResponseBytes) {
        r->limitError_ =
            "reply larger than the limit (" + std::to_string(HttpRequest::kMaxResponseBytes) + " bytes)";
        return 0;  // aborts the transfer
    }
    r->response_.append(data, n);
    r->received_ += n;
    return n;
}

size_t HttpClient::OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* r = static_cast<HttpRequest*>(user);
    auto* list = &r->responseHeaders_;
    size_t n = size * count;
    std::string line(data, n);
    if (line.rfind("HTTP/", 0) == 0) {
        list->clear();  // a new response (after a 100 Continue or a redirect)
        r->headerBytes_ = n;
        r->headerEnded_ = false;
        return n;
    }
    r->headerBytes_ += n;
    if (r->headerBytes_ > HttpRequest::kMaxHeaderBytes) {
        r->limitError_ = "reply headers larger than the limit (" +
                         std::to_string(HttpRequest::kMaxHeaderBytes) + " bytes)";
        return 0;
    }
    if (line == "\r\n" || line == "\n") r->headerEnded_ = true;
    auto colon = line.find(':');
    if (colon == std::string::npos) return n;
    if (list->size() >= HttpRequest::kMaxHeaderCount) {
        r->limitError_ = "reply has more than " + std::to_string(HttpRequest::kMaxHeaderCount) + " headers";
        return 0;
    }
    std::string name = line.substr(0, colon);
    std::string value = line.substr(colon + 1);
    auto trim = [](std::string& s) {
        while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ')) s.pop_back();
        size_t i = 0;
        while (i < s.size() && s[i] == ' ') ++i;
        s.erase(0, i);
    };
    trim(value);
    list->emplace_back(std::move(name), std::move(value));
    return n;
}

void HttpClient::SetExtraCaFile(const std::string& path) { g_extraCa = path; }
const std::string& HttpClient::extraCaFile() { return g_extraCa; }

HttpClient& HttpClient::ForCurrentWorld() { return World::Current().Service<HttpClient>(); }

HttpClient::HttpClient(World& world) : world_(world) {
    static GlobalInit init;
    multi_ = curl_multi_init();
    idleWaiter_ = world_.AddIdleWaiter([this](int64_t maxNs) { WaitForActivity(maxNs); });
}

HttpClient::~HttpClient() {
    world_.RemoveIdleWaiter(idleWaiter_);
    for (auto& r : active_) {
        Release(*r);
        r->done_ = true;
        r->result_ = HttpRequest::Result::Aborted;
    }
    active_.clear();
    for (void* easy : idleHandles_) Cleanup(static_cast<CURL*>(easy));
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void HttpClient::Start(const std::shared_ptr<HttpRequest>& r) {
    CURL* easy = nullptr;
    HandleState* state = nullptr;
    if (!idleHandles_.empty()) {
        easy = static_cast<CURL*>(idleHandles_.back());
        idleHandles_.pop_back();
        state = StateOf(easy);
    } else {
        easy = curl_easy_init();
        state = new HandleState;
    }
    Configure(easy, *state, OnBody, OnHeader);
    r->easy_ = easy;
    r->client_ = this;
    curl_easy_setopt(easy, CURLOPT_URL, r->url_.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, r.get());
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, r.get());
    static_assert(sizeof(r->transportError_) >= CURL_ERROR_SIZE);
    r->transportError_[0] = '\0';
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, r->transportError_);
    // An idle handle is left as a GET (Release undoes the other methods).
    switch (r->method_) {
        case HttpRequest::Method::Get:
            break;
        case HttpRequest::Method::Head:
            curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
            break;
        case HttpRequest::Method::Delete:
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "DELETE");
            break;
        case HttpRequest::Method::Post:
        case HttpRequest::Method::Put:
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r->body_.data());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r->body_.size()));
            if (r->method_ == HttpRequest::Method::Put) curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
            break;
    }
    curl_slist* list = HeaderList(*state, r->headers_, r->isForm_);
    r->headerList_ = list;
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);
    if (r->timeout > 0) {
        r->deadlineNs_ =
            world_.clock().unscaledTimeNs() + static_cast<int64_t>(r->timeout) * Clock::kNsPerSecond;
    }
    curl_multi_add_handle(static_cast<CURLM*>(multi_), easy);
    active_.push_back(r);
    int running = 0;
    curl_multi_perform(static_cast<CURLM*>(multi_), &running);
    // On loopback a whole exchange (or an early failure) can end inside this perform.
    if (static_cast<size_t>(running) < active_.size()) endedUncollected_ = true;
}

void HttpClient::Abort(HttpRequest* request) {
    auto it = std::find_if(active_.begin(), active_.end(), [request](auto& p) { return p.get() == request; });
    if (it == active_.end()) return;
    std::shared_ptr<HttpRequest> keep = *it;
    active_.erase(it);
    Release(*keep);
}

void HttpClient::Release(HttpRequest& r) {
    CURL* easy = static_cast<CURL*>(r.easy_);
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), easy);
    if (idleHandles_.size() < kMaxIdleHandles) {
        // An idle handle keeps no pointer into a request that may be gone, and is a GET again.
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, nullptr);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, nullptr);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, nullptr);
        if (r.method_ == HttpRequest::Method::Post || r.method_ == HttpRequest::Method::Put) {
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, nullptr);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(-1));
        }
        if (r.method_ == HttpRequest::Method::Put || r.method_ == HttpRequest::Method::Delete)
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, nullptr);
        // Last: setting the body fields makes the handle a POST.
        if (r.method_ != HttpRequest::Method::Get) curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        idleHandles_.push_back(easy);
    } else {
        Cleanup(easy);
    }
    r.easy_ = nullptr;
    r.headerList_ = nullptr;
    r.client_ = nullptr;
}

void HttpClient::Finish(HttpRequest* r, int curlCode) {
    CURL* easy = static_cast<CURL*>(r->easy_);
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    r->status_ = status;
    if (curlCode != CURLE_OK) {
        r->result_ = curlCode == CURLE_OPERATION_TIMEDOUT ? HttpRequest::Result::Timeout
                                                          : HttpRequest::Result::ConnectionError;
        // Our own limit first, then libcurl's detailed words, then its generic text for the code.
        if (!r->limitError_.empty()) {
            r->error_ = r->limitError_;
        } else if (curlCode == CURLE_OUT_OF_MEMORY && !r->headerEnded_) {
            // libcurl reports a header line above its own limit as running out of memory.
            r->error_ = "reply header line larger than the transport's limit (" +
                        std::to_string(CURL_MAX_HTTP_HEADER) + " bytes)";
        } else if (r->transportError_[0] != '\0') {
            r->error_ = r->transportError_;
        } else {
            r->error_ = curl_easy_strerror(static_cast<CURLcode>(curlCode));
        }
    } else if (status >= 400) {
        r->result_ = HttpRequest::Result::ProtocolError;
        r->error_ = "HTTP " + std::to_string(status);
    } else {
        r->result_ = HttpRequest::Result::Success;
    }
    r->done_ = true;
    Abort(r);
}

void HttpClient::Pump() {
    if (active_.empty()) return;
    // When a perform just ended a transfer there is nothing new to read; the others move on in
    // the next idle wait.
    if (!endedUncollected_) {
        int running = 0;
        curl_multi_perform(static_cast<CURLM*>(multi_), &running);
    }
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(static_cast<CURLM*>(multi_), &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        for (auto& r : active_) {
            if (r->easy_ == msg->easy_handle) {
                Finish(r.get(), msg->data.result);
                break;
            }
        }
    }
    endedUncollected_ = false;
    // Time-outs count engine time, so a virtual clock decides them too.
    int64_t now = world_.clock().unscaledTimeNs();
    std::vector<std::shared_ptr<HttpRequest>> expired;
    for (auto& r : active_) {
        if (r->deadlineNs_ > 0 && now >= r->deadlineNs_) expired.push_back(r);
    }
    for (auto& r : expired) {
        Abort(r.get());
        r->done_ = true;
        r->result_ = HttpRequest::Result::Timeout;
        r->error_ = "Request timeout";
    }
}

void HttpClient::PumpOncePerFrame() {
    int64_t frame = world_.clock().frameCount();
    if (frame == pumpedFrame_) return;
    pumpedFrame_ = frame;
    Pump();
}

void HttpClient::WaitForActivity(int64_t maxWaitNs) {
    // A transfer that already ended has no socket left to wait on: the poll would sit out the
    // whole frame.
    if (active_.empty() || endedUncollected_) return;
    auto start = std::chrono::steady_clock::now();
    auto deadline = start + std::chrono::nanoseconds(maxWaitNs);
    // Keep the transfers moving until one completes or the frame's time is used up.
    for (;;) {
        auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return;
        int ms =
            static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count());
        if (ms <= 0) ms = 1;
        curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, ms, nullptr);
        int running = 0;
        curl_multi_perform(static_cast<CURLM*>(multi_), &running);
        if (static_cast<size_t>(running) < active_.size()) {
            endedUncollected_ = true;
            return;
        }
    }
}

}  // namespace engine
