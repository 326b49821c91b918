#pragma once
#include <memory>
#include <string>

typedef struct x509_st X509;
typedef struct evp_pkey_st EVP_PKEY;

namespace qvtest {

// Certificates made in memory for TLS tests: an authority, and server certificates it signs for
// chosen names and validity windows (seconds from now), so a test can show a peer the client
// must refuse. Failures are reported through ok(); a test that gets a broken one fails at once.
class TestCerts {
public:
    struct Leaf {
        std::shared_ptr<X509> certificate;
        std::shared_ptr<EVP_PKEY> key;
        bool ok() const { return certificate && key; }
    };

    static constexpr long kDay = 24 * 3600;

    explicit TestCerts(const std::string& commonName = "Test CA");

    bool ok() const { return ca_ && caKey_; }
    // subjectAltName list in OpenSSL's form, e.g. "IP:127.0.0.1,DNS:localhost".
    Leaf Issue(const std::string& altNames, long notBeforeSeconds = -3600, long notAfterSeconds = kDay) const;
    std::string caPem() const;
    // Writes the authority's PEM; false when the file cannot be written.
    bool WriteCaPem(const std::string& path) const;

private:
    std::shared_ptr<X509> ca_;
    std::shared_ptr<EVP_PKEY> caKey_;
};

}  // namespace qvtest
