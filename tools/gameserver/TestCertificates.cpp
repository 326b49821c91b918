/*
 * Builds a throwaway certificate authority and a "localhost" server certificate signed by it, all
 * in memory, and hands them out as PEM text. Create() runs the whole chain: two fresh keys, then
 * the CA, then the server certificate, which takes its issuer name and authority key identifier
 * from the finished CA. The helpers work on raw OpenSSL pointers and report failure by a null,
 * false or empty result; the members turn that into a message through SetError. Only the CA
 * certificate is written to a file here.
 */
#include "gameserver/TestCertificates.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <system_error>

#include "engine/platform/AtomicFile.h"

namespace qvtools {
namespace {

// Appends the oldest entry of this thread's OpenSSL error queue to `what`, then empties the queue
// so that a later message does not pick up leftovers.
void SetError(std::string* error, const std::string& what) {
    if (!error) return;
    *error = what;
    unsigned long code = ERR_get_error();
    if (code != 0) {
        char buf[256];
        ERR_error_string_n(code, buf, sizeof buf);
        *error += ": ";
        *error += buf;
    }
    ERR_clear_error();
}

EVP_PKEY* NewKey() { return EVP_EC_gen("P-256"); }

bool SetName(X509_NAME* name, const char* commonName) {
    return X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                                      reinterpret_cast<const unsigned char*>("Quorvale local test"), -1, -1,
                                      0) == 1 &&
           X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                      reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0) == 1;
}

// The context lets OpenSSL derive values: "hash" is computed from the public key of `cert`, and
// "keyid:always" is read from the subject key identifier of `issuer`. Both must therefore be in
// place before the call.
bool AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) return false;
    // X509_add_ext stores a copy, so `ext` is freed here on success too.
    bool ok = X509_add_ext(cert, ext, -1) == 1;
    X509_EXTENSION_free(ext);
    return ok;
}

// A random positive 64-bit serial, so two runs never hand out the same issuer and serial pair.
bool SetRandomSerial(X509* cert) {
    BIGNUM* bn = BN_new();
    if (!bn) return false;
    bool ok = BN_rand(bn, 64, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY) == 1 &&
              BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert)) != nullptr;
    BN_free(bn);
    return ok;
}

// Returns a certificate the caller owns, still without issuer, extensions and signature; Create()
// adds these.
X509* NewCertificate(EVP_PKEY* subjectKey, const char* commonName) {
    X509* cert = X509_new();
    if (!cert) return nullptr;
    // Versions count from zero, so 2 means X.509 v3, the one that allows extensions.
    bool ok = X509_set_version(cert, 2) == 1 && SetRandomSerial(cert) &&
              X509_gmtime_adj(X509_getm_notBefore(cert), TestCertificates::kNotBeforeSeconds) != nullptr &&
              X509_gmtime_adj(X509_getm_notAfter(cert), TestCertificates::kNotAfterSeconds) != nullptr &&
              X509_set_pubkey(cert, subjectKey) == 1 && SetName(X509_get_subject_name(cert), commonName);
    if (!ok) {
        X509_free(cert);
        return nullptr;
    }
    return cert;
}

std::string ToPem(X509* cert) {
    BIO* bio = BIO_new(BIO_s_mem());
    if (!bio) return {};
    std::string out;
    if (PEM_write_bio_X509(bio, cert) == 1) {
        char* data = nullptr;
        // `data` points into the BIO's own buffer, so the text is copied out before BIO_free.
        long len = BIO_get_mem_data(bio, &data);
        if (len > 0) out.assign(data, static_cast<size_t>(len));
    }
    BIO_free(bio);
    return out;
}

}  // namespace

void TestCertificates::X509Free::operator()(X509* x) const { X509_free(x); }
void TestCertificates::KeyFree::operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }

TestCertificates::TestCertificates(TestCertificates&&) noexcept = default;
TestCertificates& TestCertificates::operator=(TestCertificates&&) noexcept = default;
TestCertificates::~TestCertificates() = default;

std::optional<TestCertificates> TestCertificates::Create(std::string* error) {
    TestCertificates certs;
    certs.caKey_.reset(NewKey());
    certs.serverKey_.reset(NewKey());
    if (!certs.caKey_ || !certs.serverKey_) {
        SetError(error, "key generation failed");
        return std::nullopt;
    }

    certs.ca_.reset(NewCertificate(certs.caKey_.get(), "Quorvale local test CA"));
    X509* ca = certs.ca_.get();
    // Issuer equals subject, which makes the CA self-issued. pathlen:0 lets it sign end
    // certificates but no further CA. Signing comes last because the signature covers every field
    // and extension; X509_sign returns the signature's size, hence 0 for failure.
    if (!ca || X509_set_issuer_name(ca, X509_get_subject_name(ca)) != 1 ||
        !AddExtension(ca, ca, NID_basic_constraints, "critical,CA:TRUE,pathlen:0") ||
        !AddExtension(ca, ca, NID_key_usage, "critical,keyCertSign,cRLSign") ||
        !AddExtension(ca, ca, NID_subject_key_identifier, "hash") ||
        X509_sign(ca, certs.caKey_.get(), EVP_sha256()) == 0) {
        SetError(error, "CA certificate failed");
        return std::nullopt;
    }

    certs.server_.reset(NewCertificate(certs.serverKey_.get(), "localhost"));
    X509* server = certs.server_.get();
    // Signed with the CA's key, not the server's own. The alternative names let clients connect by
    // localhost or by 127.0.0.1.
    if (!server || X509_set_issuer_name(server, X509_get_subject_name(ca)) != 1 ||
        !AddExtension(server, ca, NID_basic_constraints, "critical,CA:FALSE") ||
        !AddExtension(server, ca, NID_key_usage, "critical,digitalSignature") ||
        !AddExtension(server, ca, NID_ext_key_usage, "serverAuth") ||
        !AddExtension(server, ca, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1") ||
        !AddExtension(server, ca, NID_subject_key_identifier, "hash") ||
        !AddExtension(server, ca, NID_authority_key_identifier, "keyid:always") ||
        X509_sign(server, certs.caKey_.get(), EVP_sha256()) == 0) {
        SetError(error, "server certificate failed");
        return std::nullopt;
    }
    return certs;
}

std::string TestCertificates::caPem() const { return ToPem(ca_.get()); }
std::string TestCertificates::serverPem() const { return ToPem(server_.get()); }

bool TestCertificates::writeCaPem(const std::filesystem::path& file, std::string* error) const {
    std::string pem = caPem();
    if (pem.empty()) {
        SetError(error, "CA certificate could not be encoded");
        return false;
    }
    // A temp name of its own, created anew (never through a link someone left), then renamed.
    if (!engine::AtomicFile::Write(file.string(), pem)) {
        // This failure is not OpenSSL's, so the message bypasses SetError and its queue.
        if (error) *error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace qvtools
