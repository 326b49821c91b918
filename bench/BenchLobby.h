#pragma once
#include <functional>
#include <string>

#include "BenchClient.h"

namespace Quorvale {
class MainLobbyManager;
}
class WatchUIManager;

// The main lobby entered against the local game server with a small player (a 12-row seed bag, one
// ripe plot, one pet in the team, today signed in and its news seen), every reply handled.
class BenchLobby {
public:
    // more sets further answers of the server before the lobby is entered.
    explicit BenchLobby(const std::string& name, const std::function<void(BenchClient&)>& more = {});

    bool ok() const { return ok_; }
    engine::World& world() { return client_.world(); }
    WatchUIManager* hub();
    Quorvale::MainLobbyManager* lobby();

private:
    bool Settled();

    BenchClient client_;
    bool ok_ = false;
};
