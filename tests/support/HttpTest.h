#pragma once
#include <memory>
#include <string>
#include <vector>

#include "gameserver/LocalGameServer.h"
#include "net/http/HttpConnection.h"
#include "support/EngineTest.h"

namespace qvtest {

// An EngineTest with the local game server on loopback (HTTPS, its CA trusted), the app version
// "2.3.4", and (unless told otherwise) an empty scene holding an awake HttpConnection whose
// game-server base URL is the local server's. ok() and fail() record what the callbacks receive.
class HttpTest : public EngineTest {
protected:
    using Http = Quorvale::HttpConnection::HttpConnection;

    static constexpr const char* kVersion = "2.3.4";

    explicit HttpTest(bool withClient = true);
    ~HttpTest() override;

    Http& http() { return *http_; }
    // Points a client's game-server base URL at the local server.
    void PointAtLocalServer(Http& client);
    qvtools::LocalGameServer& server() { return *server_; }

    Http::Success ok();
    Http::Fail fail();
    // Steps until the server has received n requests in all (at most maxFrames frames).
    bool stepUntilReceived(size_t n, int maxFrames = 300);

    std::vector<std::string> bodies;
    std::vector<Message_JsonBundle> errors;

private:
    std::unique_ptr<qvtools::LocalGameServer> server_;
    Http* http_ = nullptr;
};

}  // namespace qvtest
