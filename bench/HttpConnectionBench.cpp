// The HTTP client's overhead against the local game server over HTTPS on loopback: requests per
// second, one after another over one kept-alive connection on the virtual clock, and the cost of a
// frame step while 20 requests wait on a silent server (real-time clock, so no frame waits on the
// sockets) beside an idle one.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/Application.h"
#include "engine/http/HttpClient.h"
#include "engine/platform/Log.h"
#include "engine/core/World.h"
#include "gameserver/LocalGameServer.h"
#include "net/http/HttpConnection.h"

namespace {

using Quorvale::HttpConnection::HttpConnection;
using Quorvale::HttpConnection::HttpMethod;

// Server, data folder and a woken client in a scene of their own.
class Rig {
public:
    explicit Rig(engine::Clock::Mode mode) {
        engine::Application::Reset();
        folder_ = std::filesystem::temp_directory_path() / ("qvbench-http-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        engine::Application::Current().persistentDataPath = folder_.string();
        engine::Application::Current().dataPath = folder_.string();
        server.start();
        engine::HttpClient::SetExtraCaFile(server.caFile().string());
        world = std::make_unique<engine::World>(mode);
        world->scenes().Register("Bench", 0, [](engine::World&) {});
        world->scenes().LoadScene(0);
        world->Step();
        http = world->CreateObject("HttpConnection")->AddComponent<HttpConnection>();
        ServerConfigData local;
        local.IPServer = std::string(qvtools::LocalGameServer::kHost);
        local.PortServer = std::to_string(server.port());
        http->SetUrlOfServer(local);
    }
    ~Rig() {
        server.stop();
        world.reset();
        engine::HttpClient::SetExtraCaFile("");
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    qvtools::LocalGameServer server;
    std::unique_ptr<engine::World> world;
    HttpConnection* http = nullptr;

private:
    std::filesystem::path folder_;
};

int QuietLog() {
    static int sink = engine::Log::AddSink([](engine::LogLevel, std::string_view) {});
    return sink;
}

void BM_SequentialRequests(benchmark::State& state) {
    QuietLog();
    Rig rig(engine::Clock::Mode::Virtual);
    int answered = 0, failed = 0;
    int64_t frames = 0;
    auto ok = [&](const std::string&) { ++answered; };
    auto fail = [&](const Message_JsonBundle&) { ++failed; };
    for (auto _ : state) {
        int before = answered + failed;
        rig.http->SendData(rig.http->Url_Server, "/ping", HttpMethod::GET, ok, fail);
        while (answered + failed == before) {
            rig.world->Step();
            ++frames;
        }
    }
    if (failed > 0) state.SkipWithError("a request failed");
    state.counters["requests/s"] = benchmark::Counter(static_cast<double>(answered), benchmark::Counter::kIsRate);
    state.counters["frames/request"] = answered ? static_cast<double>(frames) / answered : 0.0;
}
BENCHMARK(BM_SequentialRequests)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_FrameStep(benchmark::State& state) {
    QuietLog();
    const int inFlight = static_cast<int>(state.range(0));
    Rig rig(engine::Clock::Mode::RealTime);
    rig.server.hang("GET", "/home/game/slot/*");
    int failed = 0;
    for (int i = 0; i < inFlight; ++i) {
        rig.http->SendData(rig.http->Url_Server, "/home/game/slot/" + std::to_string(i), HttpMethod::GET, nullptr,
                           [&](const Message_JsonBundle&) { ++failed; });
    }
    // Connect and send, then measure frames in which nothing arrives.
    while (rig.server.hungCount() < static_cast<size_t>(inFlight)) {
        rig.world->WaitIdle(engine::Clock::FramePeriodNs(30), false);
        rig.world->Step();
    }
    for (auto _ : state) rig.world->Step();
    if (failed > 0 || rig.http->apiList().size() != static_cast<size_t>(inFlight))
        state.SkipWithError("a request ended early");
    state.counters["in flight"] = static_cast<double>(rig.http->apiList().size());
    rig.server.releaseHung();
}
BENCHMARK(BM_FrameStep)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
