#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/scenario/ScenarioFetcher.h"

namespace Quorvale::HttpConnection {
class HttpConnection;
}

// Fetches the script player's files through the game's HTTP client (a GET of the URL's path on
// its server).
class StoryHttpFetcher : public engine::ScenarioFetcher {
public:
    explicit StoryHttpFetcher(Quorvale::HttpConnection::HttpConnection* http);
    void Fetch(const std::string& url, Done done) override;

    // "scheme://host[:port]" and the path from its "/"; false when url has no scheme and host.
    static bool SplitUrl(const std::string& url, std::string& base, std::string& path);

private:
    engine::Ref<Quorvale::HttpConnection::HttpConnection> http_;
};
