/*
 * Runs a local game server for the length of a test and sends it requests over HTTPS. The
 * constructor starts the server, the request methods reach it at its base URL, and the count
 * method looks into its database directly.
 */
#include "WorldTestServer.h"

#include <curl/curl.h>

#include "gameserver/WorldDatabase.h"

namespace qvtest {

WorldTestServer::WorldTestServer(std::filesystem::path dbFile, int iterations) {
    qvtools::LocalGameServer::Options options;
    options.dbFile = std::move(dbFile);
    options.passwordIterations = iterations;
    server_ = std::make_unique<qvtools::LocalGameServer>(options);
    // A failed start does not throw: the result and the error text are kept, so a test can check
    // for a refused start as well.
    started_ = server_->start(&error_);
}

CurlProbe::Result WorldTestServer::get(const std::string& target,
                                       const std::vector<std::string>& headers) const {
    // Each request uses a new probe, set up with the server's own CA file so that its certificate
    // can be verified.
    return CurlProbe(server_->caFile().string()).get(server_->baseUrl() + target, headers);
}

CurlProbe::Result WorldTestServer::post(const std::string& path, const std::string& body,
                                        const std::vector<std::string>& headers) const {
    return CurlProbe(server_->caFile().string()).send("POST", server_->baseUrl() + path, body, headers);
}

CurlProbe::Result WorldTestServer::postJson(const std::string& path, const nlohmann::json& body) const {
    return post(path, body.dump(), {"Content-Type: application/json", "x-ver: 1.0.0"});
}

int64_t WorldTestServer::count(const std::string& sql) {
    // Stays at -1 when the query gives no row, so a failed query is not mistaken for a count of
    // zero.
    int64_t value = -1;
    server_->withWorld([&](qvtools::WorldDatabase& db) {
        auto s = db.prepare(sql);
        if (s.step() == qvtools::WorldDatabase::Statement::Step::Row) value = s.integer(0);
    });
    return value;
}

std::string FormBody(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        // Names and values are both escaped, so a "&" or "=" inside them cannot split a field:
        // {"a", "x&y"} and {"b", "1"} give a=x%26y&b=1.
        char* n = curl_easy_escape(nullptr, name.c_str(), static_cast<int>(name.size()));
        char* v = curl_easy_escape(nullptr, value.c_str(), static_cast<int>(value.size()));
        if (!body.empty()) body += '&';
        body += std::string(n) + "=" + v;
        // The escaped strings were allocated by libcurl and must be released with its own
        // function.
        curl_free(n);
        curl_free(v);
    }
    return body;
}

}  // namespace qvtest
