// The HTTP client's overhead against the local game server over HTTPS on loopback: requests per
// second, one after another over one kept-alive connection on the virtual clock, and the cost of a
// frame step while 20 requests wait on a silent server (real-time clock, so no frame waits on the
// sockets) beside an idle one; and the client beside bare libcurl (one multi, one easy handle
// reused) on the same server in the same run, request by request, wall and calling-thread CPU.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/http/HttpClient.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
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
    state.counters["requests/s"] =
        benchmark::Counter(static_cast<double>(answered), benchmark::Counter::kIsRate);
    state.counters["frames/request"] = answered ? static_cast<double>(frames) / answered : 0.0;
}
BENCHMARK(BM_SequentialRequests)->Unit(benchmark::kMicrosecond)->UseRealTime();

int64_t ThreadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

int64_t WallNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }

// The least a libcurl program does for the same request: one multi, one easy handle reset and
// reused, the same trust and header, poll until done.
class BareCurl {
public:
    BareCurl(const std::string& url, const std::string& caFile) : url_(url), caFile_(caFile) {
        multi_ = curl_multi_init();
        easy_ = curl_easy_init();
        headers_ = curl_slist_append(nullptr, "x-ver: 1.0.0");
        headers_ = curl_slist_append(headers_, "Accept:");
    }
    ~BareCurl() {
        curl_slist_free_all(headers_);
        curl_easy_cleanup(easy_);
        curl_multi_cleanup(multi_);
    }
    bool Get() {
        curl_easy_reset(easy_);
        curl_easy_setopt(easy_, CURLOPT_URL, url_.c_str());
        curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy_, CURLOPT_CAINFO, caFile_.c_str());
        curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, Discard);
        curl_multi_add_handle(multi_, easy_);
        int running = 1;
        while (running > 0) {
            curl_multi_perform(multi_, &running);
            if (running > 0) curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
        int left = 0;
        bool ok = false;
        while (CURLMsg* m = curl_multi_info_read(multi_, &left)) {
            if (m->msg == CURLMSG_DONE) ok = m->data.result == CURLE_OK;
        }
        long status = 0;
        curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
        curl_multi_remove_handle(multi_, easy_);
        return ok && status == 200;
    }

private:
    std::string url_, caFile_;
    CURLM* multi_ = nullptr;
    CURL* easy_ = nullptr;
    curl_slist* headers_ = nullptr;
};

// One client request, then one bare request, in turn, so both see the same server and machine.
void BM_ClientBesideBareCurl(benchmark::State& state) {
    QuietLog();
    Rig rig(engine::Clock::Mode::Virtual);
    BareCurl bare(rig.http->Url_Server + "/ping", rig.server.caFile().string());
    int answered = 0, failed = 0, bareFailed = 0;
    auto ok = [&](const std::string&) { ++answered; };
    auto fail = [&](const Message_JsonBundle&) { ++failed; };
    int64_t clientWall = 0, clientCpu = 0, bareWall = 0, bareCpu = 0;
    for (auto _ : state) {
        int64_t w0 = WallNs(), c0 = ThreadCpuNs();
        int before = answered + failed;
        rig.http->SendData(rig.http->Url_Server, "/ping", HttpMethod::GET, ok, fail);
        while (answered + failed == before) rig.world->Step();
        int64_t w1 = WallNs(), c1 = ThreadCpuNs();
        if (!bare.Get()) ++bareFailed;
        int64_t w2 = WallNs(), c2 = ThreadCpuNs();
        clientWall += w1 - w0;
        clientCpu += c1 - c0;
        bareWall += w2 - w1;
        bareCpu += c2 - c1;
    }
    if (failed > 0 || bareFailed > 0) state.SkipWithError("a request failed");
    const double n = static_cast<double>(state.iterations());
    state.counters["client wall us"] = clientWall / n / 1e3;
    state.counters["client cpu us"] = clientCpu / n / 1e3;
    state.counters["curl wall us"] = bareWall / n / 1e3;
    state.counters["curl cpu us"] = bareCpu / n / 1e3;
    state.counters["wall ratio"] = bareWall > 0 ? static_cast<double>(clientWall) / bareWall : 0.0;
    state.counters["cpu ratio"] = bareCpu > 0 ? static_cast<double>(clientCpu) / bareCpu : 0.0;
}
BENCHMARK(BM_ClientBesideBareCurl)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(3.0);

void BM_FrameStep(benchmark::State& state) {
    QuietLog();
    const int inFlight = static_cast<int>(state.range(0));
    Rig rig(engine::Clock::Mode::RealTime);
    rig.server.hang("GET", "/home/game/slot/*");
    int failed = 0;
    for (int i = 0; i < inFlight; ++i) {
        rig.http->SendData(rig.http->Url_Server, "/home/game/slot/" + std::to_string(i), HttpMethod::GET,
                           nullptr, [&](const Message_JsonBundle&) { ++failed; });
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
