#include "gameserver/SocketScan.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

namespace qvtools {
namespace {

bool Endpoint(const sockaddr_storage& ss, std::string& addr, int& port) {
    char buf[INET6_ADDRSTRLEN] = {};
    if (ss.ss_family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(&ss);
        if (!inet_ntop(AF_INET, &in->sin_addr, buf, sizeof buf)) return false;
        port = ntohs(in->sin_port);
    } else if (ss.ss_family == AF_INET6) {
        const auto* in6 = reinterpret_cast<const sockaddr_in6*>(&ss);
        if (!inet_ntop(AF_INET6, &in6->sin6_addr, buf, sizeof buf)) return false;
        port = ntohs(in6->sin6_port);
    } else {
        return false;
    }
    addr = buf;
    return true;
}

struct Ends {
    std::string localAddr, remoteAddr;
    int localPort = -1, remotePort = -1;
};

bool ReadEnds(int fd, Ends& ends) {
    sockaddr_storage local{}, remote{};
    socklen_t len = sizeof local;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &len) != 0) return false;
    len = sizeof remote;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&remote), &len) != 0) return false;  // not connected
    return Endpoint(local, ends.localAddr, ends.localPort) &&
           Endpoint(remote, ends.remoteAddr, ends.remotePort);
}

template <class F>
void ForEachSocket(F&& f) {
    DIR* dir = opendir("/proc/self/fd");
    if (!dir) return;
    int self = dirfd(dir);
    while (dirent* e = readdir(dir)) {
        char* end = nullptr;
        long fd = std::strtol(e->d_name, &end, 10);
        if (end == e->d_name || *end != '\0' || fd == self) continue;
        Ends ends;
        if (ReadEnds(static_cast<int>(fd), ends)) f(static_cast<int>(fd), ends);
    }
    closedir(dir);
}

}  // namespace

std::vector<int> SocketScan::Accepted(const std::string& localAddr, int localPort) {
    std::vector<int> fds;
    ForEachSocket([&](int fd, const Ends& ends) {
        if (ends.localPort == localPort && ends.localAddr == localAddr) fds.push_back(fd);
    });
    return fds;
}

int SocketScan::Find(const std::string& localAddr, int localPort, const std::string& remoteAddr,
                     int remotePort) {
    int found = -1;
    ForEachSocket([&](int fd, const Ends& ends) {
        if (ends.localPort == localPort && ends.localAddr == localAddr && ends.remotePort == remotePort &&
            ends.remoteAddr == remoteAddr)
            found = fd;
    });
    return found;
}

bool SocketScan::CloseUnderOwner(int fd) {
    int null = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (null < 0) return false;
    bool ok = dup2(null, fd) == fd;
    close(null);
    return ok;
}

bool SocketScan::IsSocket(int fd) {
    if (fd < 0) return false;
    sockaddr_storage local{};
    socklen_t len = sizeof local;
    return getsockname(fd, reinterpret_cast<sockaddr*>(&local), &len) == 0 &&
           (local.ss_family == AF_INET || local.ss_family == AF_INET6);
}

void SocketScan::Shutdown(int fd) { shutdown(fd, SHUT_RDWR); }

}  // namespace qvtools
