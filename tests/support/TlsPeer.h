#pragma once
#include <memory>
#include <string>

#include "support/TestCerts.h"

namespace qvtest {

// An HTTPS peer on loopback that shows the given certificate and answers every GET with "hello".
// hits() counts the requests that got through the handshake.
class TlsPeer {
public:
    explicit TlsPeer(const TestCerts::Leaf& leaf);
    ~TlsPeer();
    TlsPeer(const TlsPeer&) = delete;
    TlsPeer& operator=(const TlsPeer&) = delete;

    bool ok() const;
    std::string Url(const std::string& host = "127.0.0.1") const;
    int hits() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qvtest
