/*
 * Builds the login-server list from JSON: FromContent resolves the content path, Load reads that
 * file and Parse fills the fields.
 */
#include "net/config/NetConfig.h"

#include "data/content/DataBaseContentLoader.h"
#include "engine/platform/Application.h"
#include "engine/json/JsonReader.h"
#include "engine/platform/Log.h"

NetConfig NetConfig::Parse(std::string_view text, std::string_view source) {
    NetConfig config;
    if (!engine::JsonReader::Read(text, config)) {
        engine::Log::Error("NetConfig: " + std::string(source) + " is not a login-server list");
        // A fresh object is returned, so entries filled in before the reader failed never reach
        // the caller.
        return {};
    }
    return config;
}

NetConfig NetConfig::Load(const std::string& path) {
    std::string text;
    if (!Quorvale::DataBaseContentLoader::ReadFile(path, text)) return {};
    return Parse(text, path);
}

NetConfig NetConfig::FromContent() { return Load(engine::Application::ContentFile(kContentFile)); }
