#pragma once
#include <string>
#include <vector>

namespace qvtools {

// Finds this process's TCP sockets by their addresses (Linux: /proc/self/fd). The HTTP library keeps
// its connection sockets to itself; the server needs them to drop one connection and to end idle
// keep-alive connections when it stops.
class SocketScan {
public:
    // Connected sockets whose local end is addr:port (accepted connections of a listener there).
    static std::vector<int> Accepted(const std::string& localAddr, int localPort);
    // The accepted connection from remoteAddr:remotePort, or -1.
    static int Find(const std::string& localAddr, int localPort, const std::string& remoteAddr,
                    int remotePort);

    // Replaces the connection under fd by /dev/null: the peer sees the connection closed with no
    // reply, while the owner's later writes vanish and its reads see the end, and it closes fd itself.
    static bool CloseUnderOwner(int fd);
    // True while fd is an internet socket (not after CloseUnderOwner).
    static bool IsSocket(int fd);
    // Ends both directions; the owner's blocked reads return at once.
    static void Shutdown(int fd);
};

}  // namespace qvtools
