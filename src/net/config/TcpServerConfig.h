#pragma once
#include <string>
#include <vector>

#include "data/content/ContentConfig.h"
#include "engine/json/JsonRecord.h"

// The TCP channel's addresses, as the content file servers/TcpServers.json: the fixed address a
// change of server starts from, and the only hosts a change-server reply may send the client to.
struct TcpServerConfig : Quorvale::ContentConfig<TcpServerConfig> {
    static constexpr const char* kContentFile = "servers/TcpServers.json";
    static constexpr const char* kName = "TcpServerConfig";
    static constexpr const char* kWhat = "a TCP server list";

    std::string changeServerHost;
    std::vector<std::string> allowedHosts;

    static constexpr auto JsonFields() {
        return engine::JsonFields(engine::Field("changeServerHost", &TcpServerConfig::changeServerHost),
                                  engine::Field("allowedHosts", &TcpServerConfig::allowedHosts));
    }
};
