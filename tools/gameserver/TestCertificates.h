#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

typedef struct x509_st X509;
typedef struct evp_pkey_st EVP_PKEY;

namespace qvtools {

// A throw-away certificate authority and a server certificate for 127.0.0.1 and "localhost" signed by
// it, made in memory for one run. Clients are told to trust the authority's PEM file and nothing else.
class TestCertificates {
public:
    // Validity around "now": a little in the past against clock skew, a day ahead.
    static constexpr long kNotBeforeSeconds = -3600;
    static constexpr long kNotAfterSeconds = 24 * 3600;

    static std::optional<TestCertificates> Create(std::string* error = nullptr);

    TestCertificates(TestCertificates&&) noexcept;
    TestCertificates& operator=(TestCertificates&&) noexcept;
    ~TestCertificates();

    X509* caCertificate() const { return ca_.get(); }
    X509* serverCertificate() const { return server_.get(); }
    EVP_PKEY* serverKey() const { return serverKey_.get(); }

    std::string caPem() const;
    std::string serverPem() const;
    // Written to a sibling temp file of a unique name and renamed, so a reader never sees half a
    // file and a link in the temp file's place is never followed.
    bool writeCaPem(const std::filesystem::path& file, std::string* error = nullptr) const;

private:
    struct X509Free {
        void operator()(X509* x) const;
    };
    struct KeyFree {
        void operator()(EVP_PKEY* k) const;
    };

    TestCertificates() = default;

    std::unique_ptr<X509, X509Free> ca_;
    std::unique_ptr<EVP_PKEY, KeyFree> caKey_;
    std::unique_ptr<X509, X509Free> server_;
    std::unique_ptr<EVP_PKEY, KeyFree> serverKey_;
};

}  // namespace qvtools
