#include "support/TestCerts.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <fstream>

namespace qvtest {
namespace {

std::shared_ptr<X509> Own(X509* x) { return {x, X509_free}; }
std::shared_ptr<EVP_PKEY> Own(EVP_PKEY* k) { return {k, EVP_PKEY_free}; }

bool AddExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
    if (!ext) return false;
    bool ok = X509_add_ext(cert, ext, -1) == 1;
    X509_EXTENSION_free(ext);
    return ok;
}

// Random serials: an issuer never hands out the same one twice within a run.
bool SetRandomSerial(X509* cert) {
    BIGNUM* bn = BN_new();
    if (!bn) return false;
    bool ok = BN_rand(bn, 63, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY) == 1 &&
              BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert)) != nullptr;
    BN_free(bn);
    return ok;
}

std::shared_ptr<X509> NewCertificate(EVP_PKEY* key, const std::string& commonName, long notBefore,
                                     long notAfter) {
    auto cert = Own(X509_new());
    if (!cert) return nullptr;
    X509_NAME* name = X509_get_subject_name(cert.get());
    bool ok = X509_set_version(cert.get(), 2) == 1 && SetRandomSerial(cert.get()) &&
              X509_gmtime_adj(X509_getm_notBefore(cert.get()), notBefore) != nullptr &&
              X509_gmtime_adj(X509_getm_notAfter(cert.get()), notAfter) != nullptr &&
              X509_set_pubkey(cert.get(), key) == 1 &&
              X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                         reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1,
                                         0) == 1;
    return ok ? cert : nullptr;
}

}  // namespace

TestCerts::TestCerts(const std::string& commonName) {
    auto key = Own(EVP_EC_gen("P-256"));
    if (!key) return;
    auto ca = NewCertificate(key.get(), commonName, -kDay, 30 * kDay);
    if (!ca || X509_set_issuer_name(ca.get(), X509_get_subject_name(ca.get())) != 1 ||
        !AddExtension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE,pathlen:0") ||
        !AddExtension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign") ||
        !AddExtension(ca.get(), ca.get(), NID_subject_key_identifier, "hash") ||
        X509_sign(ca.get(), key.get(), EVP_sha256()) == 0)
        return;
    ca_ = std::move(ca);
    caKey_ = std::move(key);
}

TestCerts::Leaf TestCerts::Issue(const std::string& altNames, long notBeforeSeconds,
                                 long notAfterSeconds) const {
    if (!ok()) return {};
    auto key = Own(EVP_EC_gen("P-256"));
    if (!key) return {};
    auto cert = NewCertificate(key.get(), "test server", notBeforeSeconds, notAfterSeconds);
    if (!cert || X509_set_issuer_name(cert.get(), X509_get_subject_name(ca_.get())) != 1 ||
        !AddExtension(cert.get(), ca_.get(), NID_basic_constraints, "critical,CA:FALSE") ||
        !AddExtension(cert.get(), ca_.get(), NID_key_usage, "critical,digitalSignature") ||
        !AddExtension(cert.get(), ca_.get(), NID_ext_key_usage, "serverAuth") ||
        !AddExtension(cert.get(), ca_.get(), NID_subject_alt_name, altNames) ||
        !AddExtension(cert.get(), ca_.get(), NID_authority_key_identifier, "keyid:always") ||
        X509_sign(cert.get(), caKey_.get(), EVP_sha256()) == 0)
        return {};
    return {std::move(cert), std::move(key)};
}

std::string TestCerts::caPem() const {
    if (!ok()) return {};
    BIO* bio = BIO_new(BIO_s_mem());
    if (!bio) return {};
    std::string out;
    if (PEM_write_bio_X509(bio, ca_.get()) == 1) {
        char* data = nullptr;
        long len = BIO_get_mem_data(bio, &data);
        if (len > 0) out.assign(data, static_cast<size_t>(len));
    }
    BIO_free(bio);
    return out;
}

bool TestCerts::WriteCaPem(const std::string& path) const {
    std::string pem = caPem();
    if (pem.empty()) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << pem;
    out.close();
    return static_cast<bool>(out);
}

}  // namespace qvtest
