#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "WorldTestServer.h"

namespace qvtest {

// A world server with one guest account playing one new role, for the park's games: calls with its
// token and reads of its holdings.
class ParkRoleTest : public ::testing::Test {
protected:
    // Logs device in as a guest and creates a role starting with coins silver and 20 gold, nothing else.
    void StartRole(const std::string& device, int64_t coins);

    // The route's reply, expected with expectStatus and a JSON body.
    nlohmann::json Call(bool post, const std::string& path, int expectStatus);
    int64_t Coins();
    int64_t Gold();
    int64_t Bag(int64_t item);

    WorldTestServer world;
    std::string token;
};

}  // namespace qvtest
