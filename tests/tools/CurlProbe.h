#pragma once
#include <curl/curl.h>

#include <string>
#include <utility>
#include <vector>

namespace qvtest {

// A blocking libcurl client for the local game server's own tests: one connection per request.
class CurlProbe {
public:
    struct Result {
        CURLcode code = CURLE_OK;
        long status = 0;
        std::string body;
        std::vector<std::string> headerLines;
        std::string error;

        bool ok() const { return code == CURLE_OK; }
        std::string header(const std::string& name) const;  // first value, or empty
    };

    // An empty CA file trusts the system store only.
    explicit CurlProbe(std::string caFile = {});

    // A cap of the client's own, so that a lost reply fails the test instead of stalling it.
    static constexpr long kSafetyTimeoutMs = 20'000;

    Result get(const std::string& url, const std::vector<std::string>& headers = {}) const;
    Result send(const std::string& method, const std::string& url, const std::string& body,
                const std::vector<std::string>& headers = {}) const;
    // GETs every URL in turn over one kept-alive connection; the statuses in order.
    std::vector<long> getEach(const std::vector<std::string>& urls) const;
    // Sends "host:port:127.0.0.1" resolves, to reach the server under another name.
    void resolve(std::string entry) { resolves_.push_back(std::move(entry)); }

private:
    std::string caFile_;
    std::vector<std::string> resolves_;
};

}  // namespace qvtest
