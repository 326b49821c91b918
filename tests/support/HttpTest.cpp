#include "support/HttpTest.h"

#include "engine/http/HttpClient.h"

namespace qvtest {

HttpTest::HttpTest(bool withClient) {
    qvtools::LocalGameServer::Options options;
    // Hashing strength has its own tests; at the full count a login under the sanitizers takes seconds.
    options.passwordIterations = 1000;
    server_ = std::make_unique<qvtools::LocalGameServer>(options);
    std::string error;
    if (!server_->start(&error)) ADD_FAILURE() << "local game server: " << error;
    engine::HttpClient::SetExtraCaFile(server_->caFile().string());
    engine::Application::Current().version = kVersion;
    if (!withClient) return;
    LoadEmptyScene();
    http_ = world().CreateObject("HttpConnection")->AddComponent<Http>();
    PointAtLocalServer(*http_);
}

void HttpTest::PointAtLocalServer(Http& client) {
    ServerConfigData local;
    local.NumberServer = 0;
    local.IPServer = std::string(qvtools::LocalGameServer::kHost);
    local.PortServer = std::to_string(server_->port());
    client.SetUrlOfServer(local);
}

HttpTest::~HttpTest() {
    server_->stop();
    engine::HttpClient::SetExtraCaFile("");
}

HttpTest::Http::Success HttpTest::ok() {
    return [this](const std::string& body) { bodies.push_back(body); };
}

HttpTest::Http::Fail HttpTest::fail() {
    return [this](const Message_JsonBundle& error) { errors.push_back(error); };
}

bool HttpTest::stepUntilReceived(size_t n, int maxFrames) {
    return stepUntil([&] { return server_->requestCount() >= n; }, maxFrames);
}

}  // namespace qvtest
