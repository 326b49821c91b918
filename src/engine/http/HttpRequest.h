#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class HttpClient;

// One HTTP exchange, driven by the HttpClient. Built, given headers, sent; then polled once a
// frame (isDone) by the task that waits for it. The time-out counts the engine's unscaled time.
class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
public:
    enum class Method { Get, Post, Put, Delete, Head };
    enum class Result { InProgress, Success, ConnectionError, ProtocolError, Timeout, Aborted };
    using Header = std::pair<std::string, std::string>;

    static constexpr size_t kMaxResponseBytes = 16u << 20;  // a reply larger than this fails
    static constexpr size_t kMaxHeaderCount = 200;
    static constexpr size_t kMaxHeaderBytes = 64u << 10;  // all header lines of a reply together

    static std::shared_ptr<HttpRequest> Get(std::string url);
    static std::shared_ptr<HttpRequest> Delete(std::string url);
    static std::shared_ptr<HttpRequest> Head(std::string url);
    static std::shared_ptr<HttpRequest> Post(std::string url, std::string body);
    static std::shared_ptr<HttpRequest> Put(std::string url, std::string body);
    // application/x-www-form-urlencoded body from name/value pairs.
    static std::shared_ptr<HttpRequest> PostForm(std::string url, const std::vector<Header>& fields);
    // multipart/form-data body with one binary field holding a file.
    static std::shared_ptr<HttpRequest> PostFile(std::string url, const std::string& field,
                                                 const std::string& fileName,
                                                 const std::vector<uint8_t>& bytes);

    HttpRequest(Method method, std::string url, std::string body);
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // Sets a header; a name set again (any letter case) keeps its place and takes the new value.
    void SetRequestHeader(const std::string& name, const std::string& value);
    const std::vector<Header>& requestHeaders() const { return headers_; }
    int timeout = 0;  // seconds; 0: none

    // Streams the reply body to sink piece by piece instead of keeping it in text(), so a large
    // file is never held whole. A sink that returns false, or more than maxBytes, fails the transfer.
    using BodySink = std::function<bool(std::string_view)>;
    void SetBodySink(BodySink sink, uint64_t maxBytes);
    uint64_t receivedBytes() const { return received_; }
    // The share of the body received, from its Content-Length (0 while unknown, 1 once done).
    float downloadProgress() const;

    // Starts the transfer on the current world's client.
    void Send();
    void Abort();

    bool isDone();  // pumps the client at most once a frame
    Result result() const { return result_; }
    long responseCode() const { return status_; }
    const std::string& text() const { return response_; }
    const std::string& error() const { return error_; }
    const std::vector<Header>& responseHeaders() const { return responseHeaders_; }
    Method method() const { return method_; }
    const std::string& url() const { return url_; }
    const std::string& body() const { return body_; }

private:
    friend class HttpClient;
    Method method_;
    std::string url_;
    std::string body_;
    bool isForm_ = false;
    std::vector<Header> headers_;
    std::string response_;
    std::vector<Header> responseHeaders_;
    std::string error_;
    long status_ = 0;
    Result result_ = Result::InProgress;
    bool sent_ = false;
    bool done_ = false;
    int64_t deadlineNs_ = 0;
    BodySink sink_;
    uint64_t sinkMaxBytes_ = 0;
    uint64_t received_ = 0;
    std::string limitError_;  // which of our limits a callback refused, if one did
    size_t headerBytes_ = 0;
    bool headerEnded_ = false;
    char transportError_[256] = {};  // libcurl's own words on a failure (CURL_ERROR_SIZE)
    void* easy_ = nullptr;
    void* headerList_ = nullptr;
    HttpClient* client_ = nullptr;
};

}  // namespace engine
