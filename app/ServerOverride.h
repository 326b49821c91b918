#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {
class World;
}
namespace Quorvale::HttpConnection {
class HttpConnection;
}

// Points the boot scene's HTTP client at another game server. It is created in the boot scene
// after the boot manager, so its creation step runs after the server choice and replaces the
// chosen entry's game-server and bundle-server base URLs before any request goes out.
class ServerOverride : public engine::Component {
public:
    std::string url;
    Quorvale::HttpConnection::HttpConnection* httpConnection = nullptr;

    // Registers the boot scene again with the override added to it (every later load of it too).
    static void Install(engine::World& world, const std::string& url);
    // "http://" or "https://" followed by a host; the base URL without trailing slashes, or the
    // empty text when it is not one.
    static std::string Normalise(const std::string& url);

protected:
    void OnCreate() override;
};
