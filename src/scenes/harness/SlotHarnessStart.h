#pragma once
#include "engine/core/Component.h"

class GameLoop;
namespace Quorvale::HttpConnection {
class HttpConnection;
}

// In the boot scene of a harness start: wakes the shell and its HTTP client as the boot road
// would, then loads the slot machine's harness variant in place of the version check and login.
class SlotHarnessStart : public engine::Component {
public:
    GameLoop* gameLoop = nullptr;
    Quorvale::HttpConnection::HttpConnection* httpConnection = nullptr;

protected:
    void OnFirstFrame() override;
};
