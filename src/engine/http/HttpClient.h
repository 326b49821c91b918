#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class HttpRequest;
class World;

// The platform's HTTP client: libcurl's multi interface on the main thread, no threads, no
// blocking. Transfers advance when a waiting task polls (at most once a frame) and while the
// world idles between frames (the idle waiter blocks on the sockets for up to a frame).
// Certificates are validated normally; caFile adds one more trusted CA (the local test server's).
class HttpClient {
public:
    // Finished transfers' easy handles kept for reuse (their standing options kept, not re-created).
    static constexpr size_t kMaxIdleHandles = 8;
    // A connection idle longer than this is not reused (servers commonly close after 5 s).
    static constexpr long kMaxConnectionIdleSeconds = 4;
    static HttpClient& ForCurrentWorld();
    static void SetExtraCaFile(const std::string& path);
    static const std::string& extraCaFile();

    explicit HttpClient(World& world);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void Start(const std::shared_ptr<HttpRequest>& request);
    void Abort(HttpRequest* request);
    // Advances transfers; repeated calls within one frame do nothing.
    void PumpOncePerFrame();
    void Pump();
    size_t inFlight() const { return active_.size(); }

private:
    static size_t OnBody(char* data, size_t size, size_t count, void* request);
    static size_t OnHeader(char* data, size_t size, size_t count, void* request);
    void WaitForActivity(int64_t maxWaitNs);
    void Release(HttpRequest& request);
    void Finish(HttpRequest* request, int curlCode);

    World& world_;
    void* multi_ = nullptr;
    std::vector<std::shared_ptr<HttpRequest>> active_;
    std::vector<void*> idleHandles_;
    int64_t pumpedFrame_ = -1;
    int idleWaiter_ = 0;
    bool endedUncollected_ = false;  // a perform outside Pump ended a transfer; Pump collects it
};

}  // namespace engine
