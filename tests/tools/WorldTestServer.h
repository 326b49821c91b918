#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "CurlProbe.h"
#include "gameserver/LocalGameServer.h"

namespace qvtest {

// A local game server on a world database (a file, or memory), with cheap password hashing so that
// the tests stay fast under the sanitizers.
class WorldTestServer {
public:
    static constexpr int kTestIterations = 1000;

    explicit WorldTestServer(std::filesystem::path dbFile = {}, int iterations = kTestIterations);

    qvtools::LocalGameServer& server() { return *server_; }
    bool started() const { return started_; }
    const std::string& startError() const { return error_; }

    CurlProbe::Result get(const std::string& target, const std::vector<std::string>& headers = {}) const;
    CurlProbe::Result post(const std::string& path, const std::string& body,
                           const std::vector<std::string>& headers = {}) const;
    CurlProbe::Result postJson(const std::string& path, const nlohmann::json& body) const;

    // The integer of a fixed query's first row (-1 when none), read outside any request.
    int64_t count(const std::string& sql);

private:
    std::unique_ptr<qvtools::LocalGameServer> server_;
    bool started_ = false;
    std::string error_;
};

// A form body of the fields in order, percent-encoded.
std::string FormBody(const std::vector<std::pair<std::string, std::string>>& fields);

}  // namespace qvtest
