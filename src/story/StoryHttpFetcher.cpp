/*
 * Turns a fetch into one GET on the HTTP client and gives its outcome to the caller's Done, as a
 * body or as an error text. A missing client or a malformed URL is answered at once, before Fetch
 * returns.
 */
#include "story/StoryHttpFetcher.h"

#include <memory>
#include <utility>

#include "net/http/HttpConnection.h"

using Quorvale::HttpConnection::HttpConnection;
using Quorvale::HttpConnection::HttpMethod;

StoryHttpFetcher::StoryHttpFetcher(HttpConnection* http) : http_(http) {}

bool StoryHttpFetcher::SplitUrl(const std::string& url, std::string& base, std::string& path) {
    size_t scheme = url.find("://");
    if (scheme == std::string::npos || scheme == 0) return false;
    size_t slash = url.find('/', scheme + 3);
    if (slash == scheme + 3) return false;
    base = url.substr(0, slash);
    path = slash == std::string::npos ? "/" : url.substr(slash);
    return true;
}

void StoryHttpFetcher::Fetch(const std::string& url, Done done) {
    HttpConnection* http = http_.get();
    std::string base, path;
    if (http == nullptr || !SplitUrl(url, base, path)) {
        done({false, {}, http == nullptr ? "no HTTP client" : "not a URL: " + url});
        return;
    }
    // Both callbacks share one, so whichever runs first answers.
    auto shared = std::make_shared<Done>(std::move(done));
    http->SendData(
        base, path, HttpMethod::GET,
        [shared](const std::string& body) {
            // The function is moved out before it is called, so the shared one is already empty if
            // another answer arrives meanwhile.
            if (*shared) std::exchange(*shared, nullptr)({true, body, {}});
        },
        [shared, path](const Message_JsonBundle& error) {
            if (*shared)
                std::exchange(*shared, nullptr)(
                    {false, {}, "GET " + path + " failed: " + error.Memo + " " + error.Err});
        });
}
