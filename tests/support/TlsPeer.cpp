#include "support/TlsPeer.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace qvtest {

struct TlsPeer::Impl {
    explicit Impl(const TestCerts::Leaf& leaf) : server(leaf.certificate.get(), leaf.key.get()) {}
    httplib::SSLServer server;
    int port = 0;
    std::thread thread;
    std::atomic<int> hits{0};
};

TlsPeer::TlsPeer(const TestCerts::Leaf& leaf) : impl_(std::make_unique<Impl>(leaf)) {
    Impl& d = *impl_;
    d.server.Get(".*", [&d](const httplib::Request&, httplib::Response& res) {
        ++d.hits;
        res.set_content("hello", "text/plain");
    });
    d.server.set_keep_alive_max_count(1);  // no idle connection holds up stop()
    if (!leaf.ok() || !d.server.is_valid()) return;
    d.port = d.server.bind_to_any_port("127.0.0.1");
    if (d.port <= 0) return;
    d.thread = std::thread([&d] { d.server.listen_after_bind(); });
    while (!d.server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TlsPeer::~TlsPeer() {
    impl_->server.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

bool TlsPeer::ok() const { return impl_->port > 0; }
std::string TlsPeer::Url(const std::string& host) const {
    return "https://" + host + ":" + std::to_string(impl_->port);
}
int TlsPeer::hits() const { return impl_->hits.load(); }

}  // namespace qvtest
