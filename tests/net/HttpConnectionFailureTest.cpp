// Transfers that fail part-way, from a peer on loopback that writes a broken reply.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <thread>

#include "net/http/HttpConnection.h"
#include "support/HttpTest.h"

namespace {

// Answers one connection with the given bytes after reading the request head, then closes.
class BrokenPeer {
public:
    explicit BrokenPeer(std::string reply) : reply_(std::move(reply)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::listen(listener_, 1) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            ADD_FAILURE() << "no loopback listener";
            return;
        }
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~BrokenPeer() {
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        if (thread_.joinable()) thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    void Serve() {
        int connection = ::accept(listener_, nullptr, nullptr);
        if (connection < 0) return;
        std::string head;
        char buffer[1024];
        while (head.find("\r\n\r\n") == std::string::npos && head.size() < 64 * 1024) {
            ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            head.append(buffer, static_cast<size_t>(n));
        }
        ::send(connection, reply_.data(), reply_.size(), MSG_NOSIGNAL);
        ::close(connection);
    }

    std::string reply_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};

class HttpConnectionFailureTest : public qvtest::HttpTest {};

// A record in the part that did arrive is not the server's word: the client's own record.
TEST_F(HttpConnectionFailureTest, TransferThatBrokeOffIsNeverReadAsTheServersRecord) {
    const std::string record = R"({"Code":"9","Err":"E-9","Title":"T","Memo":"M","Level":"1"})";
    struct Case {
        const char* name;
        std::string reply;
    };
    const Case cases[] = {
        {"ShorterThanAnnounced", "HTTP/1.1 500 Internal Server Error\r\nContent-Length: " +
                                     std::to_string(record.size() + 50) + "\r\n\r\n" + record},
        {"ChunksCutOff", "HTTP/1.1 500 Internal Server Error\r\nTransfer-Encoding: chunked\r\n\r\n" +
                             [&] {
                                 char size[16];
                                 std::snprintf(size, sizeof size, "%zx", record.size());
                                 return std::string(size);
                             }() +
                             "\r\n" + record + "\r\n"},
    };
    size_t n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BrokenPeer peer(c.reply);
        http().SendData(peer.url(), "/home/bag", Quorvale::HttpConnection::HttpMethod::GET, ok(), fail());
        ASSERT_TRUE(stepUntil([&] { return errors.size() > n; }, 600));
        const Message_JsonBundle& error = errors[n++];
        EXPECT_EQ(error.Err, "E-000-01-15");
        EXPECT_EQ(error.Level, "3,2");
        EXPECT_EQ(error.Title, http().TipTitle);
        EXPECT_TRUE(error.Code.empty());
    }
    EXPECT_TRUE(bodies.empty());
}

}  // namespace
