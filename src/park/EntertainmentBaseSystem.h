#pragma once

namespace Quorvale {
class DataBaseManager;
namespace HttpConnection {
class HttpConnection;
}
}  // namespace Quorvale
class EntertainmentManager;
class UIEventManager;

// Base of the park's games: plain objects the park manager builds, hands their references and drops
// when its state ends.
class EntertainmentBaseSystem {
public:
    virtual ~EntertainmentBaseSystem() = default;
    virtual void Initialize() = 0;
    virtual void BackInitial() {}
    virtual void InitializeGameRewardList() = 0;
    virtual void InitializeGameWinLog() = 0;

    Quorvale::HttpConnection::HttpConnection* httpConnection = nullptr;
    EntertainmentManager* sceneManager = nullptr;
    Quorvale::DataBaseManager* dataBaseManager = nullptr;
    UIEventManager* uIEventManager = nullptr;
};
