#include "engine/http/HttpRequest.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

#include "engine/http/HttpClient.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string FormEncode(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace

HttpRequest::HttpRequest(Method method, std::string url, std::string body)
    : method_(method), url_(std::move(url)), body_(std::move(body)) {}

HttpRequest::~HttpRequest() = default;

std::shared_ptr<HttpRequest> HttpRequest::Get(std::string url) {
    return std::make_shared<HttpRequest>(Method::Get, std::move(url), "");
}
std::shared_ptr<HttpRequest> HttpRequest::Delete(std::string url) {
    return std::make_shared<HttpRequest>(Method::Delete, std::move(url), "");
}
std::shared_ptr<HttpRequest> HttpRequest::Head(std::string url) {
    return std::make_shared<HttpRequest>(Method::Head, std::move(url), "");
}
std::shared_ptr<HttpRequest> HttpRequest::Post(std::string url, std::string body) {
    return std::make_shared<HttpRequest>(Method::Post, std::move(url), std::move(body));
}
std::shared_ptr<HttpRequest> HttpRequest::Put(std::string url, std::string body) {
    return std::make_shared<HttpRequest>(Method::Put, std::move(url), std::move(body));
}

std::shared_ptr<HttpRequest> HttpRequest::PostForm(std::string url, const std::vector<Header>& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        body += FormEncode(name) + "=" + FormEncode(value);
    }
    auto r = std::make_shared<HttpRequest>(Method::Post, std::move(url), std::move(body));
    r->isForm_ = true;
    return r;
}

std::shared_ptr<HttpRequest> HttpRequest::PostFile(std::string url, const std::string& field,
                                                   const std::string& fileName,
                                                   const std::vector<uint8_t>& bytes) {
    std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The boundary must not occur in the data; lengthen it until it does not.
    std::string boundary = "qv-form-7d4c2e91b0a3";
    while (data.find(boundary) != std::string_view::npos) boundary += "x";
    // A quote or line break in a name would end the header it sits in.
    auto quoted = [](std::string v) {
        for (char& c : v) {
            if (c == '"' || c == '\r' || c == '\n') c = '_';
        }
        return v;
    };
    std::string body = "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + quoted(field) +
                       "\"; filename=\"" + quoted(fileName) +
                       "\"\r\nContent-Type: application/octet-stream\r\n\r\n";
    body.append(data);
    body += "\r\n--" + boundary + "--\r\n";
    auto r = std::make_shared<HttpRequest>(Method::Post, std::move(url), std::move(body));
    r->SetRequestHeader("Content-Type", "multipart/form-data; boundary=" + boundary);
    return r;
}

void HttpRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    // Header injection: a CR or LF in a name or value would start another header.
    if (name.empty() || name.find_first_of("\r\n:") != std::string::npos ||
        value.find_first_of("\r\n") != std::string::npos) {
        Log::Error("HttpRequest: header refused (bad characters): " + name);
        return;
    }
    for (auto& h : headers_) {
        if (SameName(h.first, name)) {
            h.second = value;
            return;
        }
    }
    headers_.emplace_back(name, value);
}

void HttpRequest::Send() {
    if (sent_) return;
    sent_ = true;
    HttpClient::ForCurrentWorld().Start(shared_from_this());
}

void HttpRequest::Abort() {
    if (done_) return;
    if (client_ != nullptr) client_->Abort(this);
    done_ = true;
    result_ = Result::Aborted;
    error_ = "aborted";
}

bool HttpRequest::isDone() {
    if (!done_ && client_ != nullptr) client_->PumpOncePerFrame();
    return done_;
}

}  // namespace engine

namespace engine {

void HttpRequest::SetBodySink(BodySink sink, uint64_t maxBytes) {
    sink_ = std::move(sink);
    sinkMaxBytes_ = maxBytes;
}

float HttpRequest::downloadProgress() const {
    if (done_) return 1.f;
    for (const auto& [name, value] : responseHeaders_) {
        if (!SameName(name, "Content-Length")) continue;
        uint64_t total = 0;
        auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), total);
        if (ec != std::errc{} || total == 0) return 0.f;
        return static_cast<float>(
            std::min<double>(1.0, static_cast<double>(received_) / static_cast<double>(total)));
    }
    return 0.f;
}

}  // namespace engine
