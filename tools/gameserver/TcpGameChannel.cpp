#include "gameserver/TcpGameChannel.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/evp.h>
#include <openssl/sha.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <list>
#include <mutex>
#include <thread>

#include "engine/platform/Application.h"
#include "gameserver/WorldAccounts.h"
#include "gameserver/WorldDatabase.h"

namespace qvtools {

namespace {

constexpr std::size_t kHeader = 4;
constexpr uint16_t kPlainCode = 1000;
constexpr uint16_t kErrorCode = 1025;

// What each request is answered with; 0: no reply.
const std::map<uint16_t, uint16_t>& ReplyCodes() {
    static const std::map<uint16_t, uint16_t> codes = {
        {1, 6},   {3, 2},   {4, 2},     {5, 12},    {7, 2},     {8, 16},     {9, 0},   {11, 12},
        {14, 17}, {15, 12}, {18, 19},   {22, 21},   {31, 32},   {33, 34},    {52, 51}, {53, 51},
        {54, 51}, {56, 51}, {102, 108}, {111, 101}, {302, 303}, {1002, 1003}};
    return codes;
}

std::string PassphraseSetting(const std::string& given) {
    if (!given.empty()) return given;
    if (const char* env = std::getenv("QV_PACKET_PASSPHRASE"); env && *env) return env;
    std::ifstream in(engine::Application::ContentFile("net/PacketTool.json"));
    nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
    if (file.is_object() && file.contains("Password") && file["Password"].is_string())
        return file["Password"].get<std::string>();
    return {};
}

std::vector<uint8_t> KeyOf(const std::string& phrase) {
    std::vector<uint8_t> key(SHA256_DIGEST_LENGTH);
    SHA256(reinterpret_cast<const unsigned char*>(phrase.data()), phrase.size(), key.data());
    return key;
}

bool Cipher(bool encrypt, const std::vector<uint8_t>& key, std::span<const uint8_t> in,
            std::vector<uint8_t>& out) {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    if (!ctx) return false;
    out.assign(in.size() + 16, 0);
    int a = 0, b = 0;
    bool ok = EVP_CipherInit_ex(ctx, EVP_aes_256_ecb(), nullptr, key.data(), nullptr, encrypt ? 1 : 0) == 1 &&
              EVP_CipherUpdate(ctx, out.data(), &a, in.data(), static_cast<int>(in.size())) == 1 &&
              EVP_CipherFinal_ex(ctx, out.data() + a, &b) == 1;
    EVP_CIPHER_CTX_free(ctx);
    out.resize(ok ? static_cast<std::size_t>(a + b) : 0);
    return ok;
}

nlohmann::json Timestamp() {
    const auto seconds = static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
    std::vector<uint8_t> bytes = {uint8_t(seconds >> 24), uint8_t(seconds >> 16), uint8_t(seconds >> 8),
                                  uint8_t(seconds)};
    return nlohmann::json::binary(std::move(bytes), 0xFF);  // extension -1, the timestamp
}

nlohmann::json Refusal(const std::string& error) {
    return {{"Code", kErrorCode}, {"Err", error}, {"Title", "Tip"}, {"Memo", error}, {"Level", "1"}};
}

// A string field of a peer's record; anything else reads as empty.
int Number(const nlohmann::json& record, const char* key) {
    if (!record.is_object() || !record.contains(key) || !record[key].is_number_integer()) return 0;
    return record[key].get<int>();
}

std::string Text(const nlohmann::json& record, const char* key) {
    if (!record.is_object()) return {};
    auto it = record.find(key);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// As the HTTP login names an account.
std::string DisplayName(const WorldAccounts::Account& a) {
    if (a.guest) return "Guest" + std::to_string(a.id);
    return a.email.substr(0, a.email.find('@'));
}

bool SendAll(int fd, const uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

struct TcpGameChannel::Impl {
    Options options;
    std::vector<uint8_t> key;
    std::vector<uint8_t> wrongKey;
    int listenFd = -1;
    int wake[2] = {-1, -1};
    int port = -1;
    std::thread acceptor;

    struct Connection {
        int fd = -1;
        std::mutex writeMutex;
        std::thread reader;
        std::atomic<bool> done{false};
    };

    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::list<std::unique_ptr<Connection>> connections;
    std::size_t accepted = 0;
    nlohmann::json state = nlohmann::json::object();
    std::map<uint16_t, Fault> faults;
    std::deque<Received> received;
    std::size_t receivedTotal = 0;
    bool stopping = false;

    std::vector<uint8_t> Frame(const Reply& reply, Fault fault) const {
        nlohmann::json body = reply.body;
        std::vector<uint8_t> plain = nlohmann::json::to_msgpack(body);
        std::vector<uint8_t> sealed;
        if (reply.code == kPlainCode)
            sealed = plain;
        else
            Cipher(true, fault == Fault::BadCipher ? wrongKey : key, plain, sealed);
        std::size_t length = fault == Fault::BadLength ? 2 : sealed.size() + kHeader;
        std::vector<uint8_t> out = {uint8_t(length & 0xFF), uint8_t(length >> 8), uint8_t(reply.code & 0xFF),
                                    uint8_t(reply.code >> 8)};
        out.insert(out.end(), sealed.begin(), sealed.end());
        return out;
    }

    // Writes the replies with the fault; false when the connection should end.
    bool Deliver(Connection& c, const std::vector<Reply>& replies, Fault fault) {
        if (fault == Fault::Silence) return true;
        if (fault == Fault::Close) {
            ::shutdown(c.fd, SHUT_RDWR);
            return false;
        }
        std::vector<uint8_t> bytes;
        for (const Reply& reply : replies) {
            std::vector<uint8_t> one = Frame(reply, fault);
            bytes.insert(bytes.end(), one.begin(), one.end());
            if (fault == Fault::Merge) bytes.insert(bytes.end(), one.begin(), one.end());
        }
        std::lock_guard lock(c.writeMutex);
        if (fault != Fault::Split) return SendAll(c.fd, bytes.data(), bytes.size());
        // Header and a little of the body, then the body in two more pieces.
        const std::size_t cuts[] = {
            std::min<std::size_t>(bytes.size(), kHeader + 3),
            std::min<std::size_t>(bytes.size(), kHeader + 3 + (bytes.size() - kHeader) / 2), bytes.size()};
        std::size_t from = 0;
        for (std::size_t cut : cuts) {
            if (cut <= from) continue;
            if (from > 0) std::this_thread::sleep_for(kSplitPause);
            if (!SendAll(c.fd, bytes.data() + from, cut - from)) return false;
            from = cut;
        }
        return true;
    }

    void Record(Received r) {
        std::lock_guard lock(mutex);
        received.push_back(std::move(r));
        ++receivedTotal;
        while (received.size() > kMaxRecordedFrames) received.pop_front();
        changed.notify_all();
    }

    // The game's answer. `scripted` holds "version" and "replies" and, without a world, "accounts"
    // and "token"; with one, accounts and sessions are the world's and `keep` goes false when the
    // request is refused, so nothing it did stays.
    std::vector<Reply> Answer(uint16_t code, const nlohmann::json& request, nlohmann::json& scripted,
                              const nlohmann::json* owner, WorldDatabase* world, bool& keep) {
        auto found = ReplyCodes().find(code);
        if (found == ReplyCodes().end())
            return {{kErrorCode, Refusal("unknown request " + std::to_string(code))}};
        const uint16_t replyCode = found->second;
        const std::string token = Text(request, "Token");
        const std::string mail = Text(request, "Mail");
        const std::string password = Text(request, "PW");
        nlohmann::json body = nlohmann::json::object();
        std::string session;  // the token the reply carries
        auto refuse = [&](const std::string& why) {
            keep = false;
            return std::vector<Reply>{{kErrorCode, Refusal(why)}};
        };

        if (world) {
            if (code == 1) {
                if (owner && owner->contains("world") &&
                    !WorldAccounts::Seed(*world, (*owner)["world"], options.passwordIterations))
                    return refuse("world seed failed");
                auto account = WorldAccounts::SignIn(*world, mail, password);
                if (!account) return refuse("login refused");
                auto issued = WorldAccounts::OpenSession(*world, account->id);
                if (!issued) return refuse("no session");
                session = *issued;
                body["UserID"] = account->id;
                body["TName"] = DisplayName(*account);
                body["Wallet"] = 0.0;
                body["Referral"] = "";
                body["Res"] = "";
                body["RegTime"] = Timestamp();
            } else if (code == 8) {
                std::optional<WorldAccounts::Account> account;
                if (!mail.empty() && !password.empty())
                    account = WorldAccounts::Create(*world, mail, password, options.passwordIterations);
                if (account) {
                    auto issued = WorldAccounts::OpenSession(*world, account->id);
                    if (!issued) return refuse("no session");
                    session = *issued;
                }
                body["Result"] = account.has_value();
            } else if (code == 1002) {
                const bool live = !token.empty() && WorldAccounts::ForToken(*world, token).has_value();
                body["Result"] = live;
                if (live) session = token;
            } else if (token.empty() || !WorldAccounts::ForToken(*world, token)) {
                return refuse("token refused");
            } else if (code == 9) {
                WorldAccounts::EndSession(*world, token);
                return {};
            } else {
                session = token;
            }
        } else {
            std::string issued = Text(scripted, "token");
            if (code == 1 || code == 8) {
                if (!scripted.contains("accounts") || !scripted["accounts"].is_array())
                    scripted["accounts"] = nlohmann::json::array();
                nlohmann::json* account = nullptr;
                for (auto& a : scripted["accounts"])
                    if (Text(a, "Mail") == mail) account = &a;
                if (code == 8) {
                    body["Result"] = account == nullptr && !mail.empty() && !password.empty();
                    if (body["Result"]) {
                        int id = static_cast<int>(scripted["accounts"].size()) + 1;
                        scripted["accounts"].push_back({{"Mail", mail},
                                                        {"Password", password},
                                                        {"UserID", id},
                                                        {"Token", "token-" + std::to_string(id)}});
                        scripted["token"] = "token-" + std::to_string(id);
                    }
                } else {
                    if (!account || Text(*account, "Password") != password || password.empty())
                        return refuse("login refused");
                    scripted["token"] =
                        account->value("Token", "token-" + std::to_string(account->value("UserID", 0)));
                    for (const char* field : {"UserID", "Wallet", "Referral", "Res", "TName"})
                        if (account->contains(field)) body[field] = (*account)[field];
                    body["RegTime"] = Timestamp();
                }
            } else if (code == 1002) {
                body["Result"] = !issued.empty() && token == issued;
            } else if (issued.empty() || token != issued) {
                return refuse("token refused");
            } else if (code == 9) {
                scripted["token"] = "";
                return {};
            }
            session = Text(scripted, "token");
        }
        if (replyCode == 0) return {};
        if (code == 31 || code == 33) StageReply(code, request, scripted, body);
        body["Token"] = session;
        body["Time"] = Timestamp();
        if (scripted.contains("replies") && scripted["replies"].contains(std::to_string(replyCode)) &&
            scripted["replies"][std::to_string(replyCode)].is_object())
            body.update(scripted["replies"][std::to_string(replyCode)]);
        return {{replyCode, std::move(body)}};
    }

    // The stage start (31) answers with the stage asked for; the stage result (33) with the stage's
    // scripted reward ("stageRewards", keyed "chapter-section") after a win, nothing otherwise.
    static void StageReply(uint16_t code, const nlohmann::json& request, const nlohmann::json& scripted,
                           nlohmann::json& body) {
        const int chapter = Number(request, "Chapter");
        const int section = Number(request, "Section");
        body["Chapter"] = chapter;
        body["Section"] = section;
        if (code != 33) return;
        body["Exp"] = 0;
        body["Coin"] = 0;
        body["Props"] = nlohmann::json::array();
        body["Equip"] = nlohmann::json::array();
        const std::string key = std::to_string(chapter) + "-" + std::to_string(section);
        if (Number(request, "Action") != 1 || !scripted.contains("stageRewards") ||
            !scripted["stageRewards"].is_object() || !scripted["stageRewards"].contains(key))
            return;
        const nlohmann::json& reward = scripted["stageRewards"][key];
        if (!reward.is_object()) return;
        for (const char* field : {"Exp", "Coin"})
            if (reward.contains(field) && reward[field].is_number_integer()) body[field] = reward[field];
        for (const char* field : {"Props", "Equip"})
            if (reward.contains(field) && reward[field].is_array()) body[field] = reward[field];
    }

    // The answer to one request, from the world when there is one, else from the channel's state.
    std::vector<Reply> Respond(uint16_t code, const nlohmann::json& request) {
        bool keep = true;
        if (!options.world) {
            std::lock_guard lock(mutex);
            return Answer(code, request, state, nullptr, nullptr, keep);
        }
        std::vector<Reply> replies;
        const bool open = options.world([&](nlohmann::json& owner, WorldDatabase& world) {
            nlohmann::json scripted = owner.value("tcp", nlohmann::json::object());
            replies = Answer(code, request, scripted, &owner, &world, keep);
            return keep;
        });
        if (!open) return {{kErrorCode, Refusal("the world is not open")}};
        return replies;
    }

    // The scripted "version" greeting; null when there is none.
    nlohmann::json Greeting() {
        nlohmann::json greeting;
        auto pick = [&](const nlohmann::json& scripted) {
            if (scripted.contains("version") && scripted["version"].is_object())
                greeting = scripted["version"];
        };
        if (!options.world) {
            std::lock_guard lock(mutex);
            pick(state);
        } else {
            options.world([&](nlohmann::json& owner, WorldDatabase&) {
                pick(owner.value("tcp", nlohmann::json::object()));
                return true;
            });
        }
        return greeting;
    }

    void Serve(Connection& c) {
        // Greets with the version when the state has one, as the real server does.
        nlohmann::json greeting = Greeting();
        if (!greeting.is_null()) {
            greeting["Time"] = Timestamp();
            Deliver(c, {{kPlainCode, greeting}}, Fault::None);
        }
        std::vector<uint8_t> body;
        std::vector<uint8_t> plain;
        while (true) {
            uint8_t header[kHeader];
            if (!ReadExact(c.fd, header, kHeader)) break;
            const std::size_t length = header[0] | (header[1] << 8);
            const uint16_t code = static_cast<uint16_t>(header[2] | (header[3] << 8));
            if (length < kHeader) break;  // a real server drops such a peer
            body.resize(length - kHeader);
            if (!ReadExact(c.fd, body.data(), body.size())) break;
            Received r;
            r.code = code;
            r.deciphered = Cipher(false, key, body, plain);
            if (r.deciphered) {
                r.body = nlohmann::json::from_msgpack(plain, true, false);
                if (r.body.is_discarded()) r.body = nullptr;
            }
            Record(r);
            if (!r.deciphered) break;  // another key: nothing it sends can be read
            std::vector<Reply> replies = Respond(code, r.body);
            Fault fault = Fault::None;
            {
                std::lock_guard lock(mutex);
                if (auto f = faults.find(code); f != faults.end()) fault = f->second;
            }
            if (!replies.empty() || fault == Fault::Close)
                if (!Deliver(c, replies, fault)) break;
        }
        ::shutdown(c.fd, SHUT_RDWR);
        {
            std::lock_guard lock(mutex);  // a waiter between its test and its wait would miss it
            c.done.store(true);
        }
        changed.notify_all();
    }

    static bool ReadExact(int fd, uint8_t* out, std::size_t n) {
        std::size_t got = 0;
        while (got < n) {
            ssize_t r = ::recv(fd, out + got, n - got, 0);
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) return false;
            got += static_cast<std::size_t>(r);
        }
        return true;
    }

    void Reap() {  // under mutex
        for (auto it = connections.begin(); it != connections.end();) {
            if ((*it)->done.load()) {
                if ((*it)->reader.joinable()) (*it)->reader.join();
                ::close((*it)->fd);
                it = connections.erase(it);
            } else {
                ++it;
            }
        }
    }

    void Accept() {
        while (true) {
            pollfd fds[2] = {{listenFd, POLLIN, 0}, {wake[0], POLLIN, 0}};
            int ready = ::poll(fds, 2, -1);
            if (ready < 0 && errno == EINTR) continue;
            if (ready < 0 || (fds[1].revents & POLLIN)) return;
            int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            int one = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            std::lock_guard lock(mutex);
            Reap();
            if (stopping || connections.size() >= kMaxConnections) {
                ::close(fd);
                continue;
            }
            auto c = std::make_unique<Connection>();
            c->fd = fd;
            Connection* raw = c.get();
            connections.push_back(std::move(c));
            ++accepted;
            raw->reader = std::thread([this, raw] { Serve(*raw); });
            changed.notify_all();
        }
    }
};

TcpGameChannel::TcpGameChannel() : TcpGameChannel(Options{}) {}
TcpGameChannel::TcpGameChannel(Options options) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
}
TcpGameChannel::~TcpGameChannel() { stop(); }

bool TcpGameChannel::start(std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        stop();
        return false;
    };
    if (impl_->listenFd >= 0) return fail("already started");
    const std::string phrase = PassphraseSetting(impl_->options.passphrase);
    if (phrase.empty()) return fail("no pass phrase set");
    impl_->key = KeyOf(phrase);
    impl_->wrongKey = KeyOf(phrase + "-not");
    impl_->stopping = false;
    impl_->listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (impl_->listenFd < 0) return fail(std::string("socket: ") + std::strerror(errno));
    int one = 1;
    ::setsockopt(impl_->listenFd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(impl_->options.port));
    if (::inet_pton(AF_INET, impl_->options.host.c_str(), &address.sin_addr) != 1 ||
        (ntohl(address.sin_addr.s_addr) >> 24) != 127)
        return fail("\"" + impl_->options.host + "\" is not a numeric loopback address");
    if (::bind(impl_->listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(impl_->listenFd, kListenBacklog) != 0)
        return fail(std::string("listen: ") + std::strerror(errno));
    socklen_t len = sizeof address;
    ::getsockname(impl_->listenFd, reinterpret_cast<sockaddr*>(&address), &len);
    impl_->port = ntohs(address.sin_port);
    if (pipe2(impl_->wake, O_CLOEXEC) != 0) return fail(std::string("pipe: ") + std::strerror(errno));
    impl_->acceptor = std::thread([this] { impl_->Accept(); });
    return true;
}

void TcpGameChannel::stop() {
    if (impl_->wake[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] ssize_t n = ::write(impl_->wake[1], &byte, 1);
    }
    if (impl_->acceptor.joinable()) impl_->acceptor.join();
    std::list<std::unique_ptr<Impl::Connection>> connections;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
        connections.swap(impl_->connections);
    }
    for (auto& c : connections) ::shutdown(c->fd, SHUT_RDWR);
    for (auto& c : connections) {
        if (c->reader.joinable()) c->reader.join();
        ::close(c->fd);
    }
    for (int* fd : {&impl_->listenFd, &impl_->wake[0], &impl_->wake[1]}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
    impl_->port = -1;
}

int TcpGameChannel::port() const { return impl_->port; }

nlohmann::json TcpGameChannel::state() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->state;
}
void TcpGameChannel::setState(nlohmann::json state) {
    std::lock_guard lock(impl_->mutex);
    impl_->state = std::move(state);
}
void TcpGameChannel::editState(const std::function<void(nlohmann::json&)>& edit) {
    std::lock_guard lock(impl_->mutex);
    edit(impl_->state);
}

void TcpGameChannel::setFault(uint16_t requestCode, Fault fault) {
    std::lock_guard lock(impl_->mutex);
    impl_->faults[requestCode] = fault;
}
void TcpGameChannel::clearFaults() {
    std::lock_guard lock(impl_->mutex);
    impl_->faults.clear();
}

bool TcpGameChannel::push(const std::vector<Reply>& replies, Fault fault) {
    std::lock_guard lock(impl_->mutex);
    bool any = false;
    for (auto& c : impl_->connections)
        if (!c->done.load()) any = impl_->Deliver(*c, replies, fault) || any;
    return any;
}

bool TcpGameChannel::pushRaw(std::span<const uint8_t> bytes) {
    std::lock_guard lock(impl_->mutex);
    bool any = false;
    for (auto& c : impl_->connections) {
        if (c->done.load()) continue;
        std::lock_guard write(c->writeMutex);
        any = SendAll(c->fd, bytes.data(), bytes.size()) || any;
    }
    return any;
}

void TcpGameChannel::closeConnections() {
    std::lock_guard lock(impl_->mutex);
    for (auto& c : impl_->connections) ::shutdown(c->fd, SHUT_RDWR);
}

std::size_t TcpGameChannel::connectionCount() const {
    std::lock_guard lock(impl_->mutex);
    return static_cast<std::size_t>(std::count_if(impl_->connections.begin(), impl_->connections.end(),
                                                  [](const auto& c) { return !c->done.load(); }));
}

std::size_t TcpGameChannel::acceptedCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->accepted;
}

bool TcpGameChannel::waitForConnections(std::size_t accepted, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(impl_->mutex);
    return impl_->changed.wait_for(lock, timeout, [&] { return impl_->accepted >= accepted; });
}

bool TcpGameChannel::waitForOpenConnections(std::size_t atMost, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(impl_->mutex);
    return impl_->changed.wait_for(lock, timeout, [&] {
        return static_cast<std::size_t>(std::count_if(impl_->connections.begin(), impl_->connections.end(),
                                                      [](const auto& c) { return !c->done.load(); })) <=
               atMost;
    });
}

std::vector<TcpGameChannel::Received> TcpGameChannel::received() const {
    std::lock_guard lock(impl_->mutex);
    return {impl_->received.begin(), impl_->received.end()};
}

std::size_t TcpGameChannel::receivedCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->receivedTotal;
}

bool TcpGameChannel::waitForReceived(std::size_t n, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(impl_->mutex);
    return impl_->changed.wait_for(lock, timeout, [&] { return impl_->receivedTotal >= n; });
}

std::vector<uint8_t> TcpGameChannel::frame(const Reply& reply, Fault fault) const {
    return impl_->Frame(reply, fault);
}

}  // namespace qvtools
